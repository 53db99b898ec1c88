#pragma once

#include "CollisionShapes.h"
#include "EngineTypes.h"

class UWorld;
class UPrimitiveComponent;

// The scans behind UWorld's collision queries, shared with the moves of primitives. Each primitive is
// culled by its cached world bounds before the exact test; the single and test forms do not allocate.
struct FWorldCollision
{
    // The nearest blocking hit of a segment (or, with bAnyHit, the first found).
    static bool LineTraceSingle(const UWorld& World, FHitResult& OutHit, const FVector& Start,
                                const FVector& End, ECollisionChannel Channel,
                                const FCollisionQueryParams& Params,
                                const FCollisionResponseParams& ResponseParams, bool bAnyHit);

    // The nearest blocking hit of a shape moved from Start to End at rotation Rot. A moving component
    // (when given) never hits itself or its owner's components, and a shape it starts inside of does
    // not block it when the move leads out.
    static bool SweepSingle(const UWorld& World, FHitResult& OutHit, const FVector& Start, const FVector& End,
                            const FQuat& Rot, ECollisionChannel Channel, const FCollisionShape& Shape,
                            const FCollisionQueryParams& Params,
                            const FCollisionResponseParams& ResponseParams, bool bAnyHit,
                            const UPrimitiveComponent* MovingComponent = nullptr);

    // What the query parameters and the owner's collision switch leave out of a query (a moving component
    // leaves out itself and its owner's components).
    static bool IsFilteredOut(const UPrimitiveComponent* Primitive, const FCollisionQueryParams& Params,
                              const UPrimitiveComponent* MovingComponent);

    // Fills a hit from one primitive's geometry.
    static void FillHit(FHitResult& OutHit, const UPrimitiveComponent* Component, const FBodyHit& Hit,
                        const FVector& Start, const FVector& End, bool bLine, bool bBlocking);

    // The query's inputs are usable (a NaN or a bad channel from game code must not reach the geometry);
    // a warning names what is wrong.
    static bool CheckQueryInputs(const TCHAR* Query, const FVector& Start, const FVector& End,
                                 ECollisionChannel Channel, const FQuat& Rot = FQuat::Identity);
};
