/*
 * Logs the local player in and finds or makes a pawn for it. LoginLocalPlayer drives the sequence:
 * it spawns the controller, then hands it to the input, HUD and pawn steps, and raises the
 * Blueprint event last. RestartPlayer prefers a placed pawn and otherwise chains FindPlayerStart,
 * SpawnDefaultPawnFor and SpawnDefaultPawnAtTransform. Failing to get a controller ends the login,
 * while a missing HUD or pawn does not.
 */
#include "GameModeBase.h"

#include "DefaultPawn.h"
#include "HUD.h"
#include "PlayerController.h"
#include "PlayerStart.h"
#include "Reflection.h"
#include "World.h"

IMPLEMENT_CLASS(AGameModeBase, "/Script/Engine")
void AGameModeBase::RegisterClass(TClassBuilder<AGameModeBase>& C)
{
    C.Config("Game").Flags(CLASS_Transient | CLASS_NotPlaceable);
    C.Property(MEMBER(DefaultPawnClass), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(HUDClass), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(PlayerControllerClass), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Function(MEMBER(GetNumPlayers), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(GetDefaultPawnClassForController), FUNC_BlueprintCallable | FUNC_BlueprintPure,
               {"InController"});
    C.Event(EVENT(K2_PostLogin), FUNC_None);
}

AGameModeBase::AGameModeBase()
{
    DefaultPawnClass = ADefaultPawn::StaticClass();
    HUDClass = AHUD::StaticClass();
    PlayerControllerClass = APlayerController::StaticClass();
    bHidden = true;
}

APlayerController* AGameModeBase::LoginLocalPlayer()
{
    UWorld* World = GetWorld();
    if (!World)
        return nullptr;
    APlayerController* NewPlayer = SpawnPlayerController();
    if (!NewPlayer)
    {
        UE_LOG(LogEngine, Error, TEXT("%s: could not spawn the player controller of class %s"), *GetName(),
               PlayerControllerClass.Get() ? *PlayerControllerClass.Get()->GetName() : TEXT("None"));
        return nullptr;
    }
    // The controller joins the world's list before the later steps, so code they run can already
    // find the player there.
    World->AddPlayerController(NewPlayer);
    NewPlayer->InitInputSystem();
    InitializeHUDForPlayer(NewPlayer);
    RestartPlayer(NewPlayer);
    // Raised last so that a handler finds the HUD and pawn already in place; either can still be
    // null.
    K2_PostLogin(NewPlayer);
    return NewPlayer;
}

APlayerController* AGameModeBase::SpawnPlayerController()
{
    UClass* Class = PlayerControllerClass.Get();
    if (!Class || !GetWorld())
        return nullptr;
    FActorSpawnParameters Params;
    Params.Instigator = GetInstigator();
    Params.ObjectFlags = RF_Transient;
    // A controller has no body in the level, so an overlap at its spawn point must not stop it
    // from spawning.
    Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    return Cast<APlayerController>(GetWorld()->SpawnActor(Class, nullptr, Params));
}

void AGameModeBase::InitializeHUDForPlayer(APlayerController* NewPlayer)
{
    if (!NewPlayer || !HUDClass.Get() || !GetWorld())
        return;
    FActorSpawnParameters Params;
    // AHUD reads its owner in PostInitializeComponents to fill PlayerOwner, so the owner has to
    // travel with the spawn parameters; setting it after the spawn would leave PlayerOwner null.
    Params.Owner = NewPlayer;
    Params.Instigator = NewPlayer->GetInstigator();
    Params.ObjectFlags = RF_Transient;
    NewPlayer->MyHUD = Cast<AHUD>(GetWorld()->SpawnActor(HUDClass.Get(), nullptr, Params));
    if (!NewPlayer->MyHUD)
        UE_LOG(LogEngine, Warning, TEXT("%s: could not spawn the HUD of class %s"), *GetName(),
               *HUDClass.Get()->GetName());
}

void AGameModeBase::RestartPlayer(AController* NewPlayer)
{
    UWorld* World = GetWorld();
    // A player that still has a pawn keeps it, so a repeated call changes nothing until that pawn
    // is gone.
    if (!NewPlayer || !World || NewPlayer->GetPawn())
        return;
    for (AActor* Actor : World->GetActors())
    {
        APawn* Placed = Cast<APawn>(Actor);
        // The first match in the world's actor order wins, and a pawn that already has a
        // controller is never taken over. This path returns without touching the control rotation
        // itself.
        if (Placed && !Placed->GetController() && Placed->AutoPossessPlayer == EAutoReceiveInput::Player0)
        {
            NewPlayer->Possess(Placed);
            return;
        }
    }
    AActor* StartSpot = FindPlayerStart(NewPlayer);
    APawn* NewPawn = SpawnDefaultPawnFor(NewPlayer, StartSpot);
    if (!NewPawn)
        return;
    // Possession comes first so that the start's yaw has the last word on the control rotation. A
    // start facing pitch 10, yaw 90 gives a view of pitch 0, yaw 90, and a pawn that follows its
    // controller then turns the same way.
    NewPlayer->Possess(NewPawn);
    const float StartYaw = StartSpot ? StartSpot->GetActorRotation().Yaw : 0.f;
    NewPlayer->SetControlRotation(FRotator(0.f, StartYaw, 0.f));
}

// Without a name the first start not being destroyed is returned. With a name the first matching
// tag wins, and if no tag matches the first start is the fallback. With starts tagged A and B,
// asking for B returns the second and asking for C returns the first.
AActor* AGameModeBase::FindPlayerStart(AController* Player, const FString& IncomingName)
{
    (void)Player;
    UWorld* World = GetWorld();
    if (!World)
        return nullptr;
    APlayerStart* First = nullptr;
    for (AActor* Actor : World->GetActors())
        if (APlayerStart* Start = Cast<APlayerStart>(Actor); Start && !Start->IsActorBeingDestroyed())
        {
            if (IncomingName.IsEmpty())
                return Start;
            if (Start->PlayerStartTag == FName(IncomingName))
                return Start;
            if (!First)
                First = Start;
        }
    return First;
}

APawn* AGameModeBase::SpawnDefaultPawnFor(AController* NewPlayer, AActor* StartSpot)
{
    // A level without a player start still gets its pawn, at the world origin with zero yaw. Pitch
    // and roll of a start are dropped, so a tilted start does not tilt the pawn.
    const FVector Location = StartSpot ? StartSpot->GetActorLocation() : FVector::ZeroVector;
    const float Yaw = StartSpot ? StartSpot->GetActorRotation().Yaw : 0.f;
    return SpawnDefaultPawnAtTransform(NewPlayer, FTransform(FRotator(0.f, Yaw, 0.f), Location));
}

APawn* AGameModeBase::SpawnDefaultPawnAtTransform(AController* NewPlayer, const FTransform& SpawnTransform)
{
    // Asked through the virtual function so that a subclass can choose a class per player. A null
    // answer is a valid choice of no pawn and returns without a warning.
    UClass* PawnClass = GetDefaultPawnClassForController(NewPlayer);
    if (!PawnClass || !GetWorld())
        return nullptr;
    FActorSpawnParameters Params;
    Params.Instigator = GetInstigator();
    Params.ObjectFlags = RF_Transient;
    APawn* NewPawn = Cast<APawn>(GetWorld()->SpawnActor(PawnClass, &SpawnTransform, Params));
    if (!NewPawn)
        UE_LOG(LogEngine, Warning, TEXT("%s: could not spawn the default pawn of class %s"), *GetName(),
               *PawnClass->GetName());
    return NewPawn;
}

UClass* AGameModeBase::GetDefaultPawnClassForController(AController* InController)
{
    (void)InController;
    return DefaultPawnClass.Get();
}

int32 AGameModeBase::GetNumPlayers() const
{
    return GetWorld() ? GetWorld()->GetPlayerControllers().Num() : 0;
}
