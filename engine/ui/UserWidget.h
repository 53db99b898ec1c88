#pragma once

#include "CoreUObject.h"

class APlayerController;
class APawn;

// A widget made by content. Nothing is drawn: being in the viewport is a flag, with its order.
class UUserWidget : public UObject
{
    DECLARE_CLASS(UUserWidget, UObject)
public:
    UUserWidget() = default;

    // The world of the owning player, else of the outer chain.
    UWorld* GetWorld() const override;

    void SetOwningPlayer(APlayerController* LocalPlayerController);
    APlayerController* GetOwningPlayer() const;
    APawn* GetOwningPlayerPawn() const;

    void AddToViewport(int32 ZOrder = 0);
    void RemoveFromParent();
    bool IsInViewport() const { return bInViewport; }
    int32 GetViewportZOrder() const { return ViewportZOrder; }

    // Raised when the widget goes into the viewport for the first time.
    virtual void NativeConstruct() {}
    virtual void NativeDestruct() {}

    // Blueprint events.
    IMPLEMENTABLE_EVENT(void, Construct)
    IMPLEMENTABLE_EVENT(void, Destruct)

private:
    FWeakObjectPtr OwningPlayer;
    int32 ViewportZOrder = 0;
    bool bInViewport = false;
    bool bConstructed = false;
};
