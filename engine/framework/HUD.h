#pragma once

#include "Actor.h"

class APlayerController;
class APawn;

// The player's heads-up display. Nothing is drawn here: DrawHUD is where a game would draw, and the
// Blueprint event "ReceiveDrawHUD" lets content react; PostRender counts the draws for tests.
class AHUD : public AActor
{
    DECLARE_CLASS(AHUD, AActor)
public:
    AHUD();

    // The controller this HUD belongs to (its owner).
    APlayerController* PlayerOwner = nullptr;
    bool bShowHUD = true;

    APlayerController* GetOwningPlayerController() const { return PlayerOwner; }
    APawn* GetOwningPawn() const;

    // One frame of drawing: DrawHUD when the HUD is shown.
    void PostRender();
    virtual void DrawHUD();
    int32 GetNumDraws() const { return NumDraws; }

    void PostInitializeComponents() override;

    // Blueprint event.
    IMPLEMENTABLE_EVENT(void, ReceiveDrawHUD, int32, SizeX, int32, SizeY)

private:
    int32 NumDraws = 0;
};
