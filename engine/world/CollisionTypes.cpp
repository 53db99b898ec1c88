/*
 * Holds the plain data side of collision queries: ignore-list lookups, shape descriptions and the
 * reflected hit result. The shape factories store sizes unchecked; FCollisionBody::Make later
 * reads Kind to pick the matching fields and clamps negative sizes to zero.
 */
#include "EngineTypes.h"

#include "Actor.h"
#include "PrimitiveComponent.h"
#include "Reflection.h"

const FCollisionQueryParams FCollisionQueryParams::DefaultQueryParam;
const FCollisionResponseParams FCollisionResponseParams::DefaultResponseParam;

bool FCollisionQueryParams::IsIgnored(const AActor* Actor) const
{
    // Without this test a null Actor would match an entry whose weak pointer has gone stale, since
    // Get() then returns null too.
    if (!Actor)
        return false;
    for (const TWeakObjectPtr<const AActor>& Ignored : IgnoredActors)
        if (Ignored.Get() == Actor)
            return true;
    return false;
}

// Looks at IgnoredComponents alone: a component whose owner is in IgnoredActors still gives false
// here, so the actor needs its own test.
bool FCollisionQueryParams::IsIgnored(const UPrimitiveComponent* Component) const
{
    if (!Component)
        return false;
    for (const TWeakObjectPtr<const UPrimitiveComponent>& Ignored : IgnoredComponents)
        if (Ignored.Get() == Component)
            return true;
    return false;
}

FCollisionShape FCollisionShape::MakeBox(const FVector& HalfExtent)
{
    FCollisionShape Shape;
    Shape.Kind = EKind::Box;
    Shape.HalfExtent = HalfExtent;
    return Shape;
}

FCollisionShape FCollisionShape::MakeSphere(float Radius)
{
    FCollisionShape Shape;
    Shape.Kind = EKind::Sphere;
    Shape.Radius = Radius;
    return Shape;
}

FCollisionShape FCollisionShape::MakeCapsule(float Radius, float HalfHeight)
{
    FCollisionShape Shape;
    Shape.Kind = EKind::Capsule;
    Shape.Radius = Radius;
    // Measured from the centre to the tip, hemisphere included: radius 30 and half height 90 make
    // a body with HalfLength 60, while a half height of 30 or less leaves a sphere.
    Shape.HalfHeight = HalfHeight;
    return Shape;
}

IMPLEMENT_STRUCT(FHitResult, "/Script/Engine")
{
    S.Property(MEMBER(bBlockingHit), CPF_BlueprintReadOnly);
    S.Property(MEMBER(bStartPenetrating), CPF_BlueprintReadOnly);
    S.Property(MEMBER(Time), CPF_BlueprintReadOnly);
    S.Property(MEMBER(Distance), CPF_BlueprintReadOnly);
    S.Property(MEMBER(Location), CPF_BlueprintReadOnly);
    S.Property(MEMBER(ImpactPoint), CPF_BlueprintReadOnly);
    S.Property(MEMBER(Normal), CPF_BlueprintReadOnly);
    S.Property(MEMBER(ImpactNormal), CPF_BlueprintReadOnly);
    S.Property(MEMBER(TraceStart), CPF_BlueprintReadOnly);
    S.Property(MEMBER(TraceEnd), CPF_BlueprintReadOnly);
    S.Property(MEMBER(PenetrationDepth), CPF_BlueprintReadOnly);
    S.Property(MEMBER(Item), CPF_BlueprintReadOnly);
    S.Property(MEMBER(BoneName), CPF_BlueprintReadOnly);
    S.Property(MEMBER(Actor), CPF_BlueprintReadOnly);
    S.Property(MEMBER(Component), CPF_BlueprintReadOnly);
}
