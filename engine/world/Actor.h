#pragma once

#include "SceneComponent.h"
#include "TimerManager.h"

#include <memory>

class UWorld;
class APawn;
class UInputComponent;
class FTimerManager;

struct FActorTickFunction : FTickFunction
{
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FActorBeginOverlapSignature, AActor*, OverlappedActor, AActor*,
                                             OtherActor)
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FActorEndOverlapSignature, AActor*, OverlappedActor, AActor*,
                                             OtherActor)
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FActorDestroyedSignature, AActor*, DestroyedActor)

// An object placed in a world, with components. Made by UWorld::SpawnActor (or a level file), never
// with NewObject.
class AActor : public UObject
{
    DECLARE_CLASS(AActor, UObject)
public:
    AActor();

    FActorTickFunction PrimaryActorTick;
    TArray<FName> Tags;
    bool bHidden = false;
    bool bCanBeDamaged = true;
    bool bActorEnableCollision = true;
    // When positive, the actor destroys itself this many seconds after it begins play.
    float InitialLifeSpan = 0.f;

    FActorBeginOverlapSignature OnActorBeginOverlap;
    FActorEndOverlapSignature OnActorEndOverlap;
    FActorDestroyedSignature OnDestroyed;

    // Lifecycle.
    virtual void PostInitializeComponents() {}
    virtual void OnConstruction(const FTransform& Transform) { (void)Transform; }
    virtual void BeginPlay();
    virtual void Tick(float DeltaSeconds);
    virtual void EndPlay(EEndPlayReason Reason);
    virtual void Destroyed();
    // Raises BeginPlay for the actor and its components (once).
    void DispatchBeginPlay();
    bool HasActorBegunPlay() const { return bActorHasBegunPlay; }
    // Ends play, destroys the components, marks the actor for destruction and takes it out of its world at
    // once: it is not ticked again and world queries never return it.
    bool Destroy();
    bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }
    void SetActorTickEnabled(bool bEnabled);
    bool IsActorTickEnabled() const { return PrimaryActorTick.IsTickFunctionEnabled(); }
    void SetLifeSpan(float InLifespan);
    float GetLifeSpan() const;
    // Components registered, construction done and PostInitializeComponents called.
    bool IsActorInitialized() const { return bActorInitialized; }

    // Transform, through the root component (the origin and identity without one).
    FVector GetActorLocation() const;
    FRotator GetActorRotation() const;
    FQuat GetActorQuat() const;
    FVector GetActorScale3D() const;
    FTransform GetActorTransform() const;
    FVector GetActorForwardVector() const;
    FVector GetActorRightVector() const;
    FVector GetActorUpVector() const;
    bool SetActorLocation(const FVector& NewLocation, bool bSweep = false,
                          FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    bool SetActorRotation(const FRotator& NewRotation, ETeleportType Teleport = ETeleportType::None);
    bool SetActorLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation,
                                     bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                                     ETeleportType Teleport = ETeleportType::None);
    void SetActorScale3D(const FVector& NewScale);
    bool SetActorTransform(const FTransform& NewTransform, bool bSweep = false,
                           FHitResult* OutSweepHitResult = nullptr,
                           ETeleportType Teleport = ETeleportType::None);
    void AddActorWorldOffset(const FVector& Delta, bool bSweep = false,
                             FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void AddActorWorldRotation(const FRotator& Delta, bool bSweep = false,
                               FHitResult* OutSweepHitResult = nullptr,
                               ETeleportType Teleport = ETeleportType::None);
    void AddActorLocalOffset(const FVector& Delta, bool bSweep = false,
                             FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void AddActorLocalRotation(const FRotator& Delta, bool bSweep = false,
                               FHitResult* OutSweepHitResult = nullptr,
                               ETeleportType Teleport = ETeleportType::None);
    float GetDistanceTo(const AActor* Other) const;
    FVector GetVelocity() const;

    USceneComponent* GetRootComponent() const { return RootComponent; }
    bool SetRootComponent(USceneComponent* NewRootComponent);

    // Components in creation order.
    const TArray<UActorComponent*>& GetComponents() const { return OwnedComponents; }
    UActorComponent* FindComponentByClass(const UClass* ComponentClass) const;
    template <typename T> T* FindComponentByClass() const
    {
        return static_cast<T*>(FindComponentByClass(T::StaticClass()));
    }
    UActorComponent* GetComponentByClass(UClass* ComponentClass) const
    {
        return FindComponentByClass(ComponentClass);
    }
    template <typename T> void GetComponents(TArray<T*>& Out) const
    {
        Out.Reset();
        for (UActorComponent* Component : OwnedComponents)
            if (Component->IsA(T::StaticClass()))
                Out.Add(static_cast<T*>(Component));
    }
    void AddOwnedComponent(UActorComponent* Component);
    void RemoveOwnedComponent(UActorComponent* Component);
    // The components whose tick is on now, in creation order.
    const TArray<UActorComponent*>& GetTickingComponents();
    // A component's tick went on or off.
    void OnComponentTickSwitched() { bTickingComponentsDirty = true; }
    void RegisterAllComponents();
    void UnregisterAllComponents();

    bool ActorHasTag(FName Tag) const { return Tags.Contains(Tag); }
    void SetOwner(AActor* NewOwner) { Owner = NewOwner; }
    AActor* GetOwner() const { return Owner; }
    APawn* GetInstigator() const { return Instigator; }
    void SetInstigator(APawn* InInstigator) { Instigator = InInstigator; }

    UWorld* GetWorld() const override;
    FTimerManager& GetWorldTimerManager() const;

    void SetActorHiddenInGame(bool bNewHidden) { bHidden = bNewHidden; }
    void SetActorEnableCollision(bool bNewEnable);
    bool GetActorEnableCollision() const { return bActorEnableCollision; }

    // Overlaps of this actor's primitives, without duplicates.
    void GetOverlappingActors(TArray<AActor*>& OverlappingActors, UClass* ClassFilter = nullptr) const;
    // Called once per new overlap pair of this actor's and another actor's primitives.
    virtual void NotifyActorBeginOverlap(AActor* OtherActor);
    virtual void NotifyActorEndOverlap(AActor* OtherActor);

    // Input routed to this actor (pawns get theirs from the player controller).
    UInputComponent* InputComponent = nullptr;

    void OnBlueprintSubobjectAdded(UObject* Subobject, FName ParentName) override;
    void PostInitProperties() override;
    void BeginDestroy() override;

    // The Blueprint events that the engine raises on every actor.
    IMPLEMENTABLE_EVENT(void, ReceiveBeginPlay)
    IMPLEMENTABLE_EVENT(void, ReceiveTick, float, DeltaSeconds)
    IMPLEMENTABLE_EVENT(void, ReceiveEndPlay, EEndPlayReason, EndPlayReason)
    IMPLEMENTABLE_EVENT(void, ReceiveActorBeginOverlap, AActor*, OtherActor)
    IMPLEMENTABLE_EVENT(void, ReceiveActorEndOverlap, AActor*, OtherActor)
    IMPLEMENTABLE_EVENT(void, ReceiveDestroyed)
    // The Blueprint class's construction script, run just before OnConstruction (only Blueprint classes
    // have one).
    IMPLEMENTABLE_EVENT(void, UserConstructionScript)

    // Called by the world each frame.
    void ConditionalTick(float DeltaSeconds);
    // Whether the actor was placed in the level file rather than spawned at run time.
    bool WasPlacedInLevel() const { return bPlacedInLevel; }

protected:
    USceneComponent* RootComponent = nullptr;
    AActor* Owner = nullptr;
    APawn* Instigator = nullptr;

private:
    friend class UWorld;
    // Ends play once: EndPlay, then the components'.
    void RouteEndPlay(EEndPlayReason Reason);
    void LifeSpanExpired();
    // The spawn transform on the root: location and rotation as given (ExactRotation, when given, is the
    // rotator the transform was made from), scale times the root's own.
    void ApplySpawnTransform(const FTransform& Transform, const FRotator* ExactRotation = nullptr);
    // The tick starts as bStartWithTickEnabled says (or as SetActorTickEnabled said before the spawn).
    void InitializeTickState();
    // InitializeComponent of each registered component, once.
    void InitializeComponents();

    TArray<UActorComponent*> OwnedComponents;
    // Those of OwnedComponents whose tick is on, in the same order: the frame walks these alone. Made again
    // when a component comes, goes or switches its tick.
    TArray<UActorComponent*> TickingComponents;
    bool bTickingComponentsDirty = false;
    bool bActorHasBegunPlay = false;
    bool bActorHasEndedPlay = false;
    bool bActorIsBeingDestroyed = false;
    bool bActorInitialized = false;
    bool bPlacedInLevel = false;
    bool bTickStateInitialized = false;
    bool bRootScaleCaptured = false;
    FVector RootTemplateScale = FVector::OneVector;
    float TimeSinceTick = 0.f;
    FTimerHandle LifeSpanTimer;
    // Timers of an actor that is in no world go here (they never run), so the call never fails.
    mutable std::unique_ptr<FTimerManager> OrphanTimerManager;
};
