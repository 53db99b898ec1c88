#pragma once

#include "Array.h"
#include "BroadPhaseGrid.h"
#include "CollisionShapes.h"
#include "Vector.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class UPrimitiveComponent;

// The world's broad phase, so that overlap updates, overlap queries, traces and sweeps test only the
// primitives near them rather than every one. Two grids of cells over the primitives' world bounds: small
// primitives (characters, props) in fine cells, so that a crowd does not make every query near it look at
// all of it, and larger ones (floors, walls) in coarse cells, where they take few cells.
// Primitives are kept in the cells their bounds (slightly padded, so float rounding at a cell edge never
// hides one) overlap; those too large for the coarse grid, or with bounds that are not finite, are kept
// apart and offered to every query. Small primitives are kept in the coarse cells too, for the walk of
// traces. Each primitive also keeps the order in which it was added, which queries use to give results
// and settle ties exactly as a scan over the primitives in that order would.
class FWorldBroadPhase
{
public:
    // 1.28 m wide and 5.12 m tall: a character or a crate takes one to four columns of cells, seldom two
    // cells high, and a crowd of them a few characters per cell.
    static constexpr float FineCellWidth = 128.f;
    static constexpr float FineCellHeight = 512.f;
    // 8 m cubes: a few of the engine's usual shapes per cell, and a level's floors and walls over a handful.
    static constexpr float CoarseCellSize = 800.f;
    // How far past its bounds a primitive is kept in cells, in world units (more far from the origin).
    static constexpr float CellPad = 1.f;

    FWorldBroadPhase();

    // Registration and moves; Update after the primitive's bounds changed (a no-op if its cells did not).
    void Add(UPrimitiveComponent* Primitive);
    void Remove(UPrimitiveComponent* Primitive);
    void Update(UPrimitiveComponent* Primitive);
    void Clear();
    bool Contains(const UPrimitiveComponent* Primitive) const;
    int32 Num() const { return NumLive; }
    // The primitives in the order they were added.
    const TArray<UPrimitiveComponent*>& GetPrimitives() const;

    // Primitives in the overlap step's to-do list (see UWorld::MarkOverlapsDirty): false when the primitive
    // is not in the broad phase.
    bool SetOverlapsDirty(const UPrimitiveComponent* Primitive, bool bDirty);
    bool IsOverlapsDirty(const UPrimitiveComponent* Primitive) const;

    // Calls Visit(Primitive, Order) once for each primitive whose bounds overlap the box from Min to Max
    // (and maybe some just beside it: callers test the bounds), in no particular order, until it returns
    // false; Order is the place the primitive was added in. A visitor that also takes the bounds
    // (Origin, Extent) is given the copy kept here, which is the primitive's. Visit must not query the
    // broad phase.
    template <typename F> void VisitBox(const FVector& Min, const FVector& Max, F&& Visit) const;

    // Walks the cells the segment Start + t * Delta (t from 0 to 1) passes, nearest first, calling
    // Visit(Primitive, Order) once for each primitive whose bounds the segment meets before the limit, where
    // Order is the place it was added in. Visit returns the limit (in t) from then on: the time of the best
    // hit so far, or a negative number to stop at once. Visit must not query the broad phase.
    template <typename F> void TraceSegment(const FVector& Start, const FVector& Delta, F&& Visit) const;

private:
    using FCellBox = FBroadPhaseGrid::FCellBox;
    enum ELevel : uint8
    {
        Fine,
        Coarse,
        Oversized,
        NumLevels
    };
    struct FPlacement
    {
        ELevel Level = Oversized;
        FCellBox FineCells;
        FCellBox CoarseCells;
        bool operator==(const FPlacement& Other) const = default;
    };
    // What the walks read, kept small so that many fit in the cache.
    struct FEntry
    {
        UPrimitiveComponent* Primitive = nullptr;
        uint64 Order = 0;
        // A copy of the bounds, so a walk tests them without reaching into the primitive.
        FVector Origin = FVector::ZeroVector;
        FVector Extent = FVector::ZeroVector;
        mutable uint32 Stamp = 0;
    };
    // The rest, beside it.
    struct FEntryState
    {
        FPlacement Place;
        // Where it is in its level's list of members.
        int32 MemberSlot = -1;
        bool bOverlapsDirty = false;
        // Where the padded bounds' low and high corners can go and keep these cells (oversized entries
        // have none): a move that stays inside is not placed again (a character's step seldom leaves its
        // cells).
        FVector KeepExtent = FVector::ZeroVector;
        FVector LowMin = FVector::ZeroVector, LowMax = FVector::ZeroVector;
        FVector HighMin = FVector::ZeroVector, HighMax = FVector::ZeroVector;
    };

