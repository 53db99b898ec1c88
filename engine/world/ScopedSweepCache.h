#pragma once

#include "EngineTypes.h"
#include "Vector.h"

class UPrimitiveComponent;
class UWorld;

// The primitives that can block a moving component near where it stands, gathered once for the several
// sweeps of its update (a character sweeps to move, to slide, to step and to find its floor, all within a
// few centimetres). While the cache is open, those sweeps of that component that stay within its reach
// test the gathered list instead of walking the broad phase; any sweep reaching further, with other
// settings, or made after another primitive registered, moved, went or changed its collision, walks the
// broad phase as usual. The results are the same either way.
class FScopedSweepCache
{
public:
    // Gathers what blocks Moving's own sweeps within Reach of its bounds (horizontally; below and above).
    FScopedSweepCache(UWorld& InWorld, const UPrimitiveComponent& InMoving, float HorizontalReach,
                      float ReachBelow, float ReachAbove);
    ~FScopedSweepCache();
    FScopedSweepCache(const FScopedSweepCache&) = delete;
    FScopedSweepCache& operator=(const FScopedSweepCache&) = delete;

    struct FCandidate
    {
        const UPrimitiveComponent* Primitive = nullptr;
        uint64 Order = 0;
    };
    // The candidates for a sweep of Moving on Channel with these responses over the box from Min to Max
    // (OutNum of them), or null when the cache cannot answer it.
    const FCandidate* Find(int32& OutNum, const UPrimitiveComponent* Moving, ECollisionChannel Channel,
                           const FCollisionResponseContainer& Responses, const FVector& Min,
                           const FVector& Max) const;

    // Whether a change to this primitive leaves the cache as it is: the moving component's own moves and
    // those of its owner's other components, which its sweeps never hit.
    bool IsOwnChange(const UPrimitiveComponent* Primitive) const;

private:
    UWorld& World;
    FScopedSweepCache* Previous = nullptr;
    const UPrimitiveComponent* Moving = nullptr;
    ECollisionChannel Channel = ECC_WorldStatic;
    FCollisionResponseContainer Responses;
    FVector Min = FVector::ZeroVector;
    FVector Max = FVector::ZeroVector;
    uint64 Revision = 0;
    bool bValid = false;
    // Kept beside the cache, as it is made for every update of every character; more than this many
    // around it and its sweeps walk the broad phase.
    static constexpr int32 MaxCandidates = 48;
    FCandidate Candidates[MaxCandidates];
    int32 NumCandidates = 0;
};
