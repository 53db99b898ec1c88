#pragma once

#include "Array.h"
#include "CollisionShapes.h"
#include "Vector.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

class UPrimitiveComponent;

// The world's broad phase: a uniform grid of cubic cells over the primitives' world bounds, so that overlap
// updates, overlap queries, traces and sweeps test only the primitives near them rather than every one.
// Primitives are kept in the cells their bounds (slightly padded, so float rounding at a cell edge never
// hides one) overlap; those too large for the grid, or with bounds that are not finite, are kept apart and
// offered to every query. Each primitive also keeps the order in which it was added, which queries use to
// give results and settle ties exactly as a scan over the primitives in that order would.
class FWorldBroadPhase
{
public:
    // 8 m: a few of the engine's usual shapes per cell, and a level's floors and walls over a handful.
    static constexpr float CellSize = 800.f;
    // Cells are centred on the origin's planes, so that the many shapes a level lays out at 0 (floors at
    // height 0) do not sit on a cell boundary and take twice the cells.
    static constexpr float CellOffset = CellSize * 0.5f;
    // How far past its bounds a primitive is kept in cells, in world units (more far from the origin).
    static constexpr float CellPad = 1.f;
    // Bounds and segments reaching further from the origin than this are not put in cells.
    static constexpr float MaxCoordinate = CellSize * float(1 << 19);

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

    // Every primitive whose bounds may overlap the box from Min to Max (a superset: callers test the bounds),
    // each once, in the order they were added.
    void GatherBox(const FVector& Min, const FVector& Max, TArray<UPrimitiveComponent*>& Out) const;

    // Walks the cells the segment Start + t * Delta (t from 0 to 1) passes, nearest first, calling
    // Visit(Primitive, Order) once for each primitive whose bounds the segment meets before the limit, where
    // Order is the place it was added in. Visit returns the limit (in t) from then on: the time of the best
    // hit so far, or a negative number to stop at once.
    template <typename F> void TraceSegment(const FVector& Start, const FVector& Delta, F&& Visit) const;

private:
    struct FCellBox
    {
        int32 Min[3];
        int32 Max[3];
        bool operator==(const FCellBox& Other) const = default;
    };
    struct FEntry
    {
        UPrimitiveComponent* Primitive = nullptr;
        // A copy of the bounds, beside the rest, so a walk tests them without reaching into the primitive.
        FVector Origin = FVector::ZeroVector;
        FVector Extent = FVector::ZeroVector;
        uint64 Order = 0;
        FCellBox Cells{};
        bool bOversized = false;
        bool bOverlapsDirty = false;
        int32 OversizedSlot = -1;
        mutable uint32 Stamp = 0;
    };
    struct FSlot
    {
        uint64 Key;
        int32 Cell;
    };

    // The cells a box takes, padded; false when they are more than MaxPerAxis on an axis or the box is not
    // usable (not finite, or beyond MaxCoordinate).
    static bool CellsOf(const FVector& Origin, const FVector& Extent, int32 MaxPerAxis, FCellBox& Out);
    static float PadFor(float Magnitude);
    static uint64 KeyOf(int32 X, int32 Y, int32 Z);
    int32 FindCell(uint64 Key) const;
    int32 FindOrAddCell(uint64 Key);
    void Grow();
    void Insert(int32 EntryId);
    void Erase(int32 EntryId);
    int32 EntryOf(const UPrimitiveComponent* Primitive) const;
    // A new query: entries seen in it are stamped, so each is offered once.
    uint32 NextStamp() const;
    void SortByOrder(TArray<UPrimitiveComponent*>& Primitives, std::vector<int32>& Ids) const;
    template <typename F> void VisitAll(F&& Visit) const;

    std::vector<FEntry> Entries;
    std::vector<int32> FreeEntries;
    std::vector<int32> Oversized;
    // Open addressing from a cell's key to its list of entries; cells are never removed.
    std::vector<FSlot> Slots;
    std::vector<std::vector<int32>> Cells;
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

template <typename F>
void FWorldBroadPhase::TraceSegment(const FVector& Start, const FVector& Delta, F&& Visit) const
{
    const double Begin[3] = {Start.X, Start.Y, Start.Z};
    const double Step[3] = {Delta.X, Delta.Y, Delta.Z};
    // Segments reaching past the grid's range (or not finite) are not walked.
    constexpr double Reach = MaxCoordinate;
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
    for (const int32 Id : Oversized)
        if (!Offer(Entries[static_cast<size_t>(Id)]))
            return;

    // Amanatides and Woo's walk: from cell to cell, always across the nearest boundary.
    int32 Cell[3], Direction[3];
    double NextCrossing[3], CrossingStep[3];
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        const double Position = (Begin[Axis] + CellOffset) / CellSize;
        Cell[Axis] = static_cast<int32>(std::floor(Position));
        if (Step[Axis] > 0.0)
        {
            Direction[Axis] = 1;
            CrossingStep[Axis] = CellSize / Step[Axis];
            NextCrossing[Axis] = (static_cast<double>(Cell[Axis] + 1) - Position) * CrossingStep[Axis];
        }
        else if (Step[Axis] < 0.0)
        {
            Direction[Axis] = -1;
            CrossingStep[Axis] = -CellSize / Step[Axis];
            NextCrossing[Axis] = (Position - static_cast<double>(Cell[Axis])) * CrossingStep[Axis];
        }
        else
        {
            Direction[Axis] = 0;
            CrossingStep[Axis] = 0.0;
            NextCrossing[Axis] = std::numeric_limits<double>::infinity();
        }
    }
    // Cells a little past the best hit are still walked: the primitives are padded into their cells, and
    // a tie at a cell edge must be seen from both sides.
    const double Length = std::sqrt(Step[0] * Step[0] + Step[1] * Step[1] + Step[2] * Step[2]);
    double Magnitude = 0.0;
    for (int32 Axis = 0; Axis < 3; ++Axis)
        Magnitude = std::max({Magnitude, std::abs(Begin[Axis]), std::abs(Begin[Axis] + Step[Axis])});
    const double Slack = Length > 0.0 ? 2.0 * PadFor(static_cast<float>(Magnitude)) / Length : 0.0;
    for (;;)
    {
        if (const int32 Found = FindCell(KeyOf(Cell[0], Cell[1], Cell[2])); Found >= 0)
            for (const int32 Id : Cells[static_cast<size_t>(Found)])
                if (!Offer(Entries[static_cast<size_t>(Id)]))
                    return;
        const int32 Axis = NextCrossing[0] < NextCrossing[1] ? (NextCrossing[0] < NextCrossing[2] ? 0 : 2)
                                                             : (NextCrossing[1] < NextCrossing[2] ? 1 : 2);
        if (NextCrossing[Axis] > Limit + Slack || NextCrossing[Axis] > 1.0 + Slack)
            return;
        Cell[Axis] += Direction[Axis];
        NextCrossing[Axis] += CrossingStep[Axis];
    }
}
