/*
 * Keeps a world's actors and runs their life from spawn through play and frame ticks to teardown.
 * Both SpawnActor overloads go through SpawnActorInternal, which checks, constructs and lists the
 * actor; PostActorConstruction then takes it through its construction steps, at once or later from
 * FinishSpawningActor. Actors is the main list, with ActorsByName and the per-class arrays beside
 * it, and ActorsVersion tells those arrays when they are stale. BeginPlay, EndPlay and Tick walk
 * copies of the lists, because the game code they call may spawn or destroy actors. Tick also
 * fixes the order of a frame: input, actors with their components, movement, overlaps, timers,
 * then garbage.
 */
#include "World.h"

#include "DeclaredClass.h"
#include "Engine.h"
#include "Logging.h"
#include "MovementComponent.h"
#include "NavigationSystemBase.h"
#include "Reflection.h"
#include "WorldHooks.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS(UWorld, "/Script/Engine")

namespace
{
// The game framework sits above the world: the world keeps its game mode and player controllers without
// including their classes.
const TDeclaredClass<AGameModeBase> GGameModeClass("/Script/Engine.GameModeBase");
const TDeclaredClass<APlayerController> GPlayerControllerClass("/Script/Engine.PlayerController");
} // namespace

void UWorld::RegisterClass(TClassBuilder<UWorld>& C)
{
    C.Property(MEMBER(GameModeClass), CPF_EditAnywhere);
    C.Property(MEMBER(NavigationSystem), CPF_Transient);
    C.Property(MEMBER(GameMode), GGameModeClass, CPF_Transient | CPF_Private);
}

UWorld::UWorld() = default;

void UWorld::PostInitProperties()
{
    UObject::PostInitProperties();
    // Made first, so that the actors' constructors and construction scripts find it.
    if (!IsTemplate() && !NavigationSystem)
        if (UClass* NavigationClass = UNavigationSystemBase::GetDefaultClass())
            NavigationSystem = NewObject<UNavigationSystemBase>(this, NavigationClass);
}

UWorld* UWorld::CreateWorld(FName Name)
{
    return NewObject<UWorld>(GetTransientPackage(), UWorld::StaticClass(), Name);
}

// ---- Spawning ----

AActor* UWorld::SpawnActor(UClass* Class, const FTransform* Transform,
                           const FActorSpawnParameters& SpawnParameters)
{
    return SpawnActorInternal(Class, Transform, nullptr, SpawnParameters);
}

AActor* UWorld::SpawnActor(UClass* Class, const FVector* Location, const FRotator* Rotation,
                           const FActorSpawnParameters& SpawnParameters)
{
    // With neither part given, no transform is passed on, so the actor stays where its
    // construction put it. With only one, the other counts as zero.
    if (!Location && !Rotation)
        return SpawnActorInternal(Class, nullptr, nullptr, SpawnParameters);
    const FRotator SpawnRotation = Rotation ? *Rotation : FRotator::ZeroRotator;
    const FTransform Transform(SpawnRotation, Location ? *Location : FVector::ZeroVector);
    return SpawnActorInternal(Class, &Transform, &SpawnRotation, SpawnParameters);
}

