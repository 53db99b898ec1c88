/*
 * Keeps a tree of components in which each one stores a location, rotation and scale relative to
 * its parent, and caches the world transform that follows from them. The setters for location and
 * rotation funnel through MoveToWorld or MoveToRelative. These normally call the virtual
 * MoveComponent, which lets a subclass sweep, and the result is stored by ApplyRelative.
 * UpdateComponentToWorld then rebuilds the cache from the parent's world transform, calls
 * OnUpdateTransform and goes on to the children, so a parent has to be current before its
 * children. Attaching and detaching relink AttachParent and AttachChildren and then refresh the
 * cache the same way.
 */
#include "SceneComponent.h"

#include "Actor.h"
#include "Logging.h"
#include "Reflection.h"

IMPLEMENT_CLASS(USceneComponent, "/Script/Engine")

void USceneComponent::RegisterClass(TClassBuilder<USceneComponent>& C)
{
    // The relative values are read-only to Blueprint graphs because a bare write would leave
    // ComponentToWorld and the children stale; changes at run time go through the Set functions.
    C.Property(MEMBER(RelativeLocation), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(RelativeRotation), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(RelativeScale3D), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(bAbsoluteLocation), CPF_EditAnywhere);
    C.Property(MEMBER(bAbsoluteRotation), CPF_EditAnywhere);
    C.Property(MEMBER(bAbsoluteScale), CPF_EditAnywhere);
    C.Property(MEMBER(bVisible), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(bHiddenInGame), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(Mobility), CPF_EditAnywhere | CPF_BlueprintReadOnly);
}

USceneComponent::USceneComponent() = default;

// ---- Attachment ----

void USceneComponent::SetupAttachment(USceneComponent* InParent, FName InSocketName)
{
    // Climbing from the new parent and meeting this component would close a loop, and the walks
    // over the tree rely on there being none. A null parent passes, since it means "no parent".
    if (InParent == this || (InParent && InParent->IsAttachedTo(this)))
    {
        UE_LOG(LogEngine, Warning, TEXT("SetupAttachment: %s cannot be attached to %s (a cycle)"), *GetName(),
               *InParent->GetName());
        return;
    }
    // A registered component already has a live world transform, so the change goes through the
    // full attach or detach, which refreshes it. The relative values are kept in both cases.
    if (IsRegistered())
    {
        if (InParent)
            AttachToComponent(InParent, FAttachmentTransformRules::KeepRelativeTransform, InSocketName);
        else
            DetachFromComponent(FDetachmentTransformRules::KeepRelativeTransform);
        return;
    }
    // An earlier registration may have listed this component under the old parent; unregistering
    // does not remove it.
    if (AttachParent && AttachParent != InParent)
        AttachParent->AttachChildren.Remove(this);
    // Before registration only the wish is recorded. The parent's AttachChildren does not list
    // this component until OnRegister adds it, so child walks from the parent miss it until then.
    AttachParent = InParent;
    AttachSocketName = InSocketName;
}

