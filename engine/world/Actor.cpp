/*
 * Runs an actor's life from spawn setup through play to destruction, and moves it through its root
 * component. DispatchBeginPlay starts the actor and then its components, ConditionalTick gates
 * each frame's tick, and RouteEndPlay ends play in the same order. Destroy goes through
 * RouteEndPlay before it tears down components and leaves the world. Event handlers can call back
 * into the actor at any of these points, so state flags are set before the events are raised and
 * component loops walk a copy of the owned list.
 */
#include "Actor.h"

#include "DeclaredClass.h"
#include "Engine.h"
#include "Logging.h"
#include "PrimitiveComponent.h"
#include "Reflection.h"
#include "World.h"

IMPLEMENT_CLASS(AActor, "/Script/Engine")
IMPLEMENT_DELEGATE_SIGNATURE(FActorBeginOverlapSignature, "/Script/Engine")
IMPLEMENT_DELEGATE_SIGNATURE(FActorEndOverlapSignature, "/Script/Engine")
IMPLEMENT_DELEGATE_SIGNATURE(FActorDestroyedSignature, "/Script/Engine")

namespace
{
// Classes of the game framework, which sits above the world.
const TDeclaredClass<APawn> GPawnClass("/Script/Engine.Pawn");
const TDeclaredClass<UInputComponent> GInputComponentClass("/Script/Engine.InputComponent");

// A rotator read back from a quaternion is off by float noise (89.99998 for 90): angles that close to a
// hundredth of a degree are taken as that value, so level and spawn rotations read back as written.
FRotator TidyRotator(const FRotator& Rotator)
{
    auto Tidy = [](float Angle)
    {
        // 89.99998 rounds to 90 and differs by 0.00002, so it becomes 90. 12.3456 rounds to 12.35,
        // which is 0.0044 away, so it stays as it is.
        const float Rounded = FMath::RoundToFloat(Angle * 100.f) / 100.f;
        return FMath::Abs(Angle - Rounded) < 1e-4f ? Rounded : Angle;
    };
    return FRotator(Tidy(Rotator.Pitch), Tidy(Rotator.Yaw), Tidy(Rotator.Roll));
}

} // namespace

void AActor::RegisterClass(TClassBuilder<AActor>& C)
{
    C.Config("Engine");
    C.Property(MEMBER(Tags), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(bHidden), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(bCanBeDamaged), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(bActorEnableCollision), CPF_EditAnywhere);
    C.Property(MEMBER(InitialLifeSpan), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(RootComponent), CPF_BlueprintReadOnly | CPF_Protected);
    C.Property(MEMBER(Owner), CPF_Protected);
    // The pawn type is only forward declared in the header, so its class is supplied by the
    // constant above; the input component below works the same way.
    C.Property(MEMBER(Instigator), GPawnClass, CPF_BlueprintReadWrite | CPF_Protected);
    C.Property(MEMBER(InputComponent), GInputComponentClass, CPF_Transient);
    C.Property(MEMBER(OnActorBeginOverlap), CPF_BlueprintAssignable);
    C.Property(MEMBER(OnActorEndOverlap), CPF_BlueprintAssignable);
    C.Property(MEMBER(OnDestroyed), CPF_BlueprintAssignable);

    C.Event(EVENT(ReceiveBeginPlay), FUNC_BlueprintEvent);
    C.Event(EVENT(ReceiveTick), FUNC_BlueprintEvent);
    C.Event(EVENT(ReceiveEndPlay), FUNC_BlueprintEvent);
    C.Event(EVENT(ReceiveActorBeginOverlap), FUNC_BlueprintEvent);
    C.Event(EVENT(ReceiveActorEndOverlap), FUNC_BlueprintEvent);
    C.Event(EVENT(ReceiveDestroyed), FUNC_BlueprintEvent);
    C.Event(EVENT(UserConstructionScript), FUNC_BlueprintEvent);
}

AActor::AActor() = default;

void AActor::PostInitProperties()
{
    UObject::PostInitProperties();
}

UWorld* AActor::GetWorld() const
{
    return UObject::GetWorld();
}

// ---- Lifecycle ----

void AActor::BeginPlay()
{
    ReceiveBeginPlay();
}

void AActor::Tick(float DeltaSeconds)
{
    ReceiveTick(DeltaSeconds);
}

void AActor::EndPlay(EEndPlayReason Reason)
{
    // The event comes first, so timers started by its handler are cleared as well.
    ReceiveEndPlay(Reason);
    if (UWorld* World = GetWorld())
        World->GetTimerManager().ClearAllTimersForObject(this);
}