    // The box a walk tests entries against, as it is laid out for the test.
    struct FTestBox
    {
#if defined(__SSE2__)
        __m128 Lo, Hi;
        FTestBox(const FVector& InLo, const FVector& InHi)
            : Lo(_mm_setr_ps(InLo.X, InLo.Y, InLo.Z, 0.f)), Hi(_mm_setr_ps(InHi.X, InHi.Y, InHi.Z, 0.f))
        {
        }
#else
        FVector Lo, Hi;
        FTestBox(const FVector& InLo, const FVector& InHi) : Lo(InLo), Hi(InHi) {}
#endif
    };
    // Whether the entry's bounds lie outside the box; tested on most entries a walk meets, so kept small
    // enough to inline, and all three axes at once where the processor can.
    static bool IsApart(const FEntry& Entry, const FTestBox& Box)
    {
#if defined(__SSE2__)
        // Four lanes read from each (the one past Z is the next field, and left out of the answer).
        static_assert(offsetof(FEntry, Extent) == offsetof(FEntry, Origin) + sizeof(FVector));
        static_assert(offsetof(FEntry, Stamp) == offsetof(FEntry, Extent) + sizeof(FVector));
        const __m128 Origin = _mm_loadu_ps(&Entry.Origin.X);
        const __m128 Extent = _mm_loadu_ps(&Entry.Extent.X);
        const __m128 Apart = _mm_or_ps(_mm_cmpgt_ps(_mm_sub_ps(Origin, Extent), Box.Hi),
                                       _mm_cmplt_ps(_mm_add_ps(Origin, Extent), Box.Lo));
        return (_mm_movemask_ps(Apart) & 0x7) != 0;
#else
        return FCollisionGeometry::BoundsApart(Entry.Origin, Entry.Extent, Box.Lo, Box.Hi);
#endif
    }
    // What looking up a cell costs, in tests of entries: a query over more cells than a level has entries
    // over this tests them all instead.
    static constexpr int64 CellCost = 4;
    static float PadFor(float Magnitude);
    // Which grid the bounds go to, and their cells there.
    FPlacement PlacementOf(const FVector& Origin, const FVector& Extent) const;
    void Insert(int32 EntryId);
    void SetKeepRegion(FEntryState& State, const FVector& Extent) const;
    bool KeepsCells(const FEntryState& State, const FVector& Origin, const FVector& Extent) const;
    void Erase(int32 EntryId);
    int32 EntryOf(const UPrimitiveComponent* Primitive) const;
    // A new query: entries seen in it are stamped, so each is offered once.
    uint32 NextStamp() const;
    void SortByOrder(TArray<UPrimitiveComponent*>& Primitives, std::vector<int32>& Ids) const;
    template <typename F> void VisitAll(F&& Visit) const;

    std::vector<FEntry> Entries;
    std::vector<FEntryState> States;
    std::vector<int32> FreeEntries;
    // Every entry of each level, unordered: a level's whole list costs less to test than a query over more
    // of its cells than it has members.
    std::vector<int32> Members[NumLevels];
    FBroadPhaseGrid FineGrid;
    FBroadPhaseGrid CoarseGrid;
    uint64 NextOrder = 1;
    int32 NumLive = 0;
    mutable uint32 Stamp = 0;
    mutable std::vector<int32> Scratch;
    mutable TArray<UPrimitiveComponent*> Ordered;
    mutable bool bOrderedValid = true;
};

template <typename F> void FWorldBroadPhase::VisitAll(F&& Visit) const
{
    // In order, as the walk would have no better order to give; the visitor tests the bounds itself.
    for (UPrimitiveComponent* Primitive : GetPrimitives())
    {
        const FEntry& Entry = Entries[static_cast<size_t>(EntryOf(Primitive))];
        if (Visit(Primitive, Entry.Order) < 0.f)
            return;
    }
}