// Every refusal comes before construction, so a failed check leaves no half-made actor behind. The
// caller gets null and a warning.
AActor* UWorld::SpawnActorInternal(UClass* Class, const FTransform* Transform, const FRotator* ExactRotation,
                                   const FActorSpawnParameters& SpawnParameters)
{
    if (!Class)
    {
        UE_LOG(LogEngine, Warning, TEXT("SpawnActor failed: no class given"));
        return nullptr;
    }
    if (!Class->IsChildOf(AActor::StaticClass()))
    {
        UE_LOG(LogEngine, Warning, TEXT("SpawnActor failed: %s is not an actor class"), *Class->GetName());
        return nullptr;
    }
    if (Class->HasAnyClassFlags(CLASS_Abstract))
    {
        UE_LOG(LogEngine, Warning, TEXT("SpawnActor failed: class %s is abstract"), *Class->GetName());
        return nullptr;
    }
    if (IsPendingKill() || HasAnyFlags(RF_BeginDestroyed) || IsTemplate())
    {
        UE_LOG(LogEngine, Warning, TEXT("SpawnActor failed: world %s is going away"), *GetName());
        return nullptr;
    }
    // A name given by the caller must be free in this world; None skips the check.
    if (!SpawnParameters.Name.IsNone() && ActorsByName.contains(SpawnParameters.Name))
    {
        UE_LOG(LogEngine, Warning, TEXT("SpawnActor failed: an actor named %s is already in %s"),
               *SpawnParameters.Name.ToString(), *GetName());
        return nullptr;
    }

    FStaticConstructObjectParameters Params;
    Params.Class = Class;
    Params.Outer = this;
    Params.Name = SpawnParameters.Name;
    Params.Flags = SpawnParameters.ObjectFlags;
    // Holds SpawnParameters by reference, so it may only run while this call does. The caller's
    // own hook goes first, and an owner or instigator given in the parameters then overrides what
    // it set.
    Params.InstanceValues = [&SpawnParameters](UObject* Object)
    {
        AActor* Actor = static_cast<AActor*>(Object);
        if (SpawnParameters.CustomPreSpawnInitalization)
            SpawnParameters.CustomPreSpawnInitalization(Actor);
        // Only what the caller gave: an owner set by the instance values stays.
        if (SpawnParameters.Owner)
            Actor->SetOwner(SpawnParameters.Owner);
        if (SpawnParameters.Instigator)
            Actor->SetInstigator(SpawnParameters.Instigator);
        Actor->bPlacedInLevel = SpawnParameters.bPlacedInLevel;
    };
    AActor* Actor = static_cast<AActor*>(StaticConstructObject(Params));
    if (!Actor)
    {
        UE_LOG(LogEngine, Warning, TEXT("SpawnActor failed: could not construct %s"), *Class->GetName());
        return nullptr;
    }

    // An actor that set no root gets the first scene component it owns, so that the transform
    // below has something to act on.
    if (!Actor->RootComponent)
        for (UActorComponent* Component : Actor->OwnedComponents)
            if (USceneComponent* Scene = Cast<USceneComponent>(Component))
            {
                Actor->SetRootComponent(Scene);
                break;
            }
    if (Transform)
        Actor->ApplySpawnTransform(*Transform, ExactRotation);
    Actor->InitializeTickState();

    // Listed before its construction steps, so game code run by those steps already finds it by
    // name or class. The new version makes the arrays of GetActorsOfClass stale.
    Actors.Add(Actor);
    ++ActorsVersion;
    ActorsByName.emplace(Actor->GetFName(), Actor);
    if (bTicking)
        ActorsSpawnedThisFrame.Add(Actor);

    // A deferred actor is already listed but has no registered components and has not begun play.
    // FinishSpawningActor does the rest.
    if (SpawnParameters.bDeferConstruction)
        return Actor;
    return PostActorConstruction(Actor);
}

AActor* UWorld::PostActorConstruction(AActor* Actor)
{
    // Each step may destroy the actor (game code runs in all of them): stop there.
    const TWeakObjectPtr<AActor> Alive(Actor);
    Actor->RegisterAllComponents();
    if (!Alive.IsValid())
        return nullptr;
    // Native classes skip the construction script; OnConstruction runs for both kinds.
    if (!Actor->GetClass()->IsNative())
        Actor->UserConstructionScript();
    if (!Alive.IsValid())
        return nullptr;
    Actor->OnConstruction(Actor->GetActorTransform());
    if (!Alive.IsValid())
        return nullptr;
    Actor->InitializeComponents();
    Actor->PostInitializeComponents();
    if (!Alive.IsValid())
        return nullptr;
    // Set only once the components are initialized: BeginPlay passes over actors without it, and
    // FinishSpawningActor refuses those that have it.
    Actor->bActorInitialized = true;
    OnActorSpawned.Broadcast(Actor);
    if (!Alive.IsValid())
        return nullptr;
    // Before the world has begun play this is left to BeginPlay, which reaches the actor through
    // the list.
    if (bBegunPlay)
        Actor->DispatchBeginPlay();
    return Alive.Get();
}

void UWorld::FinishSpawningActor(AActor* Actor, const FTransform& Transform)
{
    if (!IsValid(Actor) || Actor->IsActorBeingDestroyed())
    {
        UE_LOG(LogEngine, Warning, TEXT("FinishSpawningActor: no actor, or it is being destroyed"));
        return;
    }
    if (Actor->GetWorld() != this)
    {
        UE_LOG(LogEngine, Warning, TEXT("FinishSpawningActor: %s is not in %s"), *Actor->GetName(),
               *GetName());
        return;
    }
    // The root test covers an actor still inside PostActorConstruction, where components are
    // registered but bActorInitialized is not yet set. Without it, a call from OnConstruction
    // would run the steps a second time.
    if (Actor->bActorInitialized || (Actor->RootComponent && Actor->RootComponent->IsRegistered()))
    {
        UE_LOG(LogEngine, Warning, TEXT("FinishSpawningActor: %s has already finished spawning"),
               *Actor->GetName());
        return;
    }
    Actor->ApplySpawnTransform(Transform);
    PostActorConstruction(Actor);
}

