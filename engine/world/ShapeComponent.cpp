/*
 * Implements the box, sphere and capsule collision components on a shared base. The setters store
 * the new size, let ValidateShape correct it in place and only then call OnShapeChanged, so
 * whatever reacts to the change finds a valid size. Stored sizes are unscaled: the scaled getters
 * apply the component's world scale at each call, and GetCollisionShape builds on them.
 */
#include "Actor.h"
#include "Logging.h"
#include "PrimitiveComponent.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UShapeComponent, "/Script/Engine")
IMPLEMENT_CLASS(UBoxComponent, "/Script/Engine")
IMPLEMENT_CLASS(USphereComponent, "/Script/Engine")
IMPLEMENT_CLASS(UCapsuleComponent, "/Script/Engine")

namespace
{
// Spheres and capsules stay round: they take the smallest of the scale's components.
float ShapeScale(const FVector& Scale)
{
    // A scale of (2, -3, 0.5) gives 0.5. Taking absolute values first keeps a mirrored scale from
    // producing a negative size.
    return Scale.GetAbs().GetMin();
}

// A size from a level file or game code that cannot describe a shape: a warning, and a valid value.
float ValidSize(const UObject* Component, const TCHAR* What, float Value)
{
    // Zero counts as valid. NaN and infinity fail the first test.
    if (FMath::IsFinite(Value) && Value >= 0.f)
        return Value;
    // A finite value that gets here is negative, so negating it keeps its magnitude: -50 becomes
    // 50. NaN and infinity have none to keep and become 0.
    const float Fixed = FMath::IsFinite(Value) ? -Value : 0.f;
    UE_LOG(LogEngine, Warning, TEXT("%s: %s %f is not a valid size; using %f"), *Component->GetName(), What,
           Value, Fixed);
    return Fixed;
}
} // namespace

// ---- UShapeComponent ----

void UShapeComponent::RegisterClass(TClassBuilder<UShapeComponent>& C)
{
    C.Property(MEMBER(ShapeColor), CPF_EditAnywhere | CPF_BlueprintReadWrite);
}

// Shapes that the code leaves unset overlap all dynamic objects.
UShapeComponent::UShapeComponent()
{
    // Runs before the constructors of derived classes, so they can still choose another profile.
    SetCollisionProfileName(FName("OverlapAllDynamic"));
}

// ---- UBoxComponent ----

