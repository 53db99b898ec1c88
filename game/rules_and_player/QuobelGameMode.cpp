/*
 * Sets a game mode's defaults in its constructor and otherwise leaves play to the base class.
 */
#include "QuobelGameMode.h"

#include "Pawn.h"
#include "Quobel.h"
#include "QuobelHUD.h"
#include "Reflection.h"

IMPLEMENT_CLASS(AQuobelGameMode, Quobel::PackageName)

void AQuobelGameMode::RegisterClass(TClassBuilder<AQuobelGameMode>& C)
{
    C.Flags(CLASS_MinimalAPI).Config("Game");
}

AQuobelGameMode::AQuobelGameMode()
{
    PrimaryActorTick.bCanEverTick = true;
    // Replaces the pawn class that the engine's base constructor sets, so no pawn is spawned by
    // default.
    DefaultPawnClass = nullptr;
    HUDClass = AQuobelHUD::StaticClass();
}

void AQuobelGameMode::BeginPlay()
{
    Super::BeginPlay();
}

void AQuobelGameMode::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
}
