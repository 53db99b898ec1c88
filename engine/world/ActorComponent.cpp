/*
 * Takes a component from registration through play to destruction in guarded steps. The
 * non-virtual calls test and set the private flags, then run the virtual hooks; the base
 * BeginPlay, TickComponent and EndPlay raise the Blueprint events. Initialization and play both
 * need a registered component, and RegisterComponent runs them itself when the owner is already
 * past those stages. Tick changes go through SwitchTick, which keeps the owner informed.
 * DestroyComponent and BeginDestroy both take the component off its owner's list, the second for
 * objects freed without the first.
 */
#include "ActorComponent.h"

#include "Actor.h"
#include "Engine.h"
#include "Logging.h"
#include "Reflection.h"
#include "World.h"

IMPLEMENT_CLASS(UActorComponent, "/Script/Engine")

void UActorComponent::RegisterClass(TClassBuilder<UActorComponent>& C)
{
    C.Flags(CLASS_Abstract | CLASS_Config | CLASS_DefaultToInstanced).Config("Engine");
    C.Property(MEMBER(bAutoActivate), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(ComponentTags), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Event(EVENT(ReceiveBeginPlay), FUNC_BlueprintEvent);
    C.Event(EVENT(ReceiveTick), FUNC_BlueprintEvent);
    C.Event(EVENT(ReceiveEndPlay), FUNC_BlueprintEvent);
}

// The owner is known while the constructor runs (the outer is set before it), so a component may keep it
// from there; it joins the owner's component list once constructed (PostInitProperties).
UActorComponent::UActorComponent() : OwnerPrivate(GetTypedOuter<AActor>()) {}

void UActorComponent::PostInitProperties()
{
    UObject::PostInitProperties();
    OwnerPrivate = GetTypedOuter<AActor>();
    // With no actor among its outers the component joins no list, and RegisterComponent will turn
    // it down.
    if (OwnerPrivate)
        OwnerPrivate->AddOwnedComponent(this);
}

UWorld* UActorComponent::GetWorld() const
{
    if (OwnerPrivate)
        return OwnerPrivate->GetWorld();
    return UObject::GetWorld();
}

void UActorComponent::RegisterComponent()
{
    if (bRegistered || bIsBeingDestroyed || IsPendingKill() || IsTemplate())
        return;
    if (!OwnerPrivate || !OwnerPrivate->GetWorld())
    {
        UE_LOG(LogEngine, Warning, TEXT("RegisterComponent: %s has no owner in a world; not registered"),
               *GetName());
        return;
    }
    if (OwnerPrivate->IsActorBeingDestroyed())
        return;
    // Set before any hook runs, so a nested RegisterComponent returns at once and the conditional
    // steps below, which test it, can pass.
    bRegistered = true;
    // Only the first registration applies the starting state; a component registered again keeps
    // the tick state it had.
    if (!bTickStateInitialized)
    {
        SwitchTick(PrimaryComponentTick.bStartWithTickEnabled);
        bTickStateInitialized = true;
    }
    OnRegister();
    if (!bRegistered)
        return; // unregistered from OnRegister
    if (bAutoActivate && !bIsActive)
        Activate(true);
    // Components added to an actor that is already set up catch up with it.
    if (OwnerPrivate->IsActorInitialized())
        ConditionalInitializeComponent();
    // Comes after initialization, so a component added late is still initialized before it begins
    // play.
    if (OwnerPrivate->HasActorBegunPlay())
        ConditionalBeginPlay();
}

void UActorComponent::UnregisterComponent()
{
    if (!bRegistered)
        return;
    // The flag drops only after the hook, so OnUnregister still sees the component as registered.
    OnUnregister();
    bRegistered = false;
}

void UActorComponent::OnRegister() {}

void UActorComponent::OnUnregister() {}

void UActorComponent::ConditionalInitializeComponent()
{
    if (bHasBeenInitialized || !bRegistered)
        return;
    bHasBeenInitialized = true;
    InitializeComponent();
}

void UActorComponent::DestroyComponent(bool bPromoteChildren)
{
    if (bIsBeingDestroyed || IsPendingKill())
        return;
    if (IsTemplate())
    {
        UE_LOG(LogEngine, Warning, TEXT("DestroyComponent: %s is a template"), *GetName());
        return;
    }
    // Set first, so a hook below that calls DestroyComponent again returns at once, and one that
    // calls RegisterComponent is refused.
    bIsBeingDestroyed = true;
    UnregisterComponent();
    // EndPlay runs with IsRegistered() already false, but before the component leaves its owner's
    // list.
    ConditionalEndPlay(EEndPlayReason::Destroyed);
    OnComponentDestroyed(OwnerPrivate && OwnerPrivate->IsActorBeingDestroyed());
    DetachForDestruction(bPromoteChildren);
    if (OwnerPrivate)
        OwnerPrivate->RemoveOwnedComponent(this);
    MarkPendingKill();
}

void UActorComponent::OnComponentDestroyed(bool) {}

void UActorComponent::ConditionalBeginPlay()
{
    if (bHasBegunPlay || bHasEndedPlay || !bRegistered || bIsBeingDestroyed)
        return;
    bHasBegunPlay = true;
    BeginPlay();
}

void UActorComponent::ConditionalEndPlay(EEndPlayReason Reason)
{
    if (!bHasBegunPlay || bHasEndedPlay)
        return;
    // Set before the hook so a nested call cannot end play twice, while HasBegunPlay() stays true
    // inside EndPlay. It also bars a later ConditionalBeginPlay.
    bHasEndedPlay = true;
    EndPlay(Reason);
    bHasBegunPlay = false;
}

void UActorComponent::BeginPlay()
{
    ReceiveBeginPlay();
}

void UActorComponent::EndPlay(EEndPlayReason Reason)
{
    ReceiveEndPlay(Reason);
}

void UActorComponent::TickComponent(float DeltaTime, ELevelTick, FActorComponentTickFunction*)
{
    ReceiveTick(DeltaTime);
}

bool UActorComponent::ShouldTick() const
{
    return bRegistered && bHasBegunPlay && !bIsBeingDestroyed && PrimaryComponentTick.bCanEverTick &&
           PrimaryComponentTick.IsTickFunctionEnabled();
}

void UActorComponent::ConditionalTick(float DeltaTime)
{
    if (!ShouldTick())
        return;
    if (PrimaryComponentTick.TickInterval > 0.f)
    {
        TimeSinceTick += DeltaTime;
        // A little slack, so that an interval that is a whole number of steps is not late by rounding.
        if (TimeSinceTick + 1e-5f < PrimaryComponentTick.TickInterval)
            return;
        // With an interval of 0.1 and steps of 0.04 the sum runs 0.04, 0.08, 0.12: the third call
        // ticks with 0.12 as its DeltaTime, and the sum restarts at 0 without carrying the extra
        // 0.02.
        DeltaTime = TimeSinceTick;
        TimeSinceTick = 0.f;
    }
    TickComponent(DeltaTime, LEVELTICK_All, &PrimaryComponentTick);
}

void UActorComponent::Activate(bool bReset)
{
    // With bReset an active component goes through again, which turns its tick back on if it had
    // been switched off.
    if (!bReset && bIsActive)
        return;
    bIsActive = true;
    SetComponentTickEnabled(true);
}

void UActorComponent::Deactivate()
{
    if (!bIsActive)
        return;
    bIsActive = false;
    SetComponentTickEnabled(false);
}

void UActorComponent::SetActive(bool bNewActive, bool bReset)
{
    if (bNewActive)
        Activate(bReset);
    else
        Deactivate();
}

void UActorComponent::SwitchTick(bool bEnabled)
{
    // The owner is told only of real changes, so repeated calls with the same value cost it
    // nothing.
    if (PrimaryComponentTick.IsTickFunctionEnabled() == bEnabled)
        return;
    PrimaryComponentTick.SetTickFunctionEnable(bEnabled);
    if (OwnerPrivate)
        OwnerPrivate->OnComponentTickSwitched();
}

void UActorComponent::SetComponentTickEnabled(bool bEnabled)
{
    SwitchTick(bEnabled);
    // Before registration this is the state the tick starts in.
    if (!bTickStateInitialized)
        PrimaryComponentTick.bStartWithTickEnabled = bEnabled;
}

bool UActorComponent::IsComponentTickEnabled() const
{
    return bTickStateInitialized ? PrimaryComponentTick.IsTickFunctionEnabled()
                                 : PrimaryComponentTick.bStartWithTickEnabled;
}

void UActorComponent::BeginDestroy()
{
    // Freed without DestroyComponent (its outer went, or it was marked directly): leave the world's lists
    // and the owner's, so nothing keeps a pointer to it.
    if (bRegistered)
        UnregisterComponent();
    // An owner that has begun its own destruction is not touched.
    if (OwnerPrivate && !OwnerPrivate->HasAnyFlags(RF_BeginDestroyed))
        OwnerPrivate->RemoveOwnedComponent(this);
    OwnerPrivate = nullptr;
    UObject::BeginDestroy();
}
