#pragma once

#include "Actor.h"
#include "AudioRecorder.h"
#include "TimerManager.h"
#include "WorldBroadPhase.h"

#include <functional>
#include <unordered_map>

class AGameModeBase;
class APlayerController;
class AController;
class UPrimitiveComponent;
class UMovementComponent;
class UNavigationSystemBase;
class FScopedProximityCache;

enum class ESpawnActorCollisionHandlingMethod : uint8
{
    Undefined,
    AlwaysSpawn,
    AdjustIfPossibleButAlwaysSpawn,
    AdjustIfPossibleButDontSpawnIfColliding,
    DontSpawnIfColliding,
};

struct FActorSpawnParameters
{
    FName Name;
    AActor* Owner = nullptr;
    APawn* Instigator = nullptr;
    bool bDeferConstruction = false;
    ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingOverride =
        ESpawnActorCollisionHandlingMethod::Undefined;
    EObjectFlags ObjectFlags = RF_NoFlags;
    // The actor comes from the level file (placed in the world) rather than spawned at run time.
    bool bPlacedInLevel = false;
    // Values for this instance (a level's properties), applied after the class's and before construction.
    std::function<void(AActor*)> CustomPreSpawnInitalization;
};

// One level being played: its actors in spawn order, its time, timers and collision.
class UWorld : public UObject
{
    DECLARE_CLASS(UWorld, UObject)
public:
    UWorld();

    // A new, empty world in the transient package.
    static UWorld* CreateWorld(FName Name = FName("World"));

    UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }

    // Spawning, in this order: refuse an abstract class (null); construct with the class's content; apply
    // the instance values; register the components; OnConstruction; possession by the AI controller for
    // pawns that ask for it; BeginPlay if play has begun. A deferred spawn stops before registering and
    // continues in FinishSpawningActor.
    AActor* SpawnActor(UClass* Class, const FTransform* Transform = nullptr,
                       const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
    // The same at a location and rotation; the root takes the rotation exactly as given.
    AActor* SpawnActor(UClass* Class, const FVector* Location, const FRotator* Rotation,
                       const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
    template <typename T>
    T* SpawnActor(const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return Cast<T>(SpawnActor(T::StaticClass(), nullptr, SpawnParameters));
    }
    template <typename T>
    T* SpawnActor(UClass* Class, const FVector& Location, const FRotator& Rotation,
                  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return Cast<T>(SpawnActor(Class, &Location, &Rotation, SpawnParameters));
    }
    template <typename T>
    T* SpawnActor(UClass* Class, const FTransform& Transform,
                  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return Cast<T>(SpawnActor(Class, &Transform, SpawnParameters));
    }
    template <typename T>
    T* SpawnActorDeferred(
        UClass* Class, const FTransform& Transform, AActor* Owner = nullptr, APawn* Instigator = nullptr,
        ESpawnActorCollisionHandlingMethod Handling = ESpawnActorCollisionHandlingMethod::Undefined)
    {
        FActorSpawnParameters Params;
        Params.Owner = Owner;
        Params.Instigator = Instigator;
        Params.bDeferConstruction = true;
        Params.SpawnCollisionHandlingOverride = Handling;
        return Cast<T>(SpawnActor(Class, &Transform, Params));
    }
    // Completes a deferred spawn.
    void FinishSpawningActor(AActor* Actor, const FTransform& Transform);
    bool DestroyActor(AActor* Actor);

    // Live actors in spawn order.
    const TArray<AActor*>& GetActors() const { return Actors; }
    // The live actors of a class (or a subclass of it) in spawn order. Kept from one call to the next
    // until an actor comes or goes, so asking often costs little; the list changes with the next spawn or
    // destruction, so copy it to keep it across them.
    const TArray<AActor*>& GetActorsOfClass(const UClass* Class) const;
    // The live actor of that name (names ignore case), or null.
    AActor* FindActor(FName Name) const;
    // Actors spawned during the frame being ticked (they tick from the next frame).
    const TArray<AActor*>& GetActorsSpawnedThisFrame() const { return ActorsSpawnedThisFrame; }
    bool IsTicking() const { return bTicking; }

    // Start of play: the game mode spawned from GameModeClass, the player's login with its pawn possessed
    // (both through the framework's login hook), then every actor begins play in spawn order.
    void BeginPlay();
    bool HasBegunPlay() const { return bBegunPlay; }
    // One frame: input and control rotation (the framework's player-input hook), actor and component
    // ticks, movement, overlap updates, due timers, the collection pass.
    void Tick(float DeltaSeconds);
    // Ends play of every actor (the level is closing).
    void EndPlay(EEndPlayReason Reason = EEndPlayReason::Quit);

    float GetDeltaSeconds() const { return DeltaSeconds; }
    float GetTimeSeconds() const { return static_cast<float>(TimeSeconds); }
    double GetTimeSecondsDouble() const { return TimeSeconds; }
    uint64 GetFrameNumber() const { return FrameNumber; }
    FTimerManager& GetTimerManager() { return TimerManager; }
    // Every sound played and stopped in this world.
    FAudioRecorder& GetAudioRecorder() { return AudioRecorder; }
    const FAudioRecorder& GetAudioRecorder() const { return AudioRecorder; }

    // Game framework: the classes live in the layer above, which spawns and logs in through FWorldHooks
    // and fills these.
    UClass* GameModeClass = nullptr;
    AGameModeBase* GetAuthGameMode() const { return GameMode; }
    template <typename T> T* GetAuthGameMode() const { return Cast<T>(GetAuthGameMode()); }
    void SetGameMode(AGameModeBase* InGameMode) { GameMode = InGameMode; }
    APlayerController* GetFirstPlayerController() const;
    void AddPlayerController(APlayerController* Controller);
    const TArray<APlayerController*>& GetPlayerControllers() const { return PlayerControllers; }
    // The navigation system of this world, made with the world (before any actor), null when none.
    UNavigationSystemBase* NavigationSystem = nullptr;
    UNavigationSystemBase* GetNavigationSystem() const { return NavigationSystem; }

    // Collision: every registered primitive, and the queries over them.
    void RegisterPrimitive(UPrimitiveComponent* Primitive);
    void UnregisterPrimitive(UPrimitiveComponent* Primitive);
    // In registration order.
    const TArray<UPrimitiveComponent*>& GetPrimitives() const { return BroadPhase.GetPrimitives(); }
    // Where the primitives are, for the queries; kept up to date as they register, move and go.
    const FWorldBroadPhase& GetBroadPhase() const { return BroadPhase; }
    void UpdatePrimitiveBounds(UPrimitiveComponent* Primitive);
    bool LineTraceSingleByChannel(
        FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
        const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
        const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
    bool LineTraceTestByChannel(
        const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
        const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
        const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
    // Every hit up to and including the first blocking one, nearest first.
    bool LineTraceMultiByChannel(
        TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
        const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
        const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
    bool SweepSingleByChannel(
        FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot,
        ECollisionChannel TraceChannel, const FCollisionShape& Shape,
        const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
        const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
    bool SweepTestByChannel(
        const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel,
        const FCollisionShape& Shape,
        const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
        const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
    bool OverlapMultiByChannel(
        TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot,
        ECollisionChannel TraceChannel, const FCollisionShape& Shape,
        const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
        const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
    bool OverlapBlockingTestByChannel(
        const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel, const FCollisionShape& Shape,
        const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
        const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
    // Primitives whose overlaps must be recomputed in the frame's overlap step.
    void MarkOverlapsDirty(UPrimitiveComponent* Primitive);
    // Bumped whenever a primitive registers, goes, moves or changes its collision, except for what the open
    // proximity cache's own component does (see FScopedProximityCache).
    uint64 GetCollisionRevision() const { return CollisionRevision; }
    const FScopedProximityCache* GetProximityCache() const { return ProximityCache; }

    // Movement components, stepped after the ticks.
    void RegisterMovementComponent(UMovementComponent* Component);
    void UnregisterMovementComponent(UMovementComponent* Component);

    // Observers (the host prints these).
    TMulticastDelegate<void(AActor*)> OnActorSpawned;
    TMulticastDelegate<void(AActor*)> OnActorDestroyed;

    void PostInitProperties() override;
    void BeginDestroy() override;

private:
    friend class AActor;
    friend class FScopedProximityCache;
    void NoteCollisionChange(const UPrimitiveComponent* Primitive);
    void RemoveActor(AActor* Actor);
    void UpdateDirtyOverlaps();
    // The rest of a spawn from the registration of the components on; null when the actor went meanwhile.
    AActor* PostActorConstruction(AActor* Actor);
    AActor* SpawnActorInternal(UClass* Class, const FTransform* Transform, const FRotator* ExactRotation,
                               const FActorSpawnParameters& SpawnParameters);

    TArray<AActor*> Actors;
    // Lists of GetActorsOfClass, each good while its version is the one of Actors.
    struct FActorsOfClass
    {
        uint64 Version = 0;
        TArray<AActor*> Actors;
    };
    mutable std::unordered_map<const UClass*, FActorsOfClass> ActorsOfClass;
    // Bumped whenever Actors changes.
    uint64 ActorsVersion = 1;
    // The live ones by name, so spawning by name stays constant time (unordered: removal is constant too).
    std::unordered_map<FName, AActor*> ActorsByName;
    TArray<AActor*> ActorsSpawnedThisFrame; // tick from the next frame
    TArray<APlayerController*> PlayerControllers;
    FWorldBroadPhase BroadPhase;
    TArray<TWeakObjectPtr<UPrimitiveComponent>> DirtyOverlaps;
    uint64 CollisionRevision = 0;
    FScopedProximityCache* ProximityCache = nullptr;
    TArray<UMovementComponent*> MovementComponents;
    AGameModeBase* GameMode = nullptr;
    FTimerManager TimerManager;
    FAudioRecorder AudioRecorder;
    float DeltaSeconds = 0.f;
    double TimeSeconds = 0.0;
    uint64 FrameNumber = 0;
    bool bBegunPlay = false;
    bool bTicking = false;
    // Scratch lists of the frame, kept to reuse their memory.
    // Who ticks this frame, listed at its start. Plain pointers: the frame holds the garbage, so nothing
    // listed is freed before it ends; what was destroyed meanwhile is skipped.
    TArray<AActor*> TickActors;
    TArray<UActorComponent*> TickComponents;
    TArray<UMovementComponent*> TickMovement;
};