bool USceneComponent::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& Rules,
                                        FName InSocketName)
{
    if (!Parent)
    {
        UE_LOG(LogEngine, Warning, TEXT("AttachToComponent: no parent given for %s"), *GetName());
        return false;
    }
    if (Parent == this || Parent->IsAttachedTo(this))
    {
        UE_LOG(LogEngine, Warning, TEXT("AttachToComponent: %s cannot be attached to %s (a cycle)"),
               *GetName(), *Parent->GetName());
        return false;
    }
    if (!IsValid(Parent))
    {
        UE_LOG(LogEngine, Warning, TEXT("AttachToComponent: %s is being destroyed"), *Parent->GetName());
        return false;
    }
    // The check of AttachChildren matters: after SetupAttachment the parent is already set but
    // does not list this component yet, and then the full attach must still run. When the link is
    // complete the call succeeds without applying Rules, so a snap rule does not move a component
    // that is already attached there.
    if (Parent == AttachParent && InSocketName == AttachSocketName && Parent->AttachChildren.Contains(this))
        return true;

    // The world placement before the switch, from which the KeepWorld rules below work out new
    // relative values.
    const FTransform OldWorld = ComponentToWorld;
    const FRotator OldWorldRotation = WorldRotation;
    // The old link goes first, so that a component is never in the child lists of two parents.
    if (AttachParent)
        AttachParent->AttachChildren.Remove(this);
    AttachParent = Parent;
    AttachSocketName = InSocketName;
    Parent->AttachChildren.AddUnique(this);

    // Each of location, rotation and scale follows its own rule. KeepRelative leaves the stored
    // value alone, so the component jumps to the same offset from the new parent.
    const FTransform ParentWorld = Parent->GetSocketTransform(InSocketName);
    switch (Rules.LocationRule)
    {
    case EAttachmentRule::KeepRelative:
        break;
    case EAttachmentRule::KeepWorld:
        // With an unturned, unscaled parent at (100, 0, 0), a component at world (150, 0, 0) gets
        // the relative location (50, 0, 0). An absolute location ignores the parent, so there the
        // world value is stored as it is.
        RelativeLocation = bAbsoluteLocation ? OldWorld.GetLocation()
                                             : ParentWorld.InverseTransformPosition(OldWorld.GetLocation());
        break;
    case EAttachmentRule::SnapToTarget:
        RelativeLocation = FVector::ZeroVector;
        break;
    }
    switch (Rules.RotationRule)
    {
    case EAttachmentRule::KeepRelative:
        break;
    case EAttachmentRule::KeepWorld:
        // World rotation is parent times relative, so the parent's inverse goes on the left: world
        // yaw 120 under a parent at yaw 90 gives relative yaw 30. Where the parent does not turn
        // the component, the old rotator is copied, because a trip through a quaternion can return
        // other angles for the same orientation.
        if (bAbsoluteRotation || ParentWorld.GetRotation() == FQuat::Identity)
            RelativeRotation = OldWorldRotation;
        else
            RelativeRotation = (ParentWorld.GetRotation().Inverse() * OldWorld.GetRotation()).Rotator();
        break;
    case EAttachmentRule::SnapToTarget:
        RelativeRotation = FRotator::ZeroRotator;
        break;
    }
    switch (Rules.ScaleRule)
    {
    case EAttachmentRule::KeepRelative:
        break;
    case EAttachmentRule::KeepWorld:
        // Divides per axis by the parent's scale: world scale 2 under a parent scaled 4 becomes
        // relative 0.5.
        RelativeScale3D = bAbsoluteScale ? OldWorld.GetScale3D()
                                         : OldWorld.GetScale3D() *
                                               FTransform::GetSafeScaleReciprocal(ParentWorld.GetScale3D());
        break;
    case EAttachmentRule::SnapToTarget:
        RelativeScale3D = FVector::OneVector;
        break;
    }
    // Needed even when all three rules keep the relative values, since the same values under
    // another parent give another world transform. The component's own children follow from here.
    UpdateComponentToWorld(EUpdateTransformFlags::None, ETeleportType::TeleportPhysics);
    return true;
}

void USceneComponent::DetachFromComponent(const FDetachmentTransformRules& Rules)
{
    if (!AttachParent)
        return;
    // Copied before the update at the end overwrites the cached values.
    const FTransform OldWorld = ComponentToWorld;
    const FRotator OldWorldRotation = WorldRotation;
    // Has to come before AttachParent is cleared, which is the only way to reach the parent's
    // list.
    AttachParent->AttachChildren.Remove(this);
    AttachParent = nullptr;
    AttachSocketName = NAME_None;
    // Without a parent, relative and world values are the same, so keeping the place means storing
    // the world value. Under a parent at (100, 0, 0) a component at relative (50, 0, 0) stays at
    // (150, 0, 0) with KeepWorld; with KeepRelative it jumps to (50, 0, 0).
    if (Rules.LocationRule == EDetachmentRule::KeepWorld)
        RelativeLocation = OldWorld.GetLocation();
    if (Rules.RotationRule == EDetachmentRule::KeepWorld)
        RelativeRotation = OldWorldRotation;
    if (Rules.ScaleRule == EDetachmentRule::KeepWorld)
        RelativeScale3D = OldWorld.GetScale3D();
    UpdateComponentToWorld(EUpdateTransformFlags::None, ETeleportType::TeleportPhysics);
}