void UBoxComponent::RegisterClass(TClassBuilder<UBoxComponent>& C)
{
    // Read-only to Blueprints, which have to go through SetBoxExtent; a direct write would skip
    // both the validation and OnShapeChanged.
    C.Property(MEMBER(BoxExtent), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Function(MEMBER(SetBoxExtent), FUNC_BlueprintCallable, {"InBoxExtent", "bUpdateOverlaps"});
    C.Function(MEMBER(GetScaledBoxExtent), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(GetUnscaledBoxExtent), FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

UBoxComponent::UBoxComponent() = default;

void UBoxComponent::SetBoxExtent(const FVector& InBoxExtent, bool bUpdateOverlaps)
{
    BoxExtent = InBoxExtent;
    ValidateShape();
    OnShapeChanged(bUpdateOverlaps);
}

FVector UBoxComponent::GetScaledBoxExtent() const
{
    // Each axis scales by itself, unlike the round shapes: (10, 20, 30) under a scale of (2, 1,
    // -1) gives (20, 20, 30).
    return BoxExtent * GetComponentScale().GetAbs();
}

FCollisionShape UBoxComponent::GetCollisionShape(float Inflation) const
{
    // Inflation is added after scaling, so it is in world units: an extent of 10 at scale 2 with
    // an inflation of 1 gives 21, not 22.
    return FCollisionShape::MakeBox(GetScaledBoxExtent() + FVector(Inflation));
}

void UBoxComponent::ValidateShape()
{
    // Axes are corrected separately, so one bad value leaves the other two alone and the warning
    // names it.
    BoxExtent = FVector(ValidSize(this, TEXT("BoxExtent.X"), BoxExtent.X),
                        ValidSize(this, TEXT("BoxExtent.Y"), BoxExtent.Y),
                        ValidSize(this, TEXT("BoxExtent.Z"), BoxExtent.Z));
}

// ---- USphereComponent ----

void USphereComponent::RegisterClass(TClassBuilder<USphereComponent>& C)
{
    C.Property(MEMBER(SphereRadius), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Function(MEMBER(SetSphereRadius), FUNC_BlueprintCallable, {"InSphereRadius", "bUpdateOverlaps"});
    C.Function(MEMBER(GetScaledSphereRadius), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(GetUnscaledSphereRadius), FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

USphereComponent::USphereComponent() = default;

void USphereComponent::SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps)
{
    SphereRadius = InSphereRadius;
    ValidateShape();
    OnShapeChanged(bUpdateOverlaps);
}

float USphereComponent::GetScaledSphereRadius() const
{
    // Stretching only some axes does not enlarge the sphere: a radius of 50 under a scale of (1,
    // 2, 3) stays 50.
    return SphereRadius * ShapeScale(GetComponentScale());
}

FCollisionShape USphereComponent::GetCollisionShape(float Inflation) const
{
    return FCollisionShape::MakeSphere(GetScaledSphereRadius() + Inflation);
}

void USphereComponent::ValidateShape()
{
    SphereRadius = ValidSize(this, TEXT("SphereRadius"), SphereRadius);
}

// ---- UCapsuleComponent ----

void UCapsuleComponent::RegisterClass(TClassBuilder<UCapsuleComponent>& C)
{
    C.Property(MEMBER(CapsuleHalfHeight), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(CapsuleRadius), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Function(MEMBER(SetCapsuleSize), FUNC_BlueprintCallable,
               {"InRadius", "InHalfHeight", "bUpdateOverlaps"});
    C.Function(MEMBER(SetCapsuleRadius), FUNC_BlueprintCallable, {"Radius", "bUpdateOverlaps"});
    C.Function(MEMBER(SetCapsuleHalfHeight), FUNC_BlueprintCallable, {"HalfHeight", "bUpdateOverlaps"});
    C.Function(MEMBER(GetScaledCapsuleRadius), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(GetScaledCapsuleHalfHeight), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(GetUnscaledCapsuleRadius), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(GetUnscaledCapsuleHalfHeight), FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

UCapsuleComponent::UCapsuleComponent() = default;

// Validates the sizes but does not call OnShapeChanged. Once anything depends on the current
// shape, SetCapsuleSize is the one to use.
void UCapsuleComponent::InitCapsuleSize(float InRadius, float InHalfHeight)
{
    CapsuleRadius = InRadius;
    CapsuleHalfHeight = InHalfHeight;
    ValidateShape();
}

void UCapsuleComponent::SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps)
{
    // Both sizes are stored before validation, because the half height is checked against the
    // radius and must meet the new one.
    CapsuleRadius = InRadius;
    CapsuleHalfHeight = InHalfHeight;
    ValidateShape();
    OnShapeChanged(bUpdateOverlaps);
}

void UCapsuleComponent::SetCapsuleRadius(float Radius, bool bUpdateOverlaps)
{
    // The stored half height may rise with the radius: a radius of 60 on a half height of 44 makes
    // both 60, and a smaller radius later does not bring the 44 back.
    SetCapsuleSize(Radius, CapsuleHalfHeight, bUpdateOverlaps);
}

void UCapsuleComponent::SetCapsuleHalfHeight(float HalfHeight, bool bUpdateOverlaps)
{
    // A half height below the radius ends up equal to it: asking for 20 on a radius of 34 gives
    // 34.
    SetCapsuleSize(CapsuleRadius, HalfHeight, bUpdateOverlaps);
}

float UCapsuleComponent::GetScaledCapsuleRadius() const
{
    return CapsuleRadius * ShapeScale(GetComponentScale());
}

float UCapsuleComponent::GetScaledCapsuleHalfHeight() const
{
    // Uses the same factor as the radius, so the half height stays at least as large: 34 and 88
    // under a scale of (1, 1, 0.5) become 17 and 44.
    return CapsuleHalfHeight * ShapeScale(GetComponentScale());
}

FCollisionShape UCapsuleComponent::GetCollisionShape(float Inflation) const
{
    // Growing both by the same amount thickens the capsule without lengthening its straight part:
    // 34 and 88 inflated by 2 become 36 and 90, still 54 apart.
    return FCollisionShape::MakeCapsule(GetScaledCapsuleRadius() + Inflation,
                                        GetScaledCapsuleHalfHeight() + Inflation);
}

void UCapsuleComponent::ValidateShape()
{
    // The radius is corrected first because the half height is compared with it. A radius of -40
    // becomes 40 and lifts a half height of 30 to 40; compared with -40, the 30 would have stayed.
    CapsuleRadius = ValidSize(this, TEXT("CapsuleRadius"), CapsuleRadius);
    // The half height includes the hemispheres, so it is never less than the radius.
    CapsuleHalfHeight =
        FMath::Max(ValidSize(this, TEXT("CapsuleHalfHeight"), CapsuleHalfHeight), CapsuleRadius);
}
