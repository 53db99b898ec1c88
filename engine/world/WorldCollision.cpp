/*
 * Answers line, sweep and overlap queries against the primitives registered in a world, and keeps
 * the broad phase those queries read. A query checks its inputs, collects candidates from the
 * broad phase, drops them by bounds, response and filters, and leaves the exact geometry test for
 * last. The single and test methods of the world are thin wrappers over shared scans, while the
 * multi line trace runs the single trace first and then gathers overlaps up to its hit. Changes to
 * primitives pass through one revision counter, and primitives whose overlaps need refreshing wait
 * in a list that is drained in rounds.
 */
#include "WorldCollision.h"

#include "Actor.h"
#include "Logging.h"
#include "PrimitiveComponent.h"
#include "ScopedProximityCache.h"
#include "World.h"

#include <utility>

namespace
{
// The boxes are given as centre and half size, and meet when no axis separates them. Touching
// counts as overlap: centres 30 apart with half sizes 10 and 20 give 30 <= 30.
bool BoundsOverlap(const FVector& OriginA, const FVector& ExtentA, const FVector& OriginB,
                   const FVector& ExtentB)
{
    return FMath::Abs(OriginA.X - OriginB.X) <= ExtentA.X + ExtentB.X &&
           FMath::Abs(OriginA.Y - OriginB.Y) <= ExtentA.Y + ExtentB.Y &&
           FMath::Abs(OriginA.Z - OriginB.Z) <= ExtentA.Z + ExtentB.Z;
}

// The primitives a shape at a position overlaps with a response other than ignore, in the world's order.
// Returns whether any blocks; stops at the first blocking one when OutOverlaps is null.
bool ScanOverlaps(const UWorld& World, TArray<FOverlapResult>* OutOverlaps, const FVector& Pos,
                  const FQuat& Rot, ECollisionChannel Channel, const FCollisionShape& Shape,
                  const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParams)
{
    // Both callers pass a rotation they have already normalised.
    const FCollisionBody Body = FCollisionBody::Make(Shape, Pos, Rot);
    const FVector Extent = Body.GetBoundsExtent();
    bool bBlocking = false;
    // Found in no particular order, then put in the world's order.
    TArray<std::pair<uint64, const UPrimitiveComponent*>> Found;
    World.GetBroadPhase().VisitBox(
        Pos - Extent, Pos + Extent,
        [&](const UPrimitiveComponent* Primitive, uint64 Order)
        {
            // Returning true from the visitor moves on to the next primitive. The bounds are
            // compared first because they are cached and turn away the bulk of far candidates
            // cheaply.
            if (!BoundsOverlap(Pos, Extent, Primitive->GetBoundsOrigin(), Primitive->GetBoundsExtent()) ||
                !Primitive->IsQueryable())
                return true;
            const ECollisionResponse Response =
                Primitive->GetQueryResponse(Channel, ResponseParams.CollisionResponse);
            // Without a list only a blocking primitive can change the answer, so one that merely
            // overlaps is dropped here, before the costlier geometry test.
            if (Response == ECR_Ignore || (!OutOverlaps && Response != ECR_Block))
                return true;
            if (FWorldCollision::IsFilteredOut(Primitive, Params, nullptr) ||
                !FCollisionGeometry::Overlap(Body, Primitive->GetWorldBody()))
                return true;
            bBlocking |= Response == ECR_Block;
            if (OutOverlaps)
                Found.Add({Order, Primitive});
            // Without a list, the first blocking one settles it.
            return OutOverlaps != nullptr;
        });
    if (!OutOverlaps)
        return bBlocking;
    // Sorting by the order number makes the result independent of how the broad phase happens to
    // walk its contents.
    Found.Sort([](const auto& A, const auto& B) { return A.first < B.first; });
    for (const auto& [Order, Primitive] : Found)
    {
        // Found keeps only the order and the pointer, so the response is asked for again to tell
        // blocking entries from overlapping ones.
        const ECollisionResponse Response =
            Primitive->GetQueryResponse(Channel, ResponseParams.CollisionResponse);
        FOverlapResult& Result = (*OutOverlaps)[OutOverlaps->AddDefaulted()];
        Result.Actor = Primitive->GetOwner();
        Result.Component = Primitive;
        Result.bBlockingHit = Response == ECR_Block;
    }
    return bBlocking;
}
} // namespace

