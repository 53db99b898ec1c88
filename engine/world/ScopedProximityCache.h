#pragma once

#include "EngineTypes.h"
#include "Vector.h"

class UPrimitiveComponent;
class UWorld;

// The primitives near a moving component, gathered once for the several sweeps of its update and for the
// overlap update at its end (a character sweeps to move, to slide, to step and to find its floor, all
// within a few centimetres, then looks for its overlaps where it stopped). While the cache is open, the
// sweeps of that component and its overlap update that stay within the cache's reach test the gathered
// list instead of walking the broad phase. Anything reaching further, a sweep with other settings, or a
// query after another primitive registered, moved, went or changed its collision, walks the broad phase
// as usual: the results are the same either way.
class FScopedProximityCache
{
public:
    // Opens the cache over what lies within Reach of Moving's bounds (horizontally; below and above),
    // gathered at its first query.
    FScopedProximityCache(UWorld& InWorld, UPrimitiveComponent& InMoving, float HorizontalReach,
                          float ReachBelow, float ReachAbove);
    // Closed until opened, for scopes that open it only when there is something to cache.
    FScopedProximityCache() = default;
    void Open(UWorld& InWorld, UPrimitiveComponent& InMoving, float HorizontalReach, float ReachBelow,
              float ReachAbove);
    ~FScopedProximityCache();
    FScopedProximityCache(const FScopedProximityCache&) = delete;
    FScopedProximityCache& operator=(const FScopedProximityCache&) = delete;

    struct FCandidate
    {
        UPrimitiveComponent* Primitive = nullptr;
        uint64 Order = 0;
        // Its bounds, kept here so that a query tests them without reaching into the primitive.
        FVector Origin = FVector::ZeroVector;
        FVector Extent = FVector::ZeroVector;
        // Whether Moving's own sweeps can hit it: queryable, blocking both ways, its owner's collision on.
        bool bBlocks = false;
    };
    // The primitives near Moving (not its owner's) for a query of it over the box from Min to Max (OutNum
    // of them), or null when the cache cannot answer it. A sweep must also be on Moving's channel with its
    // responses (then it takes the blocking ones).
    const FCandidate* FindForSweep(int32& OutNum, const UPrimitiveComponent* InMoving,
                                   ECollisionChannel Channel, const FCollisionResponseContainer& Responses,
                                   const FVector& Min, const FVector& Max) const;
    const FCandidate* FindForOverlaps(int32& OutNum, const UPrimitiveComponent* InMoving, const FVector& Min,
                                      const FVector& Max) const;

    // Whether a change to this primitive leaves the cache as it is: the moving component's own moves and
    // those of its owner's other components, which its queries leave out.
    bool IsOwnChange(const UPrimitiveComponent* Primitive) const;

private:
    void Gather() const;

    UWorld* World = nullptr;
    FScopedProximityCache* Previous = nullptr;
    const UPrimitiveComponent* Moving = nullptr;
    ECollisionChannel Channel = ECC_WorldStatic;
    FCollisionResponseContainer Responses;
    FVector Min = FVector::ZeroVector;
    FVector Max = FVector::ZeroVector;
    // What the world looked like when the cache opened: a change since closes it, gathered or not.
    uint64 Revision = 0;
    mutable bool bValid = false;
    mutable bool bGathered = false;
    // Kept beside the cache, as it is made for every update of every character; more than this many
    // around it and its queries walk the broad phase.
    static constexpr int32 MaxCandidates = 64;
    // Left unmade until gathered: most updates gather a handful, and the cache is opened for each.
    union FCandidates
    {
        FCandidates() {}
        FCandidate Items[MaxCandidates];
    };
    mutable FCandidates Candidates;
    mutable int32 NumCandidates = 0;
};
