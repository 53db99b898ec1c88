#pragma once

#include "CollisionShapes.h"
#include "SceneComponent.h"

class UPrimitiveComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(FComponentBeginOverlapSignature, UPrimitiveComponent*,
                                             OverlappedComponent, AActor*, OtherActor, UPrimitiveComponent*,
                                             OtherComp, int32, OtherBodyIndex, bool, bFromSweep, FHitResult,
                                             SweepResult)
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FComponentEndOverlapSignature, UPrimitiveComponent*,
                                              OverlappedComponent, AActor*, OtherActor, UPrimitiveComponent*,
                                              OtherComp, int32, OtherBodyIndex)
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(FComponentHitSignature, UPrimitiveComponent*, HitComponent,
                                              AActor*, OtherActor, UPrimitiveComponent*, OtherComp, FVector,
                                              NormalImpulse, FHitResult, Hit)

// A component with a collision shape. The shape itself comes from the subclasses (box, sphere, capsule);
// a primitive without one takes part in nothing.
//
// Defaults: a plain primitive uses the "BlockAllDynamic" profile, shape components "OverlapAllDynamic".
// A "CollisionProfileName" set by a level file or a Blueprint default is applied when the component
// registers. Changing a single setting (enabled mode, object type, a response) makes the profile
// "Custom", as the engine does. Changes to the collision settings of a registered primitive update its
// overlaps in the world's next overlap step; moves update them at once.
class UPrimitiveComponent : public USceneComponent
{
    DECLARE_CLASS(UPrimitiveComponent, USceneComponent)
public:
    UPrimitiveComponent();

