#pragma once

#include "CoreStructs.h"
#include "CoreUObject.h"
#include "Quat.h"
#include "Reflection.h"
#include "Rotator.h"
#include "Transform.h"
#include "Vector.h"

class AActor;
class UPrimitiveComponent;

// Collision channels in the engine's numbering.
enum ECollisionChannel : uint8
{
    ECC_WorldStatic = 0,
    ECC_WorldDynamic = 1,
    ECC_Pawn = 2,
    ECC_Visibility = 3,
    ECC_Camera = 4,
    ECC_PhysicsBody = 5,
    ECC_Vehicle = 6,
    ECC_Destructible = 7,
    ECC_GameTraceChannel1 = 14,
    ECC_GameTraceChannel2 = 15,
    ECC_MAX = 32,
};
DECLARE_ENUM(ECollisionChannel)

enum ECollisionResponse : uint8
{
    ECR_Ignore = 0,
    ECR_Overlap = 1,
    ECR_Block = 2,
    ECR_MAX = 3,
};
DECLARE_ENUM(ECollisionResponse)

namespace ECollisionEnabled
{
enum Type : uint8
{
    NoCollision,
    QueryOnly,
    PhysicsOnly,
    QueryAndPhysics,
};
}

enum class ETeleportType : uint8
{
    None,
    TeleportPhysics,
    ResetPhysics,
};

enum class EEndPlayReason : uint8
{
    Destroyed,
    LevelTransition,
    EndPlayInEditor,
    RemovedFromWorld,
    Quit,
};
DECLARE_ENUM(EEndPlayReason)

enum ELevelTick
{
    LEVELTICK_TimeOnly = 0,
    LEVELTICK_ViewportsOnly = 1,
    LEVELTICK_All = 2,
    LEVELTICK_PauseTick = 3,
};

namespace EComponentMobility
{
enum Type : uint8
{
    Static,
    Stationary,
    Movable,
};
}

// Whether and how often an actor or a component ticks. Actors and components switch it on and off
// themselves (so that an actor knows which of its components tick without asking them each frame).
struct FTickFunction
{
    bool bCanEverTick = false;
    bool bStartWithTickEnabled = true;
    float TickInterval = 0.f;

    bool IsTickFunctionEnabled() const { return bTickEnabled; }

private:
    friend class AActor;
    friend class UActorComponent;
    void SetTickFunctionEnable(bool bEnabled) { bTickEnabled = bEnabled; }

    bool bTickEnabled = true;
};

// A response for every channel.
struct FCollisionResponseContainer
{
    ECollisionResponse Responses[ECC_MAX];

    FCollisionResponseContainer() { SetAllChannels(ECR_Block); }
    explicit FCollisionResponseContainer(ECollisionResponse Default) { SetAllChannels(Default); }
    void SetAllChannels(ECollisionResponse Response)
    {
        for (ECollisionResponse& R : Responses)
            R = Response;
    }
    void SetResponse(ECollisionChannel Channel, ECollisionResponse Response)
    {
        Responses[Channel] = Response;
    }
    ECollisionResponse GetResponse(ECollisionChannel Channel) const { return Responses[Channel]; }
    bool operator==(const FCollisionResponseContainer& Other) const;
};

// The result of a trace or a sweep.
struct FHitResult
{
    bool bBlockingHit = false;
    bool bStartPenetrating = false;
    float Time = 1.f;     // fraction of the way from TraceStart to TraceEnd
    float Distance = 0.f; // from TraceStart to Location
    FVector Location = FVector::ZeroVector;
    FVector ImpactPoint = FVector::ZeroVector;
    FVector Normal = FVector::ZeroVector;
    FVector ImpactNormal = FVector::ZeroVector;
    FVector TraceStart = FVector::ZeroVector;
    FVector TraceEnd = FVector::ZeroVector;
    float PenetrationDepth = 0.f;
    int32 Item = INDEX_NONE;
    FName BoneName;
    TWeakObjectPtr<AActor> Actor;
    TWeakObjectPtr<UPrimitiveComponent> Component;

    FHitResult() = default;
    explicit FHitResult(float InTime) : Time(InTime) {}
    // Out of line: the actor and component types are not complete here.
    AActor* GetActor() const;
    UPrimitiveComponent* GetComponent() const;
    bool IsValidBlockingHit() const { return bBlockingHit && !bStartPenetrating; }
    void Reset(float InTime = 1.f) { *this = FHitResult(InTime); }
};
DECLARE_STRUCT(FHitResult)

// What a query ignores.
struct FCollisionQueryParams
{
    FName TraceTag;
    bool bTraceComplex = false;
    bool bFindInitialOverlaps = true;
    TArray<TWeakObjectPtr<const AActor>> IgnoredActors;
    TArray<TWeakObjectPtr<const UPrimitiveComponent>> IgnoredComponents;

