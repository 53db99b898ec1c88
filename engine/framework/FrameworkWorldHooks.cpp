// What the game framework adds to a world's play. The world sits below the framework and reaches these
// through FWorldHooks, registered here at static initialisation.
#include "GameModeBase.h"
#include "Logging.h"
#include "PlayerController.h"
#include "World.h"
#include "WorldHooks.h"

namespace
{
// The game mode spawned from the world's GameModeClass (unless it has one), then the local player's
// login: player controller, default pawn at a player start, possession and input set up.
void LoginLocalPlayer(UWorld& World)
{
    AGameModeBase* GameMode = World.GetAuthGameMode();
    if (World.GameModeClass && !GameMode)
    {
        if (!World.GameModeClass->IsChildOf(AGameModeBase::StaticClass()))
            UE_LOG(LogEngine, Warning, TEXT("BeginPlay: %s is not a game mode class"),
                   *World.GameModeClass->GetName());
        else
        {
            GameMode = Cast<AGameModeBase>(World.SpawnActor(World.GameModeClass));
            World.SetGameMode(GameMode);
        }
    }
    if (GameMode)
        if (APlayerController* Controller = GameMode->LoginLocalPlayer())
            World.AddPlayerController(Controller);
}

// Each player controller's input step, in login order; one that goes meanwhile is skipped.
void ProcessPlayerInput(UWorld& World, float DeltaSeconds)
{
    TArray<TWeakObjectPtr<APlayerController>> Controllers;
    for (APlayerController* Controller : World.GetPlayerControllers())
        Controllers.Add(Controller);
    for (const TWeakObjectPtr<APlayerController>& Controller : Controllers)
        if (APlayerController* Live = Controller.Get(); Live && !Live->IsActorBeingDestroyed())
            Live->TickPlayerInput(DeltaSeconds);
}

struct FRegisterFrameworkWorldHooks
{
    FRegisterFrameworkWorldHooks()
    {
        FWorldHooks::SetLogin(&LoginLocalPlayer);
        FWorldHooks::SetProcessPlayerInput(&ProcessPlayerInput);
    }
} GRegisterFrameworkWorldHooks;
} // namespace