void USceneComponent::GetChildrenComponents(bool bIncludeAllDescendants,
                                            TArray<USceneComponent*>& Children) const
{
    // The caller's array is emptied first, and this component itself is not part of the result.
    Children.Reset();
    // A stack instead of recursion. Siblings are added together and the last one is expanded
    // first: with two children that each have one child, the result is first, second, the second's
    // child, the first's child. Callers should not rely on a strict depth-first order.
    TArray<const USceneComponent*> Pending{this};
    while (!Pending.IsEmpty())
    {
        const USceneComponent* Current = Pending.Pop();
        for (USceneComponent* Child : Current->AttachChildren)
        {
            if (!Child)
                continue;
            Children.Add(Child);
            if (bIncludeAllDescendants)
                Pending.Add(Child);
        }
    }
}

// Climbs the parent links, so it also holds for distant ancestors and for parents set before
// registration. A component does not count as attached to itself, which is why the attach
// functions test that case separately.
bool USceneComponent::IsAttachedTo(const USceneComponent* Component) const
{
    if (!Component)
        return false;
    for (const USceneComponent* Parent = AttachParent; Parent; Parent = Parent->AttachParent)
    {
        if (Parent == Component)
            return true;
        if (Parent == this)
            return false; // a cycle; refused on attach, but never loop on one
    }
    return false;
}

void USceneComponent::DetachForDestruction(bool bPromoteChildren)
{
    // Stays null when a component without a parent is destroyed; its children are then detached in
    // place even if promotion was asked for.
    USceneComponent* NewParent = bPromoteChildren ? AttachParent : nullptr;
    AActor* Owner = GetOwner();
    const bool bWasRoot = Owner && Owner->GetRootComponent() == this;
    // A copy, because attaching or detaching a child removes it from AttachChildren while the loop
    // runs.
    const TArray<USceneComponent*> Children = AttachChildren;
    USceneComponent* PromotedRoot = nullptr;
    for (USceneComponent* Child : Children)
    {
        // A transform callback of an earlier child may have moved this one elsewhere already; that
        // new link is left alone.
        if (!Child || Child->AttachParent != this)
            continue;
        if (NewParent)
            Child->AttachToComponent(NewParent, FAttachmentTransformRules::KeepWorldTransform);
        else
            Child->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
        // The first surviving child of the same actor takes over as root. Children owned by other
        // actors, merely attached here, cannot.
        if (bPromoteChildren && bWasRoot && !PromotedRoot && Child->GetOwner() == Owner &&
            !Child->IsBeingDestroyed())
            PromotedRoot = Child;
    }
    AttachChildren.Empty();
    DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
    // Passes null when no child was promoted, so the actor does not keep the dying component as
    // its root.
    if (bWasRoot)
        Owner->SetRootComponent(PromotedRoot);
}

// ---- Transforms ----

FTransform USceneComponent::GetRelativeTransform() const
{
    return FTransform(RelativeRotationQuat(), RelativeLocation, RelativeScale3D);
}

FVector USceneComponent::GetForwardVector() const
{
    return ComponentToWorld.GetUnitAxis(EAxis::X);
}
FVector USceneComponent::GetRightVector() const
{
    return ComponentToWorld.GetUnitAxis(EAxis::Y);
}
FVector USceneComponent::GetUpVector() const
{
    return ComponentToWorld.GetUnitAxis(EAxis::Z);
}