void AActor::Destroyed()
{
    // Destroy calls this before it takes the components down, so handlers and listeners can still
    // read the actor's location and parts.
    ReceiveDestroyed();
    OnDestroyed.Broadcast(this);
}

void AActor::DispatchBeginPlay()
{
    // The begun flag stops a nested or repeated call, and the ended flag stops a second start
    // after play is over.
    if (bActorHasBegunPlay || bActorHasEndedPlay || bActorIsBeingDestroyed || IsPendingKill() || IsTemplate())
        return;
    bActorHasBegunPlay = true;
    // Started before BeginPlay, so BeginPlay can still change or cancel it through SetLifeSpan.
    if (InitialLifeSpan > 0.f)
        SetLifeSpan(InitialLifeSpan);
    BeginPlay();
    // Components join in creation order; one that BeginPlay destroyed (or the whole actor) is skipped.
    const TArray<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
    {
        if (bActorIsBeingDestroyed)
            break;
        // The copy was taken after BeginPlay, so components made there are included, while ones
        // added during this loop are not. Each is checked against the live list because an earlier
        // component's BeginPlay may have destroyed it or removed it.
        if (IsValid(Component) && Component->GetOwner() == this && OwnedComponents.Contains(Component))
            Component->ConditionalBeginPlay();
    }
}

void AActor::RouteEndPlay(EEndPlayReason Reason)
{
    // An actor that never began play gets no EndPlay, even when it is destroyed.
    if (!bActorHasBegunPlay || bActorHasEndedPlay)
        return;
    // Set first, so a Destroy called from an EndPlay handler does not end play twice. The begun
    // flag stays on until the components are done, so HasActorBegunPlay is still true inside those
    // handlers.
    bActorHasEndedPlay = true;
    EndPlay(Reason);
    const TArray<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
        if (Component && OwnedComponents.Contains(Component))
            Component->ConditionalEndPlay(Reason);
    bActorHasBegunPlay = false;
}

bool AActor::Destroy()
{
    // A repeated call, such as one from an OnDestroyed listener, succeeds without doing the work
    // again.
    if (bActorIsBeingDestroyed || IsPendingKill())
        return true;
    if (IsTemplate())
    {
        UE_LOG(LogEngine, Warning, TEXT("Destroy: %s is a class default or template and cannot be destroyed"),
               *GetName());
        return false;
    }
    // From here on the actor refuses new components and life spans and does not tick.
    bActorIsBeingDestroyed = true;
    UWorld* World = GetWorld();
    RouteEndPlay(EEndPlayReason::Destroyed);
    Destroyed();
    // EndPlay may have cleared these already, but Destroyed handlers can start new ones, and an
    // actor that never began play skipped EndPlay altogether.
    if (World)
        World->GetTimerManager().ClearAllTimersForObject(this);
    if (OrphanTimerManager)
        OrphanTimerManager->ClearAllTimers();

    // A copy is walked because a component that takes itself out through RemoveOwnedComponent
    // would change the list under the loop.
    const TArray<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
        if (Component)
            Component->DestroyComponent();
    OwnedComponents.Reset();
    bTickingComponentsDirty = true;
    RootComponent = nullptr;

    // Marked and removed before the broadcast, so world listeners see an actor that is already
    // pending kill and no longer in the world.
    MarkPendingKill();
    if (World)
    {
        World->RemoveActor(this);
        World->OnActorDestroyed.Broadcast(this);
    }
    return true;
}

void AActor::BeginDestroy()
{
    // Freed without Destroy (marked directly, or its world went): no list may keep it.
    if (UWorld* World = Cast<UWorld>(GetOuter()))
        World->RemoveActor(this);
    // Releases any timers the actor kept while it was in no world.
    OrphanTimerManager.reset();
    UObject::BeginDestroy();
}

void AActor::ConditionalTick(float DeltaSeconds)
{
    if (!bActorHasBegunPlay || bActorIsBeingDestroyed || !PrimaryActorTick.bCanEverTick ||
        !PrimaryActorTick.IsTickFunctionEnabled())
        return;
    if (PrimaryActorTick.TickInterval > 0.f)
    {
        // With an interval of 0.1 and frames of 0.04, the sum reaches 0.12 on the third frame and
        // Tick receives 0.12. The sum then restarts at zero, so the extra 0.02 is not carried
        // over. The small tolerance keeps float error from delaying a tick that is due by a whole
        // frame.
        TimeSinceTick += DeltaSeconds;
        if (TimeSinceTick + 1e-5f < PrimaryActorTick.TickInterval)
            return;
        DeltaSeconds = TimeSinceTick;
        TimeSinceTick = 0.f;
    }
    Tick(DeltaSeconds);
}

