#pragma once

#include "ActorComponent.h"
#include "RotationConversionCache.h"

enum class EUpdateTransformFlags : uint8
{
    None = 0,
    SkipPhysicsUpdate = 1,
    PropagateFromParent = 2,
};

// A component with a transform, attached to a parent or at the root of its actor.
class USceneComponent : public UActorComponent
{
    DECLARE_CLASS(USceneComponent, UActorComponent)
public:
    USceneComponent();

    // Relative to the parent (to the world at the root).
    FVector RelativeLocation = FVector::ZeroVector;
    FRotator RelativeRotation = FRotator::ZeroRotator;
    FVector RelativeScale3D = FVector(1.f, 1.f, 1.f);
    bool bAbsoluteLocation = false;
    bool bAbsoluteRotation = false;
    bool bAbsoluteScale = false;
    bool bVisible = true;
    bool bHiddenInGame = false;
    TEnumAsByte<EComponentMobility::Type> Mobility = EComponentMobility::Movable;

    // Attachment. SetupAttachment is for constructors: the attachment is made when the component registers.
    void SetupAttachment(USceneComponent* InParent, FName InSocketName = NAME_None);
    bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& Rules,
                           FName InSocketName = NAME_None);
    void DetachFromComponent(const FDetachmentTransformRules& Rules);
    USceneComponent* GetAttachParent() const { return AttachParent; }
    FName GetAttachSocketName() const { return AttachSocketName; }
    const TArray<USceneComponent*>& GetAttachChildren() const { return AttachChildren; }
    void GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& Children) const;
    bool IsAttachedTo(const USceneComponent* Component) const;

    // World transform.
    const FTransform& GetComponentTransform() const { return ComponentToWorld; }
    FVector GetComponentLocation() const { return ComponentToWorld.GetLocation(); }
    // The rotation as set when nothing above it rotates (no re-normalised angles), else from the transform.
    FRotator GetComponentRotation() const { return WorldRotation; }
    FQuat GetComponentQuat() const { return ComponentToWorld.GetRotation(); }
    FVector GetComponentScale() const { return ComponentToWorld.GetScale3D(); }
    FVector GetForwardVector() const;
    FVector GetRightVector() const;
    FVector GetUpVector() const;
    FTransform GetRelativeTransform() const;
    // Sockets: the base has none, so every socket is the component's own transform.
    virtual FTransform GetSocketTransform(FName InSocketName) const
    {
        (void)InSocketName;
        return ComponentToWorld;
    }
    virtual FVector GetSocketLocation(FName InSocketName) const
    {
        return GetSocketTransform(InSocketName).GetLocation();
    }
    FRotator GetSocketRotation(FName InSocketName) const
    {
        return GetSocketTransform(InSocketName).Rotator();
    }
    virtual FVector GetComponentVelocity() const { return ComponentVelocity; }
    FVector ComponentVelocity = FVector::ZeroVector;

    // Moves. bSweep is honoured by primitives (stops at the first blocking hit); scene components teleport.
    void SetRelativeLocation(const FVector& NewLocation, bool bSweep = false,
                             FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void SetRelativeRotation(const FRotator& NewRotation, bool bSweep = false,
                             FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void SetRelativeLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation,
                                        bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                                        ETeleportType Teleport = ETeleportType::None);
    void SetRelativeScale3D(const FVector& NewScale);
    void SetRelativeTransform(const FTransform& NewTransform, bool bSweep = false,
                              FHitResult* OutSweepHitResult = nullptr,
                              ETeleportType Teleport = ETeleportType::None);
    void AddRelativeLocation(const FVector& Delta, bool bSweep = false,
                             FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void AddRelativeRotation(const FRotator& Delta, bool bSweep = false,
                             FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void AddLocalOffset(const FVector& Delta, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                        ETeleportType Teleport = ETeleportType::None);
    void AddLocalRotation(const FRotator& Delta, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void AddWorldOffset(const FVector& Delta, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                        ETeleportType Teleport = ETeleportType::None);
    void AddWorldRotation(const FRotator& Delta, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldLocation(const FVector& NewLocation, bool bSweep = false,
                          FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldRotation(const FRotator& NewRotation, bool bSweep = false,
                          FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation,
                                     bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                                     ETeleportType Teleport = ETeleportType::None);
    void SetWorldTransform(const FTransform& NewTransform, bool bSweep = false,
                           FHitResult* OutSweepHitResult = nullptr,
                           ETeleportType Teleport = ETeleportType::None);
    void SetWorldScale3D(const FVector& NewScale);
    // As the Set functions, returning what MoveComponent returned (whether it moved).
    bool MoveToRelative(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep = false,
                        FHitResult* OutSweepHitResult = nullptr,
                        ETeleportType Teleport = ETeleportType::None);
    bool MoveToWorld(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep = false,
                     FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);

    // Moves by Delta to NewRotation; a primitive with bSweep stops at the first blocking hit. Returns
    // whether it moved at all.
    virtual bool MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
                               FHitResult* OutHit = nullptr, ETeleportType Teleport = ETeleportType::None);

    // Recomputes the world transform from the parent's and the relative one, and the children's after.
    void UpdateComponentToWorld(EUpdateTransformFlags Flags = EUpdateTransformFlags::None,
                                ETeleportType Teleport = ETeleportType::None);
    // After the world transform changed (primitives update their bounds and overlaps here).
    virtual void OnUpdateTransform(EUpdateTransformFlags Flags, ETeleportType Teleport);

    void SetVisibility(bool bNewVisibility, bool bPropagateToChildren = false);
    void SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren = false);
    bool IsVisible() const { return bVisible && !bHiddenInGame; }

    void OnRegister() override;
    void OnUnregister() override;
    void BeginDestroy() override;

protected:
    // Teleports to a world location and rotation (no sweep): the end of every move. Returns whether the
    // transform changed. Primitives call it from their MoveComponent once they know where the move ends.
    bool InternalSetWorldLocationAndRotation(const FVector& NewLocation, const FQuat& NewRotation,
                                             ETeleportType Teleport = ETeleportType::None);
    void DetachForDestruction(bool bPromoteChildren) override;

    FTransform ComponentToWorld;
    USceneComponent* AttachParent = nullptr;
    FName AttachSocketName;
    TArray<USceneComponent*> AttachChildren;

private:
    friend class FScopedMovementUpdate;
    // Open scopes of deferred movement updates on this component.
    int32 ScopedMovementDepth = 0;

    // Sets the relative transform so that the world transform becomes NewWorld.
    void SetRelativeFromWorld(const FTransform& NewWorld);
    // Takes a new relative location and rotation and updates the world transform below; false when they
    // are the ones it has.
    bool ApplyRelative(const FVector& NewLocation, const FRotator& NewRotation, ETeleportType Teleport);
    // The world transform of a relative one under the current parent.
    FTransform ComposeWithParent(const FTransform& Relative) const;
    void WorldToRelative(const FVector& WorldLocation, const FRotator& WorldRotation, FVector& OutLocation,
                         FRotator& OutRotation) const;

    // The relative rotation as a quaternion, converted again only when the rotator changed: moves that
    // only translate would otherwise convert it on every step.
    const FQuat& RelativeRotationQuat() const { return RotationCache.ToQuat(RelativeRotation); }
    FQuat RotationToQuat(const FRotator& Rotation) const { return RotationCache.ToQuat(Rotation); }

    FRotator WorldRotation = FRotator::ZeroRotator;
    mutable FRotationConversionCache RotationCache;
    // The exact relative values a Set function asked for, so that its MoveComponent lands on them rather
    // than on a value recomputed from the world transform.
    struct FPendingMove
    {
        bool bSet = false;
        FVector WorldLocation;
        FQuat WorldRotation;
        FVector RelativeLocation;
        FRotator RelativeRotation;
    } PendingMove;
};