// Turns a relative transform into a world one without storing anything, so MoveToRelative can ask
// where a move would end before making it.
FTransform USceneComponent::ComposeWithParent(const FTransform& Relative) const
{
    if (!AttachParent)
        return Relative;
    // The left transform applies first. Under a parent at (100, 0, 0) with yaw 90, a relative
    // location of (10, 0, 0) ends at (100, 10, 0).
    FTransform World = Relative * AttachParent->GetSocketTransform(AttachSocketName);
    // An absolute part drops the parent's influence and reads the relative value as a world one:
    // the same (10, 0, 0) then stays (10, 0, 0).
    if (bAbsoluteLocation)
        World.SetTranslation(Relative.GetTranslation());
    if (bAbsoluteRotation)
        World.SetRotation(Relative.GetRotation());
    if (bAbsoluteScale)
        World.SetScale3D(Relative.GetScale3D());
    return World;
}

// The way back from ComposeWithParent for location and rotation; the two must treat the absolute
// flags alike, or a set followed by a get would drift.
void USceneComponent::WorldToRelative(const FVector& WorldLocation, const FRotator& InWorldRotation,
                                      FVector& OutLocation, FRotator& OutRotation) const
{
    OutLocation = WorldLocation;
    OutRotation = InWorldRotation;
    if (!AttachParent)
        return;
    const FTransform ParentWorld = AttachParent->GetSocketTransform(AttachSocketName);
    if (!bAbsoluteLocation)
        OutLocation = ParentWorld.InverseTransformPosition(WorldLocation);
    // Left as given under an unturned parent, so the rotator's exact angles survive.
    if (!bAbsoluteRotation && ParentWorld.GetRotation() != FQuat::Identity)
        OutRotation = (ParentWorld.GetRotation().Inverse() * InWorldRotation.Quaternion()).Rotator();
}

// Only writes the relative fields. ComponentToWorld and the children stay as they were until
// UpdateComponentToWorld runs.
void USceneComponent::SetRelativeFromWorld(const FTransform& NewWorld)
{
    FTransform Relative = NewWorld;
    if (AttachParent)
    {
        Relative = NewWorld.GetRelativeTransform(AttachParent->GetSocketTransform(AttachSocketName));
        if (bAbsoluteLocation)
            Relative.SetTranslation(NewWorld.GetTranslation());
        if (bAbsoluteRotation)
            Relative.SetRotation(NewWorld.GetRotation());
        if (bAbsoluteScale)
            Relative.SetScale3D(NewWorld.GetScale3D());
    }
    RelativeLocation = Relative.GetLocation();
    // A rotation that is the same within the tolerance keeps its stored rotator instead of angles
    // recomputed from the quaternion.
    if (!Relative.GetRotation().Equals(RelativeRotationQuat(), 1e-6f))
        RelativeRotation = Relative.Rotator();
    RelativeScale3D = Relative.GetScale3D();
}

void USceneComponent::UpdateComponentToWorld(EUpdateTransformFlags Flags, ETeleportType Teleport)
{
    ComponentToWorld = ComposeWithParent(GetRelativeTransform());
    // The world rotator stays exactly as set wherever nothing in between turns it.
    if (!AttachParent || bAbsoluteRotation)
        WorldRotation = RelativeRotation;
    else if (RelativeRotation.IsZero() && AttachSocketName.IsNone())
        WorldRotation = AttachParent->WorldRotation;
    else if (AttachParent->GetSocketTransform(AttachSocketName).GetRotation() == FQuat::Identity)
        WorldRotation = RelativeRotation;
    else
        WorldRotation = ComponentToWorld.Rotator();
    // Runs once both ComponentToWorld and WorldRotation are final, and before the children, which
    // read both from this component.
    OnUpdateTransform(Flags, Teleport);
    // By index: a child's transform callback may attach or detach others.
    for (int32 Index = 0; Index < AttachChildren.Num(); ++Index)
        if (USceneComponent* Child = AttachChildren[Index])
            Child->UpdateComponentToWorld(EUpdateTransformFlags::PropagateFromParent, Teleport);
}

void USceneComponent::OnUpdateTransform(EUpdateTransformFlags, ETeleportType) {}

bool USceneComponent::MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool, FHitResult* OutHit,
                                    ETeleportType Teleport)
{
    // A time of 1 reports a move that went the whole way. The base has no shape, so the sweep flag
    // is ignored here; UPrimitiveComponent overrides this to sweep.
    if (OutHit)
        *OutHit = FHitResult(1.f);
    InternalSetWorldLocationAndRotation(GetComponentLocation() + Delta, NewRotation, Teleport);
    return true;
}

