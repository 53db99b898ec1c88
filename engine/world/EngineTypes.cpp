/*
 * Holds the out-of-line parts of the collision and attachment types: actor and component access on
 * query results, the filling of a query's ignore lists, the shared attachment and detachment rule
 * sets, and the name tables of three enums. Both ways of ignoring actors end in one add method
 * that drops null, so the constructor's default of no ignored actor needs no special case. The
 * rule sets are constants built through the header's constructors, which keep bKeepWorldTransform
 * in step with the location rule.
 */
#include "EngineTypes.h"

#include "Actor.h"
#include "PrimitiveComponent.h"
#include "Reflection.h"

#include <cstring>

// The inline-looking accessors of the collision structures, here where the types are complete.
AActor* FHitResult::GetActor() const
{
    return Actor.Get();
}
UPrimitiveComponent* FHitResult::GetComponent() const
{
    return Component.Get();
}
AActor* FOverlapResult::GetActor() const
{
    return Actor.Get();
}
UPrimitiveComponent* FOverlapResult::GetComponent() const
{
    return Component.Get();
}

FCollisionQueryParams::FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex,
                                             const AActor* InIgnoreActor)
    : TraceTag(InTraceTag), bTraceComplex(bInTraceComplex)
{
    AddIgnoredActor(InIgnoreActor);
}

// Null is skipped; nothing here looks for an actor that is already in the list.
void FCollisionQueryParams::AddIgnoredActor(const AActor* InIgnoreActor)
{
    if (InIgnoreActor)
        IgnoredActors.Add(InIgnoreActor);
}

void FCollisionQueryParams::AddIgnoredActors(const TArray<AActor*>& Actors)
{
    for (AActor* A : Actors)
        AddIgnoredActor(A);
}

void FCollisionQueryParams::AddIgnoredComponent(const UPrimitiveComponent* Component)
{
    if (Component)
        IgnoredComponents.Add(Component);
}

const FAttachmentTransformRules
    FAttachmentTransformRules::KeepRelativeTransform(EAttachmentRule::KeepRelative, false);
const FAttachmentTransformRules FAttachmentTransformRules::KeepWorldTransform(EAttachmentRule::KeepWorld,
                                                                              false);
// Location and rotation snap while scale keeps its world value; bKeepWorldTransform comes out
// false, because it follows the location rule alone.
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetNotIncludingScale(
    EAttachmentRule::SnapToTarget, EAttachmentRule::SnapToTarget, EAttachmentRule::KeepWorld, false);
const FAttachmentTransformRules
    FAttachmentTransformRules::SnapToTargetIncludingScale(EAttachmentRule::SnapToTarget, false);

// The argument sets all three rules: false gives KeepRelative, true gives KeepWorld.
const FDetachmentTransformRules FDetachmentTransformRules::KeepRelativeTransform(false);
const FDetachmentTransformRules FDetachmentTransformRules::KeepWorldTransform(true);

bool FCollisionResponseContainer::operator==(const FCollisionResponseContainer& Other) const
{
    // Compares all 32 one-byte responses, including channels 8 to 13, which have no enumerator;
    // uint8 elements leave no padding to upset the byte comparison.
    return std::memcmp(Responses, Other.Responses, sizeof(Responses)) == 0;
}

IMPLEMENT_ENUM(ECollisionChannel, "/Script/Engine", false, {"ECC_WorldStatic", ECC_WorldStatic},
               {"ECC_WorldDynamic", ECC_WorldDynamic}, {"ECC_Pawn", ECC_Pawn},
               {"ECC_Visibility", ECC_Visibility}, {"ECC_Camera", ECC_Camera},
               {"ECC_PhysicsBody", ECC_PhysicsBody}, {"ECC_Vehicle", ECC_Vehicle},
               {"ECC_Destructible", ECC_Destructible}, {"ECC_GameTraceChannel1", ECC_GameTraceChannel1},
               {"ECC_GameTraceChannel2", ECC_GameTraceChannel2})

IMPLEMENT_ENUM(ECollisionResponse, "/Script/Engine", false, {"ECR_Ignore", ECR_Ignore},
               {"ECR_Overlap", ECR_Overlap}, {"ECR_Block", ECR_Block})

IMPLEMENT_ENUM(EEndPlayReason, "/Script/Engine", true, {"Destroyed", 0}, {"LevelTransition", 1},
               {"EndPlayInEditor", 2}, {"RemovedFromWorld", 3}, {"Quit", 4})
