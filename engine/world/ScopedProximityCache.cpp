/*
 * Answers a moving primitive's sweeps and overlap queries from a list of its neighbours. Opening
 * records the box, channel, responses and world revision and makes this the world's current cache;
 * the list itself is filled by the first query that passes the early tests. The destructor puts
 * the previous cache back, so nested caches must close in the reverse order of their opening.
 */
#include "ScopedProximityCache.h"

#include "Actor.h"
#include "PrimitiveComponent.h"
#include "World.h"
#include "WorldCollision.h"

#include <new>

FScopedProximityCache::FScopedProximityCache(UWorld& InWorld, UPrimitiveComponent& InMoving,
                                             float HorizontalReach, float ReachBelow, float ReachAbove)
{
    Open(InWorld, InMoving, HorizontalReach, ReachBelow, ReachAbove);
}

void FScopedProximityCache::Open(UWorld& InWorld, UPrimitiveComponent& InMoving, float HorizontalReach,
                                 float ReachBelow, float ReachAbove)
{
    // Opening again while current would make the cache its own Previous, and the world would keep
    // pointing at it after its destruction.
    check(!World);
    World = &InWorld;
    Previous = InWorld.ProximityCache;
    Moving = &InMoving;
    Channel = InMoving.GetCollisionObjectType();
    Responses = InMoving.GetCollisionResponseToChannels();
    Revision = InWorld.GetCollisionRevision();
    InWorld.ProximityCache = this;
    const FVector Origin = InMoving.GetBoundsOrigin();
    const FVector Extent = InMoving.GetBoundsExtent();
    // With an origin Z of 100, an extent Z of 90, ReachBelow 20 and ReachAbove 10, the box runs
    // from Z -10 to 200.
    Min = Origin - Extent - FVector(HorizontalReach, HorizontalReach, ReachBelow);
    Max = Origin + Extent + FVector(HorizontalReach, HorizontalReach, ReachAbove);
    bValid = !Min.ContainsNaN() && !Max.ContainsNaN();
}

void FScopedProximityCache::Gather() const
{
    // At the first query: an update that queries nothing (a character standing still) gathers nothing.
    bGathered = true;
    if (!bValid)
        return;
    const AActor* Owner = Moving->GetOwner();
    World->GetBroadPhase().VisitBox(
        Min, Max,
        [&](UPrimitiveComponent* Primitive, uint64 Order, const FVector& Origin, const FVector& Extent)
        {
            // The owner must be non-null to count, or a mover without one would leave out every
            // other primitive without one.
            if (Primitive == Moving || (Owner && Primitive->GetOwner() == Owner))
                return true;
            // Exactly 64 candidates still fit. A 65th would leave the list incomplete, so the
            // cache stops answering altogether.
            if (NumCandidates == MaxCandidates)
            {
                bValid = false;
                return false;
            }
            // Primitives that do not block are kept too, since overlap queries share this list.
            const bool bBlocks =
                Primitive->IsQueryable() && Primitive->GetQueryResponse(Channel, Responses) == ECR_Block &&
                !FWorldCollision::IsFilteredOut(Primitive, FCollisionQueryParams::DefaultQueryParam, Moving);
            // The union constructs none of its items, so each is built in place here.
            new (&Candidates.Items[NumCandidates++]) FCandidate{Primitive, Order, Origin, Extent, bBlocks};
            return true;
        });
}

FScopedProximityCache::~FScopedProximityCache()
{
    if (World)
        World->ProximityCache = Previous;
}

const FScopedProximityCache::FCandidate* FScopedProximityCache::FindForSweep(
    int32& OutNum, const UPrimitiveComponent* InMoving, ECollisionChannel InChannel,
    const FCollisionResponseContainer& InResponses, const FVector& QueryMin, const FVector& QueryMax) const
{
    // bBlocks was worked out for the stored channel and responses, so it says nothing about a
    // sweep with others.
    if (InChannel != Channel || !(InResponses == Responses))
        return nullptr;
    return FindForOverlaps(OutNum, InMoving, QueryMin, QueryMax);
}

const FScopedProximityCache::FCandidate*
FScopedProximityCache::FindForOverlaps(int32& OutNum, const UPrimitiveComponent* InMoving,
                                       const FVector& QueryMin, const FVector& QueryMax) const
{
    if (!bValid || InMoving != Moving || Revision != World->GetCollisionRevision())
        return nullptr;
    if (!bGathered)
        Gather();
    // Gather may just have run out of room, so validity is tested a second time.
    if (!bValid)
        return nullptr;
    // A query sticking out on even one axis could touch something that was not gathered. With
    // Max.X at 150, a query ending at X 150 is answered and one ending at 151 is not.
    const bool bInside = QueryMin.X >= Min.X && QueryMin.Y >= Min.Y && QueryMin.Z >= Min.Z &&
                         QueryMax.X <= Max.X && QueryMax.Y <= Max.Y && QueryMax.Z <= Max.Z;
    if (!bInside)
        return nullptr;
    OutNum = NumCandidates;
    return Candidates.Items;
}

bool FScopedProximityCache::IsOwnChange(const UPrimitiveComponent* Primitive) const
{
    return Primitive == Moving ||
           (Primitive && Primitive->GetOwner() && Primitive->GetOwner() == Moving->GetOwner());
}