// Stores a world placement as relative values. If it is where MoveToRelative meant to go, the
// values asked for there are used exactly, without rounding through the parent. A sweep that stops
// at 60 of 100 units does not match, so its relative location is worked out from the stopping
// point.
bool USceneComponent::InternalSetWorldLocationAndRotation(const FVector& NewLocation,
                                                          const FQuat& NewRotation, ETeleportType Teleport)
{
    FVector NewRelativeLocation;
    FRotator NewRelativeRotation;
    if (PendingMove.bSet && NewLocation.Equals(PendingMove.WorldLocation, 1e-3f) &&
        NewRotation.Equals(PendingMove.WorldRotation, 1e-5f))
    {
        NewRelativeLocation = PendingMove.RelativeLocation;
        NewRelativeRotation = PendingMove.RelativeRotation;
    }
    else
    {
        // An unchanged rotation keeps its rotator, so that a translation never re-normalises it.
        const bool bSameRotation = NewRotation.Equals(ComponentToWorld.GetRotation(), 1e-6f);
        WorldToRelative(NewLocation, bSameRotation ? WorldRotation : NewRotation.Rotator(),
                        NewRelativeLocation, NewRelativeRotation);
        // WorldToRelative may have changed the angles through the parent's inverse, so the stored
        // ones are put back for a pure translation.
        if (bSameRotation)
            NewRelativeRotation = RelativeRotation;
    }
    return ApplyRelative(NewRelativeLocation, NewRelativeRotation, Teleport);
}

bool USceneComponent::ApplyRelative(const FVector& NewLocation, const FRotator& NewRotation,
                                    ETeleportType Teleport)
{
    // The comparison is exact. An unchanged placement causes no refresh and no OnUpdateTransform,
    // here or in the children.
    if (NewLocation == RelativeLocation && NewRotation == RelativeRotation)
        return false;
    RelativeLocation = NewLocation;
    RelativeRotation = NewRotation;
    UpdateComponentToWorld(EUpdateTransformFlags::None, Teleport);
    return true;
}

bool USceneComponent::MoveToRelative(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep,
                                     FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    // Uses the current scale, so a caller that changes the scale as well must store it first, as
    // SetRelativeTransform does.
    const FTransform NewWorld =
        ComposeWithParent(FTransform(RotationToQuat(NewRotation), NewLocation, RelativeScale3D));
    // MoveComponent can reach callbacks that move this component again. Restoring the outer
    // request afterwards lets moves nest, and keeps a finished request from matching a later,
    // unrelated move.
    const FPendingMove Saved = PendingMove;
    PendingMove = {true, NewWorld.GetLocation(), NewWorld.GetRotation(), NewLocation, NewRotation};
    const bool bMoved = MoveComponent(NewWorld.GetLocation() - GetComponentLocation(), NewWorld.GetRotation(),
                                      bSweep, OutSweepHitResult, Teleport);
    PendingMove = Saved;
    return bMoved;
}

