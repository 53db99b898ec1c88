#pragma once

#include "Actor.h"

class AController;
class AHUD;
class APawn;
class APlayerController;

// The rules of a level. It logs the local player in when play starts: a player controller, its HUD,
// and the default pawn at a player start, possessed with its input set up.
class AGameModeBase : public AActor
{
    DECLARE_CLASS(AGameModeBase, AActor)
public:
    AGameModeBase();

    // Null gives players no pawn.
    TSubclassOf<APawn> DefaultPawnClass;
    // Null gives players no HUD.
    TSubclassOf<AHUD> HUDClass;
    TSubclassOf<APlayerController> PlayerControllerClass;

    // Called by the world during its BeginPlay, before any actor begins play.
    APlayerController* LoginLocalPlayer();

    virtual APlayerController* SpawnPlayerController();
    virtual void InitializeHUDForPlayer(APlayerController* NewPlayer);
    // Gives the player a pawn and possesses it: a pawn placed with AutoPossessPlayer set to the first
    // player, else the default pawn at the player start.
    virtual void RestartPlayer(AController* NewPlayer);
    // The first player start in spawn order (with that tag when one is given); null when there is none.
    virtual AActor* FindPlayerStart(AController* Player, const FString& IncomingName = FString());
    virtual APawn* SpawnDefaultPawnFor(AController* NewPlayer, AActor* StartSpot);
    APawn* SpawnDefaultPawnAtTransform(AController* NewPlayer, const FTransform& SpawnTransform);
    virtual UClass* GetDefaultPawnClassForController(AController* InController);
    int32 GetNumPlayers() const;

    // Blueprint event, after a player has logged in.
    IMPLEMENTABLE_EVENT(void, K2_PostLogin, APlayerController*, NewPlayer)
};
