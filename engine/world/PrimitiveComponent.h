#pragma once

#include "SceneComponent.h"

class UPrimitiveComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(FComponentBeginOverlapSignature, UPrimitiveComponent*,
                                             OverlappedComponent, AActor*, OtherActor, UPrimitiveComponent*,
                                             OtherComp, int32, OtherBodyIndex, bool, bFromSweep, FHitResult,
                                             SweepResult)
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FComponentEndOverlapSignature, UPrimitiveComponent*,
                                              OverlappedComponent, AActor*, OtherActor, UPrimitiveComponent*,
                                              OtherComp, int32, OtherBodyIndex)
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(FComponentHitSignature, UPrimitiveComponent*, HitComponent, AActor*,
                                              OtherActor, UPrimitiveComponent*, OtherComp, FVector, NormalImpulse,
                                              FHitResult, Hit)

// A component with a collision shape. The shape itself comes from the subclasses (box, sphere, capsule);
// a primitive without one takes part in nothing.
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
    bool IsQueryCollisionEnabled() const;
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

    // Geometry in world space. The base has no shape.
    virtual bool HasShape() const { return false; }
    virtual FCollisionShape GetCollisionShape(float Inflation = 0.f) const;
    // World-space bounds (centre and half extents of the axis-aligned box around the shape).
    FVector GetBoundsOrigin() const { return BoundsOrigin; }
    FVector GetBoundsExtent() const { return BoundsExtent; }
    void UpdateBounds();

    // Ray, sweep and overlap tests against this shape (world space).
    bool LineTraceComponent(FHitResult& OutHit, const FVector& Start, const FVector& End) const;
    bool SweepComponent(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot,
                        const FCollisionShape& Shape) const;
    bool OverlapComponent(const FVector& Pos, const FQuat& Rot, const FCollisionShape& Shape) const;

    // A sweep stops at the first blocking hit; overlaps are updated after every move.
    bool MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit = nullptr,
                       ETeleportType Teleport = ETeleportType::None) override;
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

private:
    void BeginComponentOverlap(UPrimitiveComponent* Other, bool bFromSweep, const FHitResult& Sweep);
    void EndComponentOverlap(UPrimitiveComponent* Other);
};

// The shapes. Sizes are unscaled; the component's scale applies on top.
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
};

// An upright capsule: the radius, and the half height including the hemispheres.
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
};