bool USceneComponent::MoveToWorld(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep,
                                  FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    // A root set without a sweep (a character's steps, its turns, an emitter kept on its owner): its
    // relative transform is the world one, taken as given, as the move below would end up taking it.
    if (!AttachParent && !bSweep && !NewLocation.ContainsNaN() && !NewRotation.ContainsNaN())
    {
        if (OutSweepHitResult)
            *OutSweepHitResult = FHitResult(1.f);
        return ApplyRelative(NewLocation, NewRotation, Teleport);
    }
    FVector NewRelativeLocation;
    FRotator NewRelativeRotation;
    // The requested world placement is made relative and then composed back in MoveToRelative, so
    // an attached component's exact relative target is on record during the move.
    WorldToRelative(NewLocation, NewRotation, NewRelativeLocation, NewRelativeRotation);
    return MoveToRelative(NewRelativeLocation, NewRelativeRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeLocation(const FVector& NewLocation, bool bSweep,
                                          FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    MoveToRelative(NewLocation, RelativeRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeRotation(const FRotator& NewRotation, bool bSweep,
                                          FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    MoveToRelative(RelativeLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation,
                                                     bool bSweep, FHitResult* OutSweepHitResult,
                                                     ETeleportType Teleport)
{
    MoveToRelative(NewLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeScale3D(const FVector& NewScale)
{
    // Scale has no sweep and does not pass through MoveComponent; the refresh below reaches the
    // children too.
    if (NewScale == RelativeScale3D)
        return;
    RelativeScale3D = NewScale;
    UpdateComponentToWorld();
}

void USceneComponent::SetRelativeTransform(const FTransform& NewTransform, bool bSweep,
                                           FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    const bool bScaleChanged = NewTransform.GetScale3D() != RelativeScale3D;
    RelativeScale3D = NewTransform.GetScale3D();
    FRotator NewRotation = NewTransform.Rotator();
    // A transform holds a quaternion, so its rotator may spell the same orientation differently;
    // the stored angles win when nothing turned.
    if (NewTransform.GetRotation().Equals(RelativeRotationQuat(), 1e-6f))
        NewRotation = RelativeRotation;
    if (!MoveToRelative(NewTransform.GetLocation(), NewRotation, bSweep, OutSweepHitResult, Teleport) &&
        bScaleChanged)
        UpdateComponentToWorld(EUpdateTransformFlags::None, Teleport);
}

void USceneComponent::AddRelativeLocation(const FVector& Delta, bool bSweep, FHitResult* OutSweepHitResult,
                                          ETeleportType Teleport)
{
    MoveToRelative(RelativeLocation + Delta, RelativeRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddRelativeRotation(const FRotator& Delta, bool bSweep, FHitResult* OutSweepHitResult,
                                          ETeleportType Teleport)
{
    // Adds angle by angle, so yaw 10 plus yaw 20 is yaw 30 and angles may pass 360.
    // AddLocalRotation and AddWorldRotation compose quaternions instead.
    MoveToRelative(RelativeLocation, RelativeRotation + Delta, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddLocalOffset(const FVector& Delta, bool bSweep, FHitResult* OutSweepHitResult,
                                     ETeleportType Teleport)
{
    // Delta is along the component's own axes and is turned into the parent's space before it is
    // added: at yaw 90, (10, 0, 0) becomes (0, 10, 0). The component's scale does not stretch it.
    const FVector Offset = RelativeRotation.IsZero() ? Delta : RelativeRotationQuat().RotateVector(Delta);
    MoveToRelative(RelativeLocation + Offset, RelativeRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddLocalRotation(const FRotator& Delta, bool bSweep, FHitResult* OutSweepHitResult,
                                       ETeleportType Teleport)
{
    // Delta on the right turns about the component's own axes. From a zero rotation the result is
    // Delta itself, taken without a quaternion round trip.
    const FRotator NewRotation =
        RelativeRotation.IsZero() ? Delta : (RelativeRotationQuat() * Delta.Quaternion()).Rotator();
    MoveToRelative(RelativeLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddWorldOffset(const FVector& Delta, bool bSweep, FHitResult* OutSweepHitResult,
                                     ETeleportType Teleport)
{
    MoveToWorld(GetComponentLocation() + Delta, WorldRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddWorldRotation(const FRotator& Delta, bool bSweep, FHitResult* OutSweepHitResult,
                                       ETeleportType Teleport)
{
    // Delta on the left turns about the world's axes, the reverse of the order in
    // AddLocalRotation.
    const FRotator NewRotation =
        WorldRotation.IsZero() ? Delta : (Delta.Quaternion() * ComponentToWorld.GetRotation()).Rotator();
    MoveToWorld(GetComponentLocation(), NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult,
                                       ETeleportType Teleport)
{
    // Already there (an emitter kept on its owner every frame): nothing moves, and the relative location
    // is not recomputed through the parent, which could only round it.
    if (NewLocation == GetComponentLocation())
    {
        // The caller's hit may still hold an earlier result, so it is reset even though nothing
        // moves.
        if (OutSweepHitResult)
            *OutSweepHitResult = FHitResult(1.f);
        return;
    }
    MoveToWorld(NewLocation, WorldRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(const FRotator& NewRotation, bool bSweep,
                                       FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    MoveToWorld(GetComponentLocation(), NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation,
                                                  bool bSweep, FHitResult* OutSweepHitResult,
                                                  ETeleportType Teleport)
{
    MoveToWorld(NewLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldTransform(const FTransform& NewTransform, bool bSweep,
                                        FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    // The same conversion as in SetRelativeFromWorld, but handed on as a request, so that the move
    // can sweep and raise its callbacks.
    FTransform Relative = NewTransform;
    if (AttachParent)
    {
        Relative = NewTransform.GetRelativeTransform(AttachParent->GetSocketTransform(AttachSocketName));
        if (bAbsoluteLocation)
            Relative.SetTranslation(NewTransform.GetTranslation());
        if (bAbsoluteRotation)
            Relative.SetRotation(NewTransform.GetRotation());
        if (bAbsoluteScale)
            Relative.SetScale3D(NewTransform.GetScale3D());
    }
    SetRelativeTransform(Relative, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldScale3D(const FVector& NewScale)
{
    FVector NewRelativeScale = NewScale;
    // Under a parent scaled 2, a wanted world scale of 3 is stored as 1.5.
    if (AttachParent && !bAbsoluteScale)
        NewRelativeScale = NewScale * FTransform::GetSafeScaleReciprocal(
                                          AttachParent->GetSocketTransform(AttachSocketName).GetScale3D());
    SetRelativeScale3D(NewRelativeScale);
}

// ---- Visibility ----

void USceneComponent::SetVisibility(bool bNewVisibility, bool bPropagateToChildren)
{
    // Without propagation only this flag changes. With it the whole subtree takes the value,
    // overwriting what each descendant had, so hiding and showing again does not bring back mixed
    // settings.
    bVisible = bNewVisibility;
    if (bPropagateToChildren)
        for (USceneComponent* Child : AttachChildren)
            if (Child)
                Child->SetVisibility(bNewVisibility, true);
}

void USceneComponent::SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren)
{
    bHiddenInGame = bNewHidden;
    if (bPropagateToChildren)
        for (USceneComponent* Child : AttachChildren)
            if (Child)
                Child->SetHiddenInGame(bNewHidden, true);
}

// ---- Lifecycle ----

void USceneComponent::OnRegister()
{
    Super::OnRegister();
    if (AttachParent)
    {
        // Checked again because the parent was only recorded earlier and may have begun
        // destruction since. When refused, the component still registers, but unattached, and its
        // relative values then act as world ones.
        if (AttachParent->IsAttachedTo(this) || !IsValid(AttachParent))
        {
            UE_LOG(LogEngine, Warning, TEXT("%s: cannot attach to %s"), *GetName(), *AttachParent->GetName());
            AttachParent = nullptr;
            AttachSocketName = NAME_None;
        }
        else
            AttachParent->AttachChildren.AddUnique(this);
    }
    // Gives the component its first world transform from values set before registration, and
    // carries it to children already listed.
    UpdateComponentToWorld();
}

void USceneComponent::OnUnregister()
{
    // The attachment stays in place, so registering again finds the parent still listing this
    // component; AddUnique prevents a second entry.
    Super::OnUnregister();
}

void USceneComponent::BeginDestroy()
{
    // Nothing may keep a pointer to a freed component.
    if (AttachParent)
        AttachParent->AttachChildren.Remove(this);
    AttachParent = nullptr;
    // Only the links are cut: the children's relative values and cached world transforms are not
    // touched. DetachForDestruction is the one that keeps children in place, and has to run before
    // this to do so.
    for (USceneComponent* Child : AttachChildren)
        if (Child && Child->AttachParent == this)
            Child->AttachParent = nullptr;
    AttachChildren.Empty();
    Super::BeginDestroy();
}