// Checked after the bounds, as it reads the owner.
bool FWorldCollision::IsFilteredOut(const UPrimitiveComponent* Primitive, const FCollisionQueryParams& Params,
                                    const UPrimitiveComponent* MovingComponent)
{
    // A primitive may have no owner. Then only the moving component itself or the ignored
    // components can leave it out.
    const AActor* Owner = Primitive->GetOwner();
    if (Owner && !Owner->GetActorEnableCollision())
        return true;
    // The null check on Owner matters: without it, two primitives that both lack an owner would
    // compare equal and count as parts of the same actor.
    if (MovingComponent && (Primitive == MovingComponent || (Owner && Owner == MovingComponent->GetOwner())))
        return true;
    if (!Params.IgnoredComponents.IsEmpty() && Params.IsIgnored(Primitive))
        return true;
    return Owner && !Params.IgnoredActors.IsEmpty() && Params.IsIgnored(Owner);
}

// Tests stop at the first problem, so one bad query logs one warning. Callers must give up on
// false. Line traces omit Rot, whose identity default passes the last test.
bool FWorldCollision::CheckQueryInputs(const TCHAR* Query, const FVector& Start, const FVector& End,
                                       ECollisionChannel Channel, const FQuat& Rot)
{
    if (Start.ContainsNaN() || End.ContainsNaN())
    {
        UE_LOG(LogEngine, Warning,
               TEXT("%s: the start (%s) or end (%s) is not a finite location; nothing is hit"), Query,
               *Start.ToString(), *End.ToString());
        return false;
    }
    // ECC_MAX itself is refused as well, as it marks the end of the channels.
    if (Channel >= ECC_MAX)
    {
        UE_LOG(LogEngine, Warning, TEXT("%s: %d is not a collision channel; nothing is hit"), Query,
               static_cast<int32>(Channel));
        return false;
    }
    if (Rot.ContainsNaN())
    {
        UE_LOG(LogEngine, Warning, TEXT("%s: the rotation (%s) is not finite; nothing is hit"), Query,
               *Rot.ToString());
        return false;
    }
    return true;
}

// Hit.Time is the fraction of the way from Start to End. For a sweep from X 0 to X 200 with a time
// of 0.25, Distance is 50 and Location.X is 50.
void FWorldCollision::FillHit(FHitResult& OutHit, const UPrimitiveComponent* Component, const FBodyHit& Hit,
                              const FVector& Start, const FVector& End, bool bLine, bool bBlocking)
{
    const FVector Delta = End - Start;
    // Assigning a fresh result first clears whatever an earlier query left in OutHit.
    OutHit = FHitResult(Hit.Time);
    OutHit.bBlockingHit = bBlocking;
    OutHit.bStartPenetrating = Hit.bStartPenetrating;
    OutHit.Distance = Delta.Size() * Hit.Time;
    // For a line the location is the point touched. For a shape it is where the shape's own
    // position stands at contact, which differs from ImpactPoint by the reach of the shape.
    OutHit.Location = bLine ? Hit.ImpactPoint : Start + Delta * Hit.Time;
    OutHit.ImpactPoint = Hit.ImpactPoint;
    OutHit.Normal = Hit.Normal;
    OutHit.ImpactNormal = Hit.Normal;
    OutHit.TraceStart = Start;
    OutHit.TraceEnd = End;
    OutHit.PenetrationDepth = Hit.PenetrationDepth;
    OutHit.Actor = Component->GetOwner();
    OutHit.Component = Component;
}