bool UWorld::DestroyActor(AActor* Actor)
{
    if (!Actor)
        return false;
    if (Actor->GetWorld() != this)
    {
        UE_LOG(LogEngine, Warning, TEXT("DestroyActor: %s is not in %s"), *Actor->GetName(), *GetName());
        return false;
    }
    return Actor->Destroy();
}

AActor* UWorld::FindActor(FName Name) const
{
    const auto Found = ActorsByName.find(Name);
    return Found != ActorsByName.end() ? Found->second : nullptr;
}

// Filled on demand and kept per class. If a spawn moves ActorsVersion from 4 to 5, an array
// stamped 4 is rebuilt at its next query, and later queries at 5 return it as it is. The rebuild
// reuses the same array, so a caller that spawns or destroys while looping should loop over a
// copy. A null class gives an empty array.
const TArray<AActor*>& UWorld::GetActorsOfClass(const UClass* Class) const
{
    FActorsOfClass& Found = ActorsOfClass[Class];
    if (Found.Version != ActorsVersion)
    {
        Found.Actors.Reset();
        if (Class)
            for (AActor* Actor : Actors)
                if (Actor->IsA(Class))
                    Found.Actors.Add(Actor);
        Found.Version = ActorsVersion;
    }
    return Found.Actors;
}

void UWorld::RemoveActor(AActor* Actor)
{
    // Searched from the newest: teardown frees the newest first, which then costs nothing to find or shift.
    std::vector<AActor*>& List = Actors.GetVector();
    if (const auto Found = std::find(List.rbegin(), List.rend(), Actor); Found != List.rend())
    {
        // A reverse iterator's base() is one element past the one it refers to, hence the step
        // first. In A, B, C with Found at B, Found.base() is C and std::next(Found).base() is B.
        List.erase(std::next(Found).base());
        ++ActorsVersion;
    }
    // The entry goes only if it is this actor's own, so another actor under the same name stays
    // findable.
    if (const auto Named = ActorsByName.find(Actor->GetFName());
        Named != ActorsByName.end() && Named->second == Actor)
        ActorsByName.erase(Named);
    ActorsSpawnedThisFrame.RemoveSingle(Actor);
    PlayerControllers.RemoveAll([Actor](APlayerController* Controller)
                                { return GPlayerControllerClass.ToObject(Controller) == Actor; });
    if (GameMode && GGameModeClass.ToObject(GameMode) == Actor)
        GameMode = nullptr;
}

// ---- Play ----

void UWorld::BeginPlay()
{
    if (bBegunPlay || IsPendingKill())
        return;
    // Runs while bBegunPlay is still false, so actors spawned here do not begin play on spawning
    // but in the loop below, with the rest.
    FWorldHooks::Login(*this);
    // Set first, so that actors spawned by a BeginPlay begin play when they spawn (and only then).
    bBegunPlay = true;
    const TArray<AActor*> Snapshot = Actors;
    TArray<TWeakObjectPtr<AActor>> Order;
    Order.Reserve(Snapshot.Num());
    for (AActor* Actor : Snapshot)
        Order.Add(Actor);
    // Weak pointers, since one actor's BeginPlay may destroy another. An actor still waiting for
    // FinishSpawningActor is passed over and begins play from there.
    for (const TWeakObjectPtr<AActor>& Actor : Order)
        if (AActor* Live = Actor.Get(); Live && Live->IsActorInitialized())
            Live->DispatchBeginPlay();
}

void UWorld::EndPlay(EEndPlayReason Reason)
{
    if (!bBegunPlay)
        return;
    // Cleared before the actors hear of it, so one spawned by an EndPlay does not begin play, and
    // a nested call returns at once.
    bBegunPlay = false;
    TArray<TWeakObjectPtr<AActor>> Order;
    for (AActor* Actor : Actors)
        Order.Add(Actor);
    for (const TWeakObjectPtr<AActor>& Actor : Order)
        if (AActor* Live = Actor.Get())
            Live->RouteEndPlay(Reason);
}

