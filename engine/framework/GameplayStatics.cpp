/*
 * Looks things up in a world, and spawns actors into it, on behalf of any object that belongs to
 * one. Functions that take a context object resolve its world first and answer null, zero or an
 * empty array when there is none. The player lookups build on one another, from controller to pawn
 * to character. Deferred spawning takes two calls, with the caller setting up the actor in
 * between.
 */
#include "GameplayStatics.h"

#include "Character.h"
#include "GameModeBase.h"
#include "Logging.h"
#include "PlayerController.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UGameplayStatics, "/Script/Engine")

void UGameplayStatics::RegisterClass(TClassBuilder<UGameplayStatics>&) {}

UWorld* UGameplayStatics::GetWorldFromContextObject(const UObject* WorldContextObject)
{
    return WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
}

void UGameplayStatics::GetAllActorsOfClass(const UObject* WorldContextObject, UClass* ActorClass,
                                           TArray<AActor*>& OutActors)
{
    // Cleared before the checks, so a failed lookup leaves an empty array and not the caller's old
    // contents.
    OutActors.Reset();
    UWorld* World = GetWorldFromContextObject(WorldContextObject);
    if (!World || !ActorClass)
        return;
    OutActors = World->GetActorsOfClass(ActorClass);
}

AActor* UGameplayStatics::GetActorOfClass(const UObject* WorldContextObject, UClass* ActorClass)
{
    UWorld* World = GetWorldFromContextObject(WorldContextObject);
    if (!World || !ActorClass)
        return nullptr;
    // Binding to a const reference is valid whether the list comes back by reference or by value,
    // since a temporary then lives as long as the reference.
    const TArray<AActor*>& Found = World->GetActorsOfClass(ActorClass);
    return Found.IsEmpty() ? nullptr : Found[0];
}

void UGameplayStatics::GetAllActorsWithTag(const UObject* WorldContextObject, FName Tag,
                                           TArray<AActor*>& OutActors)
{
    OutActors.Reset();
    if (UWorld* World = GetWorldFromContextObject(WorldContextObject))
        for (AActor* Actor : World->GetActors())
            if (Actor->ActorHasTag(Tag))
                OutActors.Add(Actor);
}

void UGameplayStatics::GetAllActorsOfClassWithTag(const UObject* WorldContextObject, UClass* ActorClass,
                                                  FName Tag, TArray<AActor*>& OutActors)
{
    OutActors.Reset();
    UWorld* World = GetWorldFromContextObject(WorldContextObject);
    // A null class gives an empty result; it does not mean actors of every class.
    if (!World || !ActorClass)
        return;
    for (AActor* Actor : World->GetActorsOfClass(ActorClass))
        if (Actor->ActorHasTag(Tag))
            OutActors.Add(Actor);
}

APlayerController* UGameplayStatics::GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
    UWorld* World = GetWorldFromContextObject(WorldContextObject);
    if (!World)
        return nullptr;
    const TArray<APlayerController*>& Controllers = World->GetPlayerControllers();
    // With one player, index 0 gives its controller, while 1 and -1 give null. A controller that
    // is listed but no longer valid is also reported as null.
    return Controllers.IsValidIndex(PlayerIndex) && IsValid(Controllers[PlayerIndex])
               ? Controllers[PlayerIndex]
               : nullptr;
}

APawn* UGameplayStatics::GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex)
{
    APlayerController* Controller = GetPlayerController(WorldContextObject, PlayerIndex);
    return Controller ? Controller->GetPawn() : nullptr;
}

ACharacter* UGameplayStatics::GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex)
{
    // Null covers two cases: the player has no pawn, or its pawn is not a character, as with
    // ADefaultPawn, which derives straight from APawn.
    return Cast<ACharacter>(GetPlayerPawn(WorldContextObject, PlayerIndex));
}

AGameModeBase* UGameplayStatics::GetGameMode(const UObject* WorldContextObject)
{
    UWorld* World = GetWorldFromContextObject(WorldContextObject);
    return World ? World->GetAuthGameMode() : nullptr;
}

float UGameplayStatics::GetWorldDeltaSeconds(const UObject* WorldContextObject)
{
    UWorld* World = GetWorldFromContextObject(WorldContextObject);
    // Zero also stands for a missing world, so a caller that divides by the result has to check it
    // first.
    return World ? World->GetDeltaSeconds() : 0.f;
}

float UGameplayStatics::GetTimeSeconds(const UObject* WorldContextObject)
{
    UWorld* World = GetWorldFromContextObject(WorldContextObject);
    return World ? World->GetTimeSeconds() : 0.f;
}

AActor* UGameplayStatics::BeginDeferredActorSpawnFromClass(
    const UObject* WorldContextObject, UClass* ActorClass, const FTransform& SpawnTransform,
    ESpawnActorCollisionHandlingMethod CollisionHandlingOverride, AActor* Owner)
{
    UWorld* World = GetWorldFromContextObject(WorldContextObject);
    if (!World)
    {
        UE_LOG(LogEngine, Warning, TEXT("BeginDeferredActorSpawnFromClass: no world"));
        return nullptr;
    }
    FActorSpawnParameters Params;
    Params.Owner = Owner;
    // The actor returned is unfinished until it goes through FinishSpawningActor. The transform is
    // not remembered here for that second call, so the caller passes one again.
    Params.bDeferConstruction = true;
    Params.SpawnCollisionHandlingOverride = CollisionHandlingOverride;
    return World->SpawnActor(ActorClass, &SpawnTransform, Params);
}

AActor* UGameplayStatics::FinishSpawningActor(AActor* Actor, const FTransform& SpawnTransform)
{
    if (!Actor)
        return nullptr;
    // The world comes from the actor itself, so the spawn is finished in the world where it began.
    UWorld* World = Actor->GetWorld();
    if (!World)
        return nullptr;
    World->FinishSpawningActor(Actor, SpawnTransform);
    // The actor may no longer be valid once finished, so callers should go on with the returned
    // pointer and not the one they passed in.
    return IsValid(Actor) ? Actor : nullptr;
}