bool FWorldCollision::LineTraceSingle(const UWorld& World, FHitResult& OutHit, const FVector& Start,
                                      const FVector& End, ECollisionChannel Channel,
                                      const FCollisionQueryParams& Params,
                                      const FCollisionResponseParams& ResponseParams, bool bAnyHit)
{
    // The result is set to a full-length miss before the inputs are checked, so a caller that
    // reads OutHit after a false return finds no stale hit.
    OutHit = FHitResult(1.f);
    OutHit.TraceStart = Start;
    OutHit.TraceEnd = End;
    if (!CheckQueryInputs(TEXT("LineTrace"), Start, End, Channel))
        return false;

    const FVector Delta = End - Start;
    // A trace of no length hits nothing, even from inside a blocking shape.
    if (Delta.IsZero())
        return false;
    // Computed once for the whole walk, since the bounds test of each candidate needs it.
    const FVector InvDelta = FCollisionGeometry::SafeInverse(Delta);
    const UPrimitiveComponent* Best = nullptr;
    uint64 BestOrder = 0;
    FBodyHit BestHit;
    // This is both the time of the best hit and the limit handed back to the walk, which starts as
    // the whole segment and shrinks with each closer hit.
    float BestTime = 1.f;
    // Walked nearest first; of hits at the same time the one registered first wins, as in a scan of the
    // primitives in order.
    World.GetBroadPhase().TraceSegment(
        Start, Delta,
        [&](const UPrimitiveComponent* Primitive, uint64 Order) -> float
        {
            // A rejected primitive returns BestTime unchanged, so the walk goes on with the same
            // limit.
            if (!Primitive->IsQueryable() ||
                Primitive->GetQueryResponse(Channel, ResponseParams.CollisionResponse) != ECR_Block)
                return BestTime;
            if (!FCollisionGeometry::SegmentHitsBounds(
                    Start, InvDelta, BestTime, Primitive->GetBoundsOrigin(), Primitive->GetBoundsExtent()))
                return BestTime;
            if (FWorldCollision::IsFilteredOut(Primitive, Params, nullptr))
                return BestTime;
            FBodyHit Hit;
            if (!FCollisionGeometry::Raycast(Primitive->GetWorldBody(), Start, Delta, Hit))
                return BestTime;
            // While Best is null any hit is taken, even one at time 1. After that, with a best of
            // 0.4 and order 7, a hit at 0.4 with order 3 replaces it and one with order 9 does
            // not.
            if (Best && (Hit.Time > BestTime || (Hit.Time == BestTime && Order > BestOrder)))
                return BestTime;
            Best = Primitive;
            BestOrder = Order;
            BestHit = Hit;
            BestTime = Hit.Time;
            // A limit below 0 leaves no part of the segment to walk, which ends an any-hit query
            // at its first hit.
            return bAnyHit ? -1.f : BestTime;
        });
    if (!Best)
        return false;
    FillHit(OutHit, Best, BestHit, Start, End, true, true);
    return true;
}

