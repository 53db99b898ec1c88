#include "EngineTypes.h"

#include "Actor.h"
#include "PrimitiveComponent.h"
#include "Reflection.h"

const FCollisionQueryParams FCollisionQueryParams::DefaultQueryParam;
const FCollisionResponseParams FCollisionResponseParams::DefaultResponseParam;

bool FCollisionQueryParams::IsIgnored(const AActor* Actor) const
{
    if (!Actor)
        return false;
    for (const TWeakObjectPtr<const AActor>& Ignored : IgnoredActors)
        if (Ignored.Get() == Actor)
            return true;
    return false;
}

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
    Shape.HalfHeight = HalfHeight;
    return Shape;
}

IMPLEMENT_STRUCT(FHitResult, "/Script/Engine")
{
    S.Property("bBlockingHit", &FHitResult::bBlockingHit, CPF_BlueprintReadOnly);
    S.Property("bStartPenetrating", &FHitResult::bStartPenetrating, CPF_BlueprintReadOnly);
    S.Property("Time", &FHitResult::Time, CPF_BlueprintReadOnly);
    S.Property("Distance", &FHitResult::Distance, CPF_BlueprintReadOnly);
    S.Property("Location", &FHitResult::Location, CPF_BlueprintReadOnly);
    S.Property("ImpactPoint", &FHitResult::ImpactPoint, CPF_BlueprintReadOnly);
    S.Property("Normal", &FHitResult::Normal, CPF_BlueprintReadOnly);
    S.Property("ImpactNormal", &FHitResult::ImpactNormal, CPF_BlueprintReadOnly);
    S.Property("TraceStart", &FHitResult::TraceStart, CPF_BlueprintReadOnly);
    S.Property("TraceEnd", &FHitResult::TraceEnd, CPF_BlueprintReadOnly);
    S.Property("PenetrationDepth", &FHitResult::PenetrationDepth, CPF_BlueprintReadOnly);
    S.Property("Item", &FHitResult::Item, CPF_BlueprintReadOnly);
    S.Property("BoneName", &FHitResult::BoneName, CPF_BlueprintReadOnly);
    S.Property("Actor", &FHitResult::Actor, CPF_BlueprintReadOnly);
    S.Property("Component", &FHitResult::Component, CPF_BlueprintReadOnly);
}