void UWorld::Tick(float InDeltaSeconds)
{
    // The Tick lists are members shared by the whole frame; a nested call would reset them under
    // the loops that walk them.
    if (bTicking)
    {
        UE_LOG(LogEngine, Warning, TEXT("UWorld::Tick: %s is already ticking"), *GetName());
        return;
    }
    // Written as a negated comparison so that NaN, which fails every comparison, is caught along
    // with negative steps.
    if (!(InDeltaSeconds >= 0.f) || !std::isfinite(InDeltaSeconds))
    {
        UE_LOG(LogEngine, Warning, TEXT("UWorld::Tick: bad delta time; stepping by 0"));
        InDeltaSeconds = 0.f;
    }
    bTicking = true;
    TimeSeconds += InDeltaSeconds;
    DeltaSeconds = InDeltaSeconds;
    ++FrameNumber;
    ActorsSpawnedThisFrame.Reset();

    // Nothing is freed before the frame ends (see TickActors).
    FEngine& Engine = FEngine::Get();
    Engine.HoldGarbage();

    // Who ticks this frame: the actors alive now, in spawn order.
    TickActors.Reset();
    for (AActor* Actor : Actors)
        TickActors.Add(Actor);

    // Input and control rotation.
    FWorldHooks::ProcessPlayerInput(*this, DeltaSeconds);

    // Actors, each followed by its components in creation order.
    for (AActor* Actor : TickActors)
    {
        // Destroyed by an earlier actor this frame: the pointer still holds because garbage is
        // held, but the actor no longer ticks.
        if (Actor->IsPendingKill() || Actor->IsActorBeingDestroyed())
            continue;
        // A component whose tick comes on during the frame ticks from the next one.
        TickComponents = Actor->GetTickingComponents();
        Actor->ConditionalTick(DeltaSeconds);
        for (UActorComponent* Component : TickComponents)
            if (!Component->IsPendingKill())
                Component->ConditionalTick(DeltaSeconds);
    }
    TickComponents.Reset();

    // Movement.
    TickMovement.Reset();
    // PerformMovement may register or unregister components, so the loop runs over a copy and
    // checks each one again when its turn comes.
    for (UMovementComponent* Component : MovementComponents)
        TickMovement.Add(Component);
    for (UMovementComponent* Component : TickMovement)
    {
        if (Component->IsPendingKill() || !Component->IsRegistered() || !Component->IsActive() ||
            Component->IsBeingDestroyed())
            continue;
        AActor* Owner = Component->GetOwner();
        if (!Owner || !Owner->HasActorBegunPlay() || Owner->IsActorBeingDestroyed())
            continue;
        Component->PerformMovement(DeltaSeconds);
    }
    TickMovement.Reset();

    UpdateDirtyOverlaps();
    // Timers come last, so their callbacks see this frame's final positions and overlaps. An actor
    // they spawn first ticks in the next frame.
    TimerManager.Tick(DeltaSeconds);
    TickActors.Reset();
    bTicking = false;
    // Only after the raw pointers in the Tick lists are dropped may garbage go.
    Engine.ReleaseGarbage();
    Engine.CollectGarbage();
}

// ---- Framework ----

APlayerController* UWorld::GetFirstPlayerController() const
{
    for (APlayerController* Controller : PlayerControllers)
        if (IsValid(GPlayerControllerClass.ToObject(Controller)))
            return Controller;
    return nullptr;
}

void UWorld::AddPlayerController(APlayerController* Controller)
{
    // The controller's class is only declared here, so validity and world are checked through its
    // UObject.
    const UObject* Object = GPlayerControllerClass.ToObject(Controller);
    if (!IsValid(Object) || Object->GetWorld() != this)
        return;
    PlayerControllers.AddUnique(Controller);
}

void UWorld::RegisterMovementComponent(UMovementComponent* Component)
{
    if (Component)
        MovementComponents.AddUnique(Component);
}

void UWorld::UnregisterMovementComponent(UMovementComponent* Component)
{
    MovementComponents.Remove(Component);
}

// Drops every list of raw pointers, and the timers with their callbacks, before the base class
// goes on with the teardown.
void UWorld::BeginDestroy()
{
    Actors.Empty();
    ++ActorsVersion;
    ActorsOfClass.clear();
    ActorsByName.clear();
    ActorsSpawnedThisFrame.Empty();
    PlayerControllers.Empty();
    MovementComponents.Empty();
    BroadPhase.Clear();
    DirtyOverlaps.Empty();
    TickActors.Empty();
    TickComponents.Empty();
    TickMovement.Empty();
    GameMode = nullptr;
    TimerManager.ClearAllTimers();
    UObject::BeginDestroy();
}