bool FWorldCollision::SweepSingle(const UWorld& World, FHitResult& OutHit, const FVector& Start,
                                  const FVector& End, const FQuat& Rot, ECollisionChannel Channel,
                                  const FCollisionShape& Shape, const FCollisionQueryParams& Params,
                                  const FCollisionResponseParams& ResponseParams, bool bAnyHit,
                                  const UPrimitiveComponent* MovingComponent)
{
    // A line with a moving component stays in the sweep below, because the line trace has no way
    // to leave out that component and its owner's other components.
    if (Shape.IsLine() && !MovingComponent)
        return LineTraceSingle(World, OutHit, Start, End, Channel, Params, ResponseParams, bAnyHit);
    OutHit = FHitResult(1.f);
    OutHit.TraceStart = Start;
    OutHit.TraceEnd = End;
    if (!CheckQueryInputs(TEXT("Sweep"), Start, End, Channel, Rot))
        return false;

    // The body is placed at Start and stays there; the movement is passed to the geometry
    // separately as Delta.
    const FCollisionBody Moving = FCollisionBody::Make(Shape, Start, Rot.GetNormalized());
    // Added to a primitive's half size, this turns the sweep into a segment against a grown box:
    // half sizes 5 and 20 on an axis are tested as 25.
    const FVector QueryExtent = Moving.GetBoundsExtent();
    const FVector Delta = End - Start;
    const FVector InvDelta = FCollisionGeometry::SafeInverse(Delta);
    // For a move of no length this is the zero vector, so the test below for moving out of a shape
    // is never met and a shape that starts inside a blocker is still hit.
    const FVector Direction = Delta.GetSafeNormal();
    const UPrimitiveComponent* Best = nullptr;
    uint64 BestOrder = 0;
    FBodyHit BestHit;
    float BestTime = 1.f;
    // The primitives near the swept box come in no particular order. Their bounds are tested up to a
    // little past the best hit so far: the contact found may stop a hair short of where the bounds meet,
    // and one that ties with it must still be seen, as a scan in order would see it.
    const float Length = Delta.Size();
    // One world unit as a fraction of the move: over a length of 200 it is 0.005, so a best hit at
    // 0.5 keeps bounds in play up to 0.505. The fallback of 1 avoids dividing by zero and leaves
    // the limit at the whole move.
    const float TieSlack = Length > 0.f ? 1.f / Length : 1.f;
    float Limit = 1.f;
    const FVector Low(FMath::Min(Start.X, End.X), FMath::Min(Start.Y, End.Y), FMath::Min(Start.Z, End.Z));
    const FVector High(FMath::Max(Start.X, End.X), FMath::Max(Start.Y, End.Y), FMath::Max(Start.Z, End.Z));
    // This box encloses the shape along its whole path. Moving from X 10 to X -30 with a half size
    // of 5 gives -35 to 15.
    const FVector SweptLow = Low - QueryExtent, SweptHigh = High + QueryExtent;
    // The blocking candidates of an open proximity cache passed the filters when it gathered them.
    const FScopedProximityCache::FCandidate* Cached = nullptr;
    int32 NumCached = 0;
    // The ignore lists belong to this query alone and cached candidates skip IsFilteredOut below,
    // so a single entry in either list rules the cache out. When FindForSweep gives back null, the
    // broad phase is used instead.
    if (const FScopedProximityCache* Cache = World.GetProximityCache();
        Cache && Params.IgnoredActors.IsEmpty() && Params.IgnoredComponents.IsEmpty())
        Cached = Cache->FindForSweep(NumCached, MovingComponent, Channel, ResponseParams.CollisionResponse,
                                     SweptLow, SweptHigh);
    // Shared by the cached loop and the broad phase visit: true asks for the next candidate, false
    // ends the search. The bounds come in as arguments so that the cached loop can pass the ones
    // stored with its candidates.
    auto Consider =
        [&](const UPrimitiveComponent* Primitive, uint64 Order, const FVector& Origin, const FVector& Extent)
    {
        // A character's few short moves meet a few neighbours: the box the move sweeps tells them apart
        // as well as the segment would, for less. Longer queries walk many, and skip those past the
        // best hit so far.
        if (Cached ? FCollisionGeometry::BoundsApart(Origin, Extent, SweptLow, SweptHigh)
                   : !FCollisionGeometry::SegmentHitsBounds(Start, InvDelta, Limit, Origin,
                                                            Extent + QueryExtent))
            return true;
        if (!Cached && (!Primitive->IsQueryable() ||
                        Primitive->GetQueryResponse(Channel, ResponseParams.CollisionResponse) != ECR_Block ||
                        FWorldCollision::IsFilteredOut(Primitive, Params, MovingComponent)))
            return true;
        // From here on cached and visited candidates are treated alike, so both paths settle ties
        // by the same rules.
        FBodyHit Hit;
        if (!FCollisionGeometry::Sweep(Moving, Delta, Primitive->GetWorldBody(), Hit))
            return true;
        // A move out of a shape it started in (or touches) is let through, so nothing gets stuck in
        // walls.
        if (MovingComponent && Hit.Time == 0.f && (Hit.Normal | Direction) > 0.f)
            return true;
        // The earliest wins; of several it starts inside, the deepest; then the first registered.
        const bool bBetter = !Best || Hit.Time < BestTime ||
                             (Hit.Time == BestTime &&
                              (Hit.PenetrationDepth > BestHit.PenetrationDepth ||
                               (Hit.PenetrationDepth == BestHit.PenetrationDepth && Order < BestOrder)));
        // Of two hits at time 0 with depths 2 and 5, the one with 5 is kept whichever came first.
        // Because equal depths fall back to the lower order, the winner does not depend on the
        // order of the visit.
        if (!bBetter)
            return true;
        Best = Primitive;
        BestOrder = Order;
        BestHit = Hit;
        BestTime = Hit.Time;
        // Capped at the end of the move: 0.998 plus a slack of 0.005 would otherwise reach past
        // End.
        Limit = FMath::Min(1.f, BestTime + TieSlack);
        return !bAnyHit;
    };
    if (Cached)
    {
        // The stored bBlocks stands in for the response test that Consider leaves out for cached
        // candidates.
        for (int32 Index = 0; Index < NumCached; ++Index)
            if (const FScopedProximityCache::FCandidate& Candidate = Cached[Index];
                Candidate.bBlocks &&
                !Consider(Candidate.Primitive, Candidate.Order, Candidate.Origin, Candidate.Extent))
                break;
    }
    else
        World.GetBroadPhase().VisitBox(SweptLow, SweptHigh, Consider);
    if (!Best)
        return false;
    // Passing false for bLine makes Location the position of the shape at contact.
    FillHit(OutHit, Best, BestHit, Start, End, false, true);
    return true;
}