void AActor::SetActorTickEnabled(bool bEnabled)
{
    PrimaryActorTick.SetTickFunctionEnable(bEnabled);
    // Before the spawn finishes this is the state the tick starts in.
    if (!bTickStateInitialized)
        PrimaryActorTick.bStartWithTickEnabled = bEnabled;
}

void AActor::SetLifeSpan(float InLifespan)
{
    // A life span set during destruction would start a timer on an actor that is already going
    // away.
    if (bActorIsBeingDestroyed)
        return;
    FTimerManager& Timers = GetWorldTimerManager();
    // Zero or a negative value cancels the pending expiry, so the actor stays until something else
    // destroys it.
    if (InLifespan > 0.f)
        Timers.SetTimer(LifeSpanTimer, this, &AActor::LifeSpanExpired, InLifespan);
    else
        Timers.ClearTimer(LifeSpanTimer);
}

float AActor::GetLifeSpan() const
{
    const float Remaining = GetWorldTimerManager().GetTimerRemaining(LifeSpanTimer);
    // Zero covers both no life span and one that is already due.
    return Remaining > 0.f ? Remaining : 0.f;
}

void AActor::LifeSpanExpired()
{
    Destroy();
}

// ---- Components ----

bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
    // Null is accepted and leaves the actor without a root. A component owned by another actor is
    // refused, and the current root is kept.
    if (NewRootComponent && NewRootComponent->GetOwner() != this)
    {
        UE_LOG(LogEngine, Warning, TEXT("SetRootComponent: %s does not belong to %s"),
               *NewRootComponent->GetName(), *GetName());
        return false;
    }
    RootComponent = NewRootComponent;
    return true;
}

UActorComponent* AActor::FindComponentByClass(const UClass* ComponentClass) const
{
    if (!ComponentClass)
        return nullptr;
    // The first match in creation order wins, and subclasses match too. The templated overload
    // relies on this IsA check for its static_cast.
    for (UActorComponent* Component : OwnedComponents)
        if (Component && Component->IsA(ComponentClass))
            return Component;
    return nullptr;
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
    // Null, duplicates and additions to a dying actor are ignored without a message.
    if (!Component || bActorIsBeingDestroyed || OwnedComponents.Contains(Component))
        return;
    OwnedComponents.Add(Component);
    bTickingComponentsDirty = true;
}

const TArray<UActorComponent*>& AActor::GetTickingComponents()
{
    // The list is rebuilt only when asked for after a change. The returned reference is to the
    // cached array itself, so a tick switched off during a walk leaves that walk unchanged and
    // takes effect at the next call.
    if (bTickingComponentsDirty)
    {
        bTickingComponentsDirty = false;
        TickingComponents.Reset();
        for (UActorComponent* Component : OwnedComponents)
            if (Component->PrimaryComponentTick.bCanEverTick &&
                Component->PrimaryComponentTick.IsTickFunctionEnabled())
                TickingComponents.Add(Component);
    }
    return TickingComponents;
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
    OwnedComponents.Remove(Component);
    bTickingComponentsDirty = true;
    // Keeps the root from pointing at a component the actor no longer owns. No other component is
    // promoted, so the actor then reads as being at the origin.
    if (RootComponent == Component)
        RootComponent = nullptr;
}

void AActor::RegisterAllComponents()
{
    // Registering one component may add or remove others, so the loop uses a copy and skips those
    // no longer owned.
    const TArray<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
        if (IsValid(Component) && OwnedComponents.Contains(Component))
            Component->RegisterComponent();
}

void AActor::UnregisterAllComponents()
{
    const TArray<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
        if (Component)
            Component->UnregisterComponent();
}