    // Collision settings.
    bool bGenerateOverlapEvents = true;
    void SetGenerateOverlapEvents(bool bInGenerateOverlapEvents);
    bool GetGenerateOverlapEvents() const { return bGenerateOverlapEvents; }
    void SetCollisionEnabled(ECollisionEnabled::Type NewType);
    ECollisionEnabled::Type GetCollisionEnabled() const { return CollisionEnabled; }
    bool IsCollisionEnabled() const;
    bool IsQueryCollisionEnabled() const
    {
        return CollisionEnabled == ECollisionEnabled::QueryOnly ||
               CollisionEnabled == ECollisionEnabled::QueryAndPhysics;
    }
    void SetCollisionObjectType(ECollisionChannel Channel);
    ECollisionChannel GetCollisionObjectType() const { return ObjectType; }
    void SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse);
    void SetCollisionResponseToAllChannels(ECollisionResponse NewResponse);
    void SetCollisionResponseToChannels(const FCollisionResponseContainer& NewResponses);
    ECollisionResponse GetCollisionResponseToChannel(ECollisionChannel Channel) const;
    const FCollisionResponseContainer& GetCollisionResponseToChannels() const { return Responses; }
    // Named profiles: "NoCollision", "BlockAll", "BlockAllDynamic", "OverlapAll", "OverlapAllDynamic",
    // "Pawn", "Trigger", "CharacterMesh". Unknown names leave the settings unchanged and return false.
    bool SetCollisionProfileName(FName ProfileName);
    FName GetCollisionProfileName() const { return CollisionProfileName; }

    // Overlaps.
    FComponentBeginOverlapSignature OnComponentBeginOverlap;
    FComponentEndOverlapSignature OnComponentEndOverlap;
    FComponentHitSignature OnComponentHit;
    const TArray<FOverlapInfo>& GetOverlapInfos() const { return OverlappingComponents; }
    void GetOverlappingComponents(TArray<UPrimitiveComponent*>& OutComponents) const;
    void GetOverlappingActors(TArray<AActor*>& OutActors, UClass* ClassFilter = nullptr) const;
    bool IsOverlappingComponent(const UPrimitiveComponent* Other) const;
    bool IsOverlappingActor(const AActor* Other) const;
    // Recomputes this primitive's overlaps against the world's, raising each begin and end once per pair.
    void UpdateOverlaps();
    // Whether the two would overlap where they are now (settings of both sides, owners, shapes).
    static bool ShouldComponentsOverlap(const UPrimitiveComponent* A, const UPrimitiveComponent* B);
    // Whether this one may overlap anything: registered for queries, with a shape, generating overlap
    // events, query collision enabled and its owner's collision on.
    bool CanEverOverlap() const;

    // Geometry in world space. The base has no shape.
    virtual bool HasShape() const { return false; }
    virtual FCollisionShape GetCollisionShape(float Inflation = 0.f) const;
    // World-space bounds (centre and half extents of the axis-aligned box around the shape).
    FVector GetBoundsOrigin() const { return BoundsOrigin; }
    FVector GetBoundsExtent() const { return BoundsExtent; }
    // Also refreshes the shape placed in the world that the queries test (GetWorldBody). Sizes must be
    // changed through the Set functions (or before registration) for the world to see them.
    void UpdateBounds();
    const FCollisionBody& GetWorldBody() const { return WorldBody; }
    // In its world's query list (between registration and unregistration).
    bool IsInWorldQueries() const { return bInWorldQueries; }
    // What a query sees of this primitive: registered, with a shape, query collision enabled, and its
    // owner's collision on.
    bool IsQueryable() const
    {
        return bInWorldQueries && bHasQueryShape && IsQueryCollisionEnabled() && !IsPendingKill();
    }
    // The response of a query on Channel with ResponseParams: the weaker of this primitive's response to
    // the channel and the query's response to this primitive's object type.
    ECollisionResponse GetQueryResponse(ECollisionChannel Channel,
                                        const FCollisionResponseContainer& Query) const
    {
        const ECollisionResponse Mine = Responses.GetResponse(Channel);
        const ECollisionResponse Theirs = Query.GetResponse(ObjectType);
        return Mine < Theirs ? Mine : Theirs;
    }

    // Ray, sweep and overlap tests against this shape (world space). Hits name this component and its
    // owner; a start inside gives bStartPenetrating at Time 0.
    bool LineTraceComponent(FHitResult& OutHit, const FVector& Start, const FVector& End) const;
    bool SweepComponent(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot,
                        const FCollisionShape& Shape) const;
    bool OverlapComponent(const FVector& Pos, const FQuat& Rot, const FCollisionShape& Shape) const;

    // With bSweep (and a shape with query collision in a world), sweeps the shape at its current rotation
    // from the current location by Delta against the world, ignoring the owner's components: a blocking
    // hit (both sides block each other) stops it 0.1 cm short along the move, fills OutHit (Time of the
    // stop, Location where it stopped) and raises OnComponentHit on both components. A sweep that starts
    // inside a blocking shape stays put (OutHit has bStartPenetrating, Normal to push out and
    // PenetrationDepth) unless the move leads out of it, which is allowed. Without bSweep it teleports.
    // Overlaps are updated after every move.
    bool MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
                       FHitResult* OutHit = nullptr, ETeleportType Teleport = ETeleportType::None) override;
    void OnUpdateTransform(EUpdateTransformFlags Flags, ETeleportType Teleport) override;
    void OnRegister() override;
    void OnUnregister() override;
    void BeginDestroy() override;

protected:
    FName CollisionProfileName;
    TEnumAsByte<ECollisionEnabled::Type> CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
    TEnumAsByte<ECollisionChannel> ObjectType = ECC_WorldStatic;
    FCollisionResponseContainer Responses;
    TArray<FOverlapInfo> OverlappingComponents;
    FVector BoundsOrigin = FVector::ZeroVector;
    FVector BoundsExtent = FVector::ZeroVector;

    // After a size change: new bounds, and overlaps at once when asked and registered.
    void OnShapeChanged(bool bUpdateOverlaps);
    // Replaces negative or non-finite sizes (a bad level value) with valid ones, with a warning.
    virtual void ValidateShape() {}