// ---- UWorld ----

void UWorld::NoteCollisionChange(const UPrimitiveComponent* Primitive)
{
    // Without an open cache every change counts. With one, a change it recognises as its own
    // leaves the revision alone, so the number moves only for changes from elsewhere.
    if (!ProximityCache || !ProximityCache->IsOwnChange(Primitive))
        ++CollisionRevision;
}

void UWorld::RegisterPrimitive(UPrimitiveComponent* Primitive)
{
    NoteCollisionChange(Primitive);
    BroadPhase.Add(Primitive);
}

void UWorld::UnregisterPrimitive(UPrimitiveComponent* Primitive)
{
    if (!Primitive)
        return;
    NoteCollisionChange(Primitive);
    // The list is searched only when the primitive carries a mark, or cannot carry one because it
    // is not registered. This runs before the removal, while the mark can still be read.
    if (!BroadPhase.Contains(Primitive) || BroadPhase.IsOverlapsDirty(Primitive))
        DirtyOverlaps.Remove(TWeakObjectPtr<UPrimitiveComponent>(Primitive));
    BroadPhase.Remove(Primitive);
}

void UWorld::UpdatePrimitiveBounds(UPrimitiveComponent* Primitive)
{
    // Changed bounds go through the same counter as a primitive that is added or removed, since
    // they too can alter what a query finds.
    NoteCollisionChange(Primitive);
    BroadPhase.Update(Primitive);
}

bool UWorld::LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                      ECollisionChannel TraceChannel, const FCollisionQueryParams& Params,
                                      const FCollisionResponseParams& ResponseParam) const
{
    return FWorldCollision::LineTraceSingle(*this, OutHit, Start, End, TraceChannel, Params, ResponseParam,
                                            false);
}

bool UWorld::LineTraceTestByChannel(const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
                                    const FCollisionQueryParams& Params,
                                    const FCollisionResponseParams& ResponseParam) const
{
    FHitResult Hit;
    // The hit is thrown away, so the search may stop at whichever blocker it meets first.
    return FWorldCollision::LineTraceSingle(*this, Hit, Start, End, TraceChannel, Params, ResponseParam,
                                            true);
}