void AActor::OnBlueprintSubobjectAdded(UObject* Subobject, FName ParentName)
{
    // Components without a transform have nothing to attach, so they are left alone.
    USceneComponent* Scene = Cast<USceneComponent>(Subobject);
    if (!Scene)
        return;
    USceneComponent* Parent = nullptr;
    if (!ParentName.IsNone())
    {
        Parent = Cast<USceneComponent>(GetDefaultSubobjectByName(ParentName));
        if (!Parent)
            UE_LOG(LogEngine, Warning, TEXT("%s: no scene component %s to attach %s to; using the root"),
                   *GetClass()->GetName(), *ParentName.ToString(), *Scene->GetName());
    }
    if (!Parent)
        Parent = RootComponent;
    // The named parent is tried first, then the root. With neither, the component becomes the
    // root, so the first scene component added to a rootless actor takes that place. A component
    // that is itself the chosen parent is not attached to itself.
    if (Parent && Parent != Scene)
        Scene->SetupAttachment(Parent);
    else if (!RootComponent)
        SetRootComponent(Scene);
}

void AActor::ApplySpawnTransform(const FTransform& Transform, const FRotator* ExactRotation)
{
    if (!RootComponent)
        return;
    if (!bRootScaleCaptured)
    {
        // The root's own scale is captured once, so applying the transform again does not multiply
        // it twice. With a root scale of 2 and a spawn scale of 3, each call gives 6; without the
        // capture a second call would give 18.
        RootTemplateScale = RootComponent->RelativeScale3D;
        bRootScaleCaptured = true;
    }
    RootComponent->RelativeLocation = Transform.GetLocation();
    // The exact rotator is preferred because it avoids the trip through a quaternion. Otherwise
    // the root keeps its rotator if it already means the same orientation, and only a real
    // difference is converted and tidied.
    if (ExactRotation)
        RootComponent->RelativeRotation = *ExactRotation;
    else if (!Transform.GetRotation().Equals(RootComponent->RelativeRotation.Quaternion(), 1e-6f))
        RootComponent->RelativeRotation = TidyRotator(Transform.Rotator());
    RootComponent->RelativeScale3D = RootTemplateScale * Transform.GetScale3D();
    // The relative fields were written directly, so the world transform must be recomputed here.
    // It counts as a teleport because the actor is being placed, not moved along a path.
    RootComponent->UpdateComponentToWorld(EUpdateTransformFlags::None, ETeleportType::TeleportPhysics);
}

void AActor::InitializeTickState()
{
    // Running this again would undo any later SetActorTickEnabled, so it takes effect only once.
    if (bTickStateInitialized)
        return;
    PrimaryActorTick.SetTickFunctionEnable(PrimaryActorTick.bStartWithTickEnabled);
    bTickStateInitialized = true;
}

void AActor::InitializeComponents()
{
    // Initializing a component may change the owned list, so this too walks a copy and checks each
    // entry at its turn.
    const TArray<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
        if (IsValid(Component) && OwnedComponents.Contains(Component))
            Component->ConditionalInitializeComponent();
}

// ---- Transform ----

FVector AActor::GetActorLocation() const
{
    return RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
}

FRotator AActor::GetActorRotation() const
{
    return RootComponent ? RootComponent->GetComponentRotation() : FRotator::ZeroRotator;
}

FQuat AActor::GetActorQuat() const
{
    return RootComponent ? RootComponent->GetComponentQuat() : FQuat::Identity;
}

FVector AActor::GetActorScale3D() const
{
    return RootComponent ? RootComponent->GetComponentScale() : FVector::OneVector;
}

FTransform AActor::GetActorTransform() const
{
    return RootComponent ? RootComponent->GetComponentTransform() : FTransform::Identity;
}

FVector AActor::GetActorForwardVector() const
{
    return RootComponent ? RootComponent->GetForwardVector() : FVector::ForwardVector;
}

FVector AActor::GetActorRightVector() const
{
    return RootComponent ? RootComponent->GetRightVector() : FVector::RightVector;
}

FVector AActor::GetActorUpVector() const
{
    return RootComponent ? RootComponent->GetUpVector() : FVector::UpVector;
}

bool AActor::SetActorLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult,
                              ETeleportType Teleport)
{
    if (!RootComponent)
        return false;
    // The current rotation is passed as the target, so only the location changes.
    return RootComponent->MoveToWorld(NewLocation, RootComponent->GetComponentRotation(), bSweep,
                                      OutSweepHitResult, Teleport);
}

bool AActor::SetActorRotation(const FRotator& NewRotation, ETeleportType Teleport)
{
    if (!RootComponent)
        return false;
    // Turning in place is never swept, so no hit can be reported.
    return RootComponent->MoveToWorld(RootComponent->GetComponentLocation(), NewRotation, false, nullptr,
                                      Teleport);
}

