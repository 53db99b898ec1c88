#pragma once

#include "CoreUObject.h"
#include "GameModeBase.h"

// A game mode with no rules of its own: no default pawn, the game's HUD.
class AQuobelGameMode : public AGameModeBase
{
    DECLARE_CLASS(AQuobelGameMode, AGameModeBase)
public:
    AQuobelGameMode();
    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;
};
