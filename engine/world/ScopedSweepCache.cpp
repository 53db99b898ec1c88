/*
 * Collects, on construction, the primitives that could block a moving component within a box
 * around its bounds, and lends that list to later sweeps. Find hands it out only when the mover,
 * channel, responses and collision revision match the stored ones and the swept box fits inside.
 * The destructor restores the world's previous cache, so nested caches must close in reverse
 * order.
 */
#include "ScopedSweepCache.h"

#include "Actor.h"
#include "PrimitiveComponent.h"
#include "World.h"
#include "WorldCollision.h"

FScopedSweepCache::FScopedSweepCache(UWorld& InWorld, const UPrimitiveComponent& InMoving,
                                     float HorizontalReach, float ReachBelow, float ReachAbove)
    : World(InWorld), Previous(InWorld.SweepCache), Moving(&InMoving),
      Channel(InMoving.GetCollisionObjectType()), Responses(InMoving.GetCollisionResponseToChannels())
{
    World.SweepCache = this;
    const FVector Origin = InMoving.GetBoundsOrigin();
    const FVector Extent = InMoving.GetBoundsExtent();
    Min = Origin - Extent - FVector(HorizontalReach, HorizontalReach, ReachBelow);
    Max = Origin + Extent + FVector(HorizontalReach, HorizontalReach, ReachAbove);
    bValid = !Min.ContainsNaN() && !Max.ContainsNaN();
    // Revision is still 0 on this path, which does not matter because Find tests bValid first.
    if (!bValid)
        return;
    // What its own sweeps could block on: queryable, blocking its channel both ways, not its owner's.
    World.GetBroadPhase().VisitBox(
        Min, Max,
        [&](const UPrimitiveComponent* Primitive, uint64 Order)
        {
            if (!Primitive->IsQueryable() || Primitive->GetQueryResponse(Channel, Responses) != ECR_Block ||
                FWorldCollision::IsFilteredOut(Primitive, FCollisionQueryParams::DefaultQueryParam, Moving))
                return true;
            // Tested after the filter, so only blockers use up the 48 places. One more voids the
            // cache, as a sweep over a partial list could miss a hit.
            if (NumCandidates == MaxCandidates)
            {
                bValid = false;
                return false;
            }
            Candidates[NumCandidates++] = {Primitive, Order};
            return true;
        });
    Revision = World.GetCollisionRevision();
}

FScopedSweepCache::~FScopedSweepCache()
{
    World.SweepCache = Previous;
}

const FScopedSweepCache::FCandidate*
FScopedSweepCache::Find(int32& OutNum, const UPrimitiveComponent* InMoving, ECollisionChannel InChannel,
                        const FCollisionResponseContainer& InResponses, const FVector& QueryMin,
                        const FVector& QueryMax) const
{
    if (!bValid || InMoving != Moving || InChannel != Channel || Revision != World.GetCollisionRevision() ||
        !(InResponses == Responses))
        return nullptr;
    const bool bInside = QueryMin.X >= Min.X && QueryMin.Y >= Min.Y && QueryMin.Z >= Min.Z &&
                         QueryMax.X <= Max.X && QueryMax.Y <= Max.Y && QueryMax.Z <= Max.Z;
    // Written even when the box does not fit, so a caller must go by the returned pointer and not
    // by the count.
    OutNum = NumCandidates;
    return bInside ? Candidates : nullptr;
}

bool FScopedSweepCache::IsOwnChange(const UPrimitiveComponent* Primitive) const
{
    // Two primitives that both lack an owner are not treated as belonging together.
    return Primitive == Moving ||
           (Primitive && Primitive->GetOwner() && Primitive->GetOwner() == Moving->GetOwner());
}