bool AActor::SetActorLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep,
                                         FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    if (!RootComponent)
        return false;
    return RootComponent->MoveToWorld(NewLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void AActor::SetActorScale3D(const FVector& NewScale)
{
    if (RootComponent)
        RootComponent->SetWorldScale3D(NewScale);
}

bool AActor::SetActorTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult,
                               ETeleportType Teleport)
{
    if (!RootComponent)
        return false;
    // True here means only that there was a root to move, whereas SetActorLocation returns the
    // result of the move itself.
    RootComponent->SetWorldTransform(NewTransform, bSweep, OutSweepHitResult, Teleport);
    return true;
}

void AActor::AddActorWorldOffset(const FVector& Delta, bool bSweep, FHitResult* OutSweepHitResult,
                                 ETeleportType Teleport)
{
    if (RootComponent)
        RootComponent->AddWorldOffset(Delta, bSweep, OutSweepHitResult, Teleport);
}

void AActor::AddActorWorldRotation(const FRotator& Delta, bool bSweep, FHitResult* OutSweepHitResult,
                                   ETeleportType Teleport)
{
    if (RootComponent)
        RootComponent->AddWorldRotation(Delta, bSweep, OutSweepHitResult, Teleport);
}

void AActor::AddActorLocalOffset(const FVector& Delta, bool bSweep, FHitResult* OutSweepHitResult,
                                 ETeleportType Teleport)
{
    // The offset follows the root's own axes, unlike AddActorWorldOffset, so a forward step
    // depends on where the actor faces.
    if (RootComponent)
        RootComponent->AddLocalOffset(Delta, bSweep, OutSweepHitResult, Teleport);
}

void AActor::AddActorLocalRotation(const FRotator& Delta, bool bSweep, FHitResult* OutSweepHitResult,
                                   ETeleportType Teleport)
{
    if (RootComponent)
        RootComponent->AddLocalRotation(Delta, bSweep, OutSweepHitResult, Teleport);
}

float AActor::GetDistanceTo(const AActor* Other) const
{
    // A null actor gives 0, the same as one at this very spot, so callers that care must check for
    // null first.
    return Other ? FVector::Dist(GetActorLocation(), Other->GetActorLocation()) : 0.f;
}

FVector AActor::GetVelocity() const
{
    return RootComponent ? RootComponent->GetComponentVelocity() : FVector::ZeroVector;
}

// ---- World ----

FTimerManager& AActor::GetWorldTimerManager() const
{
    if (UWorld* World = GetWorld())
        return World->GetTimerManager();
    // Created on first need and then kept, so the warning appears once per actor rather than at
    // every call.
    if (!OrphanTimerManager)
    {
        UE_LOG(LogEngine, Warning, TEXT("GetWorldTimerManager: %s is in no world; its timers never run"),
               *GetName());
        OrphanTimerManager = std::make_unique<FTimerManager>();
    }
    return *OrphanTimerManager;
}

void AActor::SetActorEnableCollision(bool bNewEnable)
{
    // Only a real change marks the primitives. The world is told their overlaps need another look;
    // no overlap event is raised from here.
    if (bActorEnableCollision == bNewEnable)
        return;
    bActorEnableCollision = bNewEnable;
    if (UWorld* World = GetWorld())
        for (UActorComponent* Component : OwnedComponents)
            if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component))
                World->MarkOverlapsDirty(Primitive);
}

void AActor::GetOverlappingActors(TArray<AActor*>& OverlappingActors, UClass* ClassFilter) const
{
    OverlappingActors.Reset();
    TArray<AActor*> ComponentActors;
    for (UActorComponent* Component : OwnedComponents)
    {
        const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
        if (!Primitive)
            continue;
        // One scratch array serves all the primitives. An actor touching two of them is listed
        // once, and contacts between this actor's own components are left out.
        Primitive->GetOverlappingActors(ComponentActors, ClassFilter);
        for (AActor* Other : ComponentActors)
            if (Other && Other != this)
                OverlappingActors.AddUnique(Other);
    }
}

void AActor::NotifyActorBeginOverlap(AActor* OtherActor)
{
    // This raises only the Blueprint event; OnActorBeginOverlap is not broadcast from here.
    ReceiveActorBeginOverlap(OtherActor);
}

void AActor::NotifyActorEndOverlap(AActor* OtherActor)
{
    // As with the begin case, only the Blueprint event is raised, so an override that skips this
    // base call silences it.
    ReceiveActorEndOverlap(OtherActor);
}