// The return value speaks only for the blocking hit: OutHits can hold overlaps while the result is
// false. At most one blocking hit is listed, the nearest.
bool UWorld::LineTraceMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                                     ECollisionChannel TraceChannel, const FCollisionQueryParams& Params,
                                     const FCollisionResponseParams& ResponseParam) const
{
    OutHits.Reset();
    FHitResult Block;
    const bool bBlock = FWorldCollision::LineTraceSingle(*this, Block, Start, End, TraceChannel, Params,
                                                         ResponseParam, false);
    // The single trace has already logged a warning for bad inputs. They are tested again here,
    // silently, because its false return does not tell them from a plain miss.
    if (Start.ContainsNaN() || End.ContainsNaN() || TraceChannel >= ECC_MAX)
        return false;

    // The overlap-response shapes up to the block, nearest first.
    const float Limit = bBlock ? Block.Time : 1.f;
    const FVector Delta = End - Start;
    const FVector InvDelta = FCollisionGeometry::SafeInverse(Delta);
    // Every primitive along the segment up to the block, then in the world's order, so that hits at the
    // same time keep that order through the stable sort.
    TArray<const UPrimitiveComponent*> Candidates;
    // Runs parallel to Candidates: the same index names the same primitive in both arrays.
    TArray<uint64> Orders;
    BroadPhase.TraceSegment(Start, Delta,
                            [&](const UPrimitiveComponent* Primitive, uint64 Order) -> float
                            {
                                Candidates.Add(Primitive);
                                Orders.Add(Order);
                                // The limit stays fixed, unlike in the single trace, because every
                                // overlap up to the block is wanted and not just the nearest.
                                return Limit;
                            });
    TArray<int32> ByOrder;
    for (int32 Index = 0; Index < Candidates.Num(); ++Index)
        ByOrder.Add(Index);
    // Indices are sorted instead of the arrays, which keeps the two paired. Orders of 9, 4 and 6
    // give the indices 1, 2, 0.
    ByOrder.Sort([&](int32 A, int32 B) { return Orders[A] < Orders[B]; });
    for (const int32 Index : ByOrder)
    {
        const UPrimitiveComponent* Primitive = Candidates[Index];
        // Blocking primitives are passed over here, as the one that matters is already in Block
        // and is added at the end.
        if (!Primitive->IsQueryable() ||
            Primitive->GetQueryResponse(TraceChannel, ResponseParam.CollisionResponse) != ECR_Overlap)
            continue;
        if (!FCollisionGeometry::SegmentHitsBounds(Start, InvDelta, Limit, Primitive->GetBoundsOrigin(),
                                                   Primitive->GetBoundsExtent()))
            continue;
        if (FWorldCollision::IsFilteredOut(Primitive, Params, nullptr))
            continue;
        FBodyHit Hit;
        // An overlap at the very time of the block is kept and one beyond it is dropped: with a
        // limit of 0.6, a hit at 0.6 stays and one at 0.61 goes.
        if (!FCollisionGeometry::Raycast(Primitive->GetWorldBody(), Start, Delta, Hit) || Hit.Time > Limit)
            continue;
        FWorldCollision::FillHit(OutHits[OutHits.AddDefaulted()], Primitive, Hit, Start, End, true, false);
    }
    OutHits.StableSort([](const FHitResult& A, const FHitResult& B) { return A.Time < B.Time; });
    // Added after the sort, so the block is the last entry even when an overlap shares its time.
    if (bBlock)
        OutHits.Add(Block);
    return bBlock;
}

bool UWorld::SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                  const FQuat& Rot, ECollisionChannel TraceChannel,
                                  const FCollisionShape& Shape, const FCollisionQueryParams& Params,
                                  const FCollisionResponseParams& ResponseParam) const
{
    // No moving component is given, so a shape that starts inside a blocker is reported even if
    // the move leads out of it.
    return FWorldCollision::SweepSingle(*this, OutHit, Start, End, Rot, TraceChannel, Shape, Params,
                                        ResponseParam, false);
}