private:
    // The move in progress when a sweep's overlaps are updated.
    struct FSweepMove
    {
        FVector Start;
        FVector End;
        FQuat Rotation;
    };
    // A begin recorded on this side whose events have not been raised yet (a listener of the other side
    // may end the pair first; then neither is raised).
    struct FPendingBegin
    {
        TWeakObjectPtr<UPrimitiveComponent> Other;
        bool bComponent = false;
        bool bActors = false;
    };

    void BeginComponentOverlap(UPrimitiveComponent* Other, bool bFromSweep, const FHitResult& Sweep);
    void EndComponentOverlap(UPrimitiveComponent* Other);
    void UpdateOverlapsImpl(const FSweepMove* Sweep);
    // Ends every overlap (unregistering, or no longer able to overlap).
    void ClearOverlaps();
    int32 FindPendingBegin(const UPrimitiveComponent* Other) const;
    static bool AreActorsOverlapping(const AActor* A, const AActor* B, const UPrimitiveComponent* CompA,
                                     const UPrimitiveComponent* CompB);
    // A collision setting changed: the name becomes "Custom" and the overlaps are updated in the next
    // overlap step.
    void OnCollisionSettingsChanged(bool bInvalidateProfile);
    bool ApplyCollisionProfile(FName ProfileName);
    void DispatchBlockingHit(const FHitResult& Hit);
    // Tells the world's broad phase where the bounds are now.
    void NotifyBoundsChanged();

    // Runs the overlap update a movement scope left for its end.
    void FlushDeferredOverlaps();

    friend class FWorldBroadPhase;
    friend class FScopedMovementUpdate;

    FName AppliedProfileName;
    FCollisionBody WorldBody;
    // What WorldBody was made from, so that a move that neither turns nor resizes only moves it.
    FCollisionShape WorldBodyShape;
    FQuat WorldBodyRotation = FQuat::Identity;
    bool bWorldBodyMade = false;
    TWeakObjectPtr<UWorld> QueryWorld;
    bool bInWorldQueries = false;
    bool bHasQueryShape = false;
    const FSweepMove* ActiveSweep = nullptr;
    // Moved within a movement scope: the overlap update waits for its end, with the sweep from the first
    // move's start to the last one's end when every move swept.
    bool bOverlapsDeferred = false;
    bool bDeferredSweep = false;
    FSweepMove DeferredSweep;
    TArray<FPendingBegin> PendingBegins;
    // This primitive's entry in its world's broad phase.
    int32 BroadPhaseId = INDEX_NONE;
};

// The shapes. Sizes are unscaled; the component's scale applies on top (per axis for boxes, the smallest
// component for spheres and capsules). Boxes and capsules turn with the component.
class UShapeComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(UShapeComponent, UPrimitiveComponent)
public:
    UShapeComponent();
    FColor ShapeColor = FColor(223, 149, 157, 255);
    bool HasShape() const override { return true; }
};

class UBoxComponent : public UShapeComponent
{
    DECLARE_CLASS(UBoxComponent, UShapeComponent)
public:
    UBoxComponent();
    FVector BoxExtent = FVector(32.f, 32.f, 32.f);
    void SetBoxExtent(const FVector& InBoxExtent, bool bUpdateOverlaps = true);
    void InitBoxExtent(const FVector& InBoxExtent) { BoxExtent = InBoxExtent; }
    FVector GetScaledBoxExtent() const;
    FVector GetUnscaledBoxExtent() const { return BoxExtent; }
    FCollisionShape GetCollisionShape(float Inflation = 0.f) const override;

protected:
    void ValidateShape() override;
};

class USphereComponent : public UShapeComponent
{
    DECLARE_CLASS(USphereComponent, UShapeComponent)
public:
    USphereComponent();
    float SphereRadius = 32.f;
    void SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps = true);
    void InitSphereRadius(float InSphereRadius) { SphereRadius = InSphereRadius; }
    float GetScaledSphereRadius() const;
    float GetUnscaledSphereRadius() const { return SphereRadius; }
    FCollisionShape GetCollisionShape(float Inflation = 0.f) const override;

protected:
    void ValidateShape() override;
};

// A capsule along the component's up axis: the radius, and the half height including the hemispheres
// (never less than the radius). Scale: the smallest of the component's scale components.
class UCapsuleComponent : public UShapeComponent
{
    DECLARE_CLASS(UCapsuleComponent, UShapeComponent)
public:
    UCapsuleComponent();
    float CapsuleHalfHeight = 44.f;
    float CapsuleRadius = 22.f;
    void InitCapsuleSize(float InRadius, float InHalfHeight);
    void SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps = true);
    void SetCapsuleRadius(float Radius, bool bUpdateOverlaps = true);
    void SetCapsuleHalfHeight(float HalfHeight, bool bUpdateOverlaps = true);
    float GetScaledCapsuleRadius() const;
    float GetScaledCapsuleHalfHeight() const;
    float GetUnscaledCapsuleRadius() const { return CapsuleRadius; }
    float GetUnscaledCapsuleHalfHeight() const { return CapsuleHalfHeight; }
    FCollisionShape GetCollisionShape(float Inflation = 0.f) const override;

protected:
    void ValidateShape() override;
};