template <typename F> void FWorldBroadPhase::VisitBox(const FVector& Min, const FVector& Max, F&& Visit) const
{
    const uint32 Query = NextStamp();
    auto Offer = [&](const FEntry& Entry)
    {
        if (Entry.Stamp == Query)
            return true;
        Entry.Stamp = Query;
        if constexpr (std::is_invocable_v<F, UPrimitiveComponent*, uint64, const FVector&, const FVector&>)
            return Visit(Entry.Primitive, Entry.Order, Entry.Origin, Entry.Extent);
        else
            return Visit(Entry.Primitive, Entry.Order);
    };
    if (Min.ContainsNaN() || Max.ContainsNaN())
    {
        // No box to test against: every primitive.
        for (const FEntry& Entry : Entries)
            if (Entry.Primitive && !Offer(Entry))
                return;
        return;
    }
    const float Magnitude = std::max({Min.GetAbsMax(), Max.GetAbsMax()});
    const float Pad = PadFor(Magnitude);
    const FTestBox TestBox(Min - FVector(Pad), Max + FVector(Pad));
    // Bounds not finite are kept apart and offered as they are; the rest are tested first (IsApart), on the
    // copy beside the entry, to spare the callers the primitives far from the box.
    for (const int32 Id : Members[Oversized])
        if (!Offer(Entries[static_cast<size_t>(Id)]))
            return;
    // The coarse cells hold the large primitives first, then the small ones kept in fine cells as well.
    const struct
    {
        const FBroadPhaseGrid& Grid;
        ELevel Level;
        bool bFirstOnly;
    } Levels[] = {{FineGrid, Fine, false}, {CoarseGrid, Coarse, true}};
    for (const auto& Level : Levels)
    {
        const std::vector<int32>& All = Members[Level.Level];
        if (All.empty())
            continue;
        FCellBox Box;
        const int64 MaxCells = static_cast<int64>(All.size()) / CellCost;
        if (Level.Grid.CellsOf(Min, Max, Pad, MaxCells, Box) && Box.NumCells() <= MaxCells)
        {
            for (int32 X = Box.Min[0]; X <= Box.Max[0]; ++X)
                for (int32 Y = Box.Min[1]; Y <= Box.Max[1]; ++Y)
                    for (int32 Z = Box.Min[2]; Z <= Box.Max[2]; ++Z)
                        if (const FBroadPhaseGrid::FCell* Cell = Level.Grid.Find(X, Y, Z))
                        {
                            const size_t Count =
                                Level.bFirstOnly ? static_cast<size_t>(Cell->NumFirst) : Cell->Ids.size();
                            const int32* Ids = Cell->Ids.data();
                            for (size_t Index = 0; Index < Count; ++Index)
                            {
                                const FEntry& Entry = Entries[static_cast<size_t>(Ids[Index])];
                                if (!IsApart(Entry, TestBox) && !Offer(Entry))
                                    return;
                            }
                        }
        }
        else
            for (const int32 Id : All)
                if (const FEntry& Entry = Entries[static_cast<size_t>(Id)];
                    !IsApart(Entry, TestBox) && !Offer(Entry))
                    return;
    }
}

template <typename F>
void FWorldBroadPhase::TraceSegment(const FVector& Start, const FVector& Delta, F&& Visit) const
{
    const double Begin[3] = {Start.X, Start.Y, Start.Z};
    const double Step[3] = {Delta.X, Delta.Y, Delta.Z};
    // Segments reaching past the grid's range (or not finite) are not walked.
    const double Reach = CoarseGrid.GetMaxCoordinate();
    for (int32 Axis = 0; Axis < 3; ++Axis)
        if (!(std::abs(Begin[Axis]) < Reach && std::abs(Begin[Axis] + Step[Axis]) < Reach))
        {
            VisitAll(Visit);
            return;
        }

    const uint32 Query = NextStamp();
    const FVector InvDelta = FCollisionGeometry::SafeInverse(Delta);
    float Limit = 1.f;
    // Offers an entry not seen yet whose bounds the segment meets; false to stop.
    auto Offer = [&](const FEntry& Entry)
    {
        if (Entry.Stamp == Query)
            return true;
        // A limit only shrinks, so an entry missed now is missed for good.
        Entry.Stamp = Query;
        if (!FCollisionGeometry::SegmentHitsBounds(Start, InvDelta, Limit, Entry.Origin, Entry.Extent))
            return true;
        Limit = Visit(Entry.Primitive, Entry.Order);
        return Limit >= 0.f;
    };
    for (const int32 Id : Members[Oversized])
        if (!Offer(Entries[static_cast<size_t>(Id)]))
            return;

    // Cells a little past the best hit are still walked: the primitives are padded into their cells, and
    // a tie at a cell edge must be seen from both sides.
    const double Length = std::sqrt(Step[0] * Step[0] + Step[1] * Step[1] + Step[2] * Step[2]);
    double Magnitude = 0.0;
    for (int32 Axis = 0; Axis < 3; ++Axis)
        Magnitude = std::max({Magnitude, std::abs(Begin[Axis]), std::abs(Begin[Axis] + Step[Axis])});
    const double Slack = Length > 0.0 ? 2.0 * PadFor(static_cast<float>(Magnitude)) / Length : 0.0;
    CoarseGrid.WalkSegment(
        Begin, Step, Slack, [&] { return Limit; },
        [&](const FBroadPhaseGrid::FCell& Cell)
        {
            for (const int32 Id : Cell.Ids)
                if (!Offer(Entries[static_cast<size_t>(Id)]))
                    return false;
            return true;
        });
}