bool UWorld::SweepTestByChannel(const FVector& Start, const FVector& End, const FQuat& Rot,
                                ECollisionChannel TraceChannel, const FCollisionShape& Shape,
                                const FCollisionQueryParams& Params,
                                const FCollisionResponseParams& ResponseParam) const
{
    FHitResult Hit;
    return FWorldCollision::SweepSingle(*this, Hit, Start, End, Rot, TraceChannel, Shape, Params,
                                        ResponseParam, true);
}

// True means that at least one entry blocks, not merely that something was found, so a caller
// interested in plain overlaps must look at OutOverlaps.
bool UWorld::OverlapMultiByChannel(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot,
                                   ECollisionChannel TraceChannel, const FCollisionShape& Shape,
                                   const FCollisionQueryParams& Params,
                                   const FCollisionResponseParams& ResponseParam) const
{
    OutOverlaps.Reset();
    // The query has a single position, which is passed as both start and end to use the common
    // check.
    if (!FWorldCollision::CheckQueryInputs(TEXT("OverlapMultiByChannel"), Pos, Pos, TraceChannel, Rot))
        return false;
    return ScanOverlaps(*this, &OutOverlaps, Pos, Rot.GetNormalized(), TraceChannel, Shape, Params,
                        ResponseParam);
}

bool UWorld::OverlapBlockingTestByChannel(const FVector& Pos, const FQuat& Rot,
                                          ECollisionChannel TraceChannel, const FCollisionShape& Shape,
                                          const FCollisionQueryParams& Params,
                                          const FCollisionResponseParams& ResponseParam) const
{
    if (!FWorldCollision::CheckQueryInputs(TEXT("OverlapBlockingTestByChannel"), Pos, Pos, TraceChannel, Rot))
        return false;
    // The null list selects the quick form of the scan, which skips overlap responses and ends at
    // the first blocker.
    return ScanOverlaps(*this, nullptr, Pos, Rot.GetNormalized(), TraceChannel, Shape, Params, ResponseParam);
}

void UWorld::MarkOverlapsDirty(UPrimitiveComponent* Primitive)
{
    if (!Primitive)
        return;
    // Its collision settings changed.
    NoteCollisionChange(Primitive);
    // A registered primitive carries its mark, so a long list is not searched for it.
    if (!BroadPhase.Contains(Primitive))
        DirtyOverlaps.AddUnique(TWeakObjectPtr<UPrimitiveComponent>(Primitive));
    else if (!BroadPhase.IsOverlapsDirty(Primitive))
    {
        // The mark and the list entry are set together; the mark is what makes a repeated call
        // before the next update add nothing.
        BroadPhase.SetOverlapsDirty(Primitive, true);
        DirtyOverlaps.Add(TWeakObjectPtr<UPrimitiveComponent>(Primitive));
    }
}

void UWorld::UpdateDirtyOverlaps()
{
    // Listeners may change settings again; a few rounds settle that, the rest waits for the next frame.
    for (int32 Round = 0; Round < 4 && !DirtyOverlaps.IsEmpty(); ++Round)
    {
        // The batch is a copy because UpdateOverlaps may lead back to MarkOverlapsDirty, which
        // would otherwise grow the list being walked. Entries added meanwhile belong to the next
        // round.
        const TArray<TWeakObjectPtr<UPrimitiveComponent>> Batch = DirtyOverlaps;
        DirtyOverlaps.Reset();
        // Marks are cleared for the whole batch before any update runs. If one were still set when
        // a listener marks its primitive again, MarkOverlapsDirty would add no entry, and clearing
        // it afterwards would lose that change.
        for (const TWeakObjectPtr<UPrimitiveComponent>& Weak : Batch)
            BroadPhase.SetOverlapsDirty(Weak.Get(), false);
        // Each weak pointer is resolved only when its turn comes, so a primitive that is gone by
        // then, perhaps through an earlier update in the same batch, is skipped.
        for (const TWeakObjectPtr<UPrimitiveComponent>& Weak : Batch)
            if (UPrimitiveComponent* Primitive = Weak.Get())
                Primitive->UpdateOverlaps();
    }
}