    FCollisionQueryParams() = default;
    // Out of line: the actor and component types are not complete here.
    FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex = false,
                          const AActor* InIgnoreActor = nullptr);
    void AddIgnoredActor(const AActor* InIgnoreActor);
    void AddIgnoredActors(const TArray<AActor*>& Actors);
    void AddIgnoredComponent(const UPrimitiveComponent* Component);
    bool IsIgnored(const AActor* Actor) const;
    bool IsIgnored(const UPrimitiveComponent* Component) const;

    static const FCollisionQueryParams DefaultQueryParam;
};

struct FCollisionResponseParams
{
    FCollisionResponseContainer CollisionResponse;
    FCollisionResponseParams() = default;
    static const FCollisionResponseParams DefaultResponseParam;
};

// A query shape: line, box (half extents), sphere or capsule (radius, half height).
struct FCollisionShape
{
    enum class EKind : uint8
    {
        Line,
        Box,
        Sphere,
        Capsule
    };
    EKind Kind = EKind::Line;
    FVector HalfExtent = FVector::ZeroVector; // box
    float Radius = 0.f;                       // sphere, capsule
    float HalfHeight = 0.f;                   // capsule, including the hemispheres

    static FCollisionShape MakeBox(const FVector& HalfExtent);
    static FCollisionShape MakeSphere(float Radius);
    static FCollisionShape MakeCapsule(float Radius, float HalfHeight);
    bool IsLine() const { return Kind == EKind::Line; }
    bool operator==(const FCollisionShape& Other) const = default;
};

// How each part of a component's transform is treated when it is attached.
enum class EAttachmentRule : uint8
{
    KeepRelative, // the relative value stays; the world value follows the new parent
    KeepWorld,    // the world value stays; the relative value is recomputed
    SnapToTarget, // the relative value is reset (the component sits on the parent or its socket)
};

enum class EDetachmentRule : uint8
{
    KeepRelative,
    KeepWorld,
};

struct FAttachmentTransformRules
{
    bool bKeepWorldTransform = false;
    EAttachmentRule LocationRule = EAttachmentRule::KeepRelative;
    EAttachmentRule RotationRule = EAttachmentRule::KeepRelative;
    EAttachmentRule ScaleRule = EAttachmentRule::KeepRelative;
    bool bWeldSimulatedBodies = false;

    explicit FAttachmentTransformRules(bool bInKeepWorld)
        : bKeepWorldTransform(bInKeepWorld),
          LocationRule(bInKeepWorld ? EAttachmentRule::KeepWorld : EAttachmentRule::KeepRelative),
          RotationRule(LocationRule), ScaleRule(LocationRule)
    {
    }
    FAttachmentTransformRules(EAttachmentRule InRule, bool bInWeldSimulatedBodies)
        : FAttachmentTransformRules(InRule, InRule, InRule, bInWeldSimulatedBodies)
    {
    }
    FAttachmentTransformRules(EAttachmentRule InLocationRule, EAttachmentRule InRotationRule,
                              EAttachmentRule InScaleRule, bool bInWeldSimulatedBodies)
        : bKeepWorldTransform(InLocationRule == EAttachmentRule::KeepWorld), LocationRule(InLocationRule),
          RotationRule(InRotationRule), ScaleRule(InScaleRule), bWeldSimulatedBodies(bInWeldSimulatedBodies)
    {
    }
    static const FAttachmentTransformRules KeepRelativeTransform;
    static const FAttachmentTransformRules KeepWorldTransform;
    static const FAttachmentTransformRules SnapToTargetNotIncludingScale;
    static const FAttachmentTransformRules SnapToTargetIncludingScale;
};

struct FDetachmentTransformRules
{
    bool bKeepWorldTransform = true;
    EDetachmentRule LocationRule = EDetachmentRule::KeepWorld;
    EDetachmentRule RotationRule = EDetachmentRule::KeepWorld;
    EDetachmentRule ScaleRule = EDetachmentRule::KeepWorld;

    explicit FDetachmentTransformRules(bool bInKeepWorld)
        : bKeepWorldTransform(bInKeepWorld),
          LocationRule(bInKeepWorld ? EDetachmentRule::KeepWorld : EDetachmentRule::KeepRelative),
          RotationRule(LocationRule), ScaleRule(LocationRule)
    {
    }
    FDetachmentTransformRules(EDetachmentRule InLocationRule, EDetachmentRule InRotationRule,
                              EDetachmentRule InScaleRule)
        : bKeepWorldTransform(InLocationRule == EDetachmentRule::KeepWorld), LocationRule(InLocationRule),
          RotationRule(InRotationRule), ScaleRule(InScaleRule)
    {
    }
    static const FDetachmentTransformRules KeepRelativeTransform;
    static const FDetachmentTransformRules KeepWorldTransform;
};

// One overlap between two primitives, from the point of view of one of them.
struct FOverlapInfo
{
    TWeakObjectPtr<UPrimitiveComponent> OverlapComponent;
    bool operator==(const FOverlapInfo& Other) const { return OverlapComponent == Other.OverlapComponent; }
};

struct FOverlapResult
{
    TWeakObjectPtr<AActor> Actor;
    TWeakObjectPtr<UPrimitiveComponent> Component;
    bool bBlockingHit = false;
    AActor* GetActor() const;
    UPrimitiveComponent* GetComponent() const;
};
