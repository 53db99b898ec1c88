#pragma once

#include "CoreTypes.h"
#include "Vector.h"

#include <cmath>
#include <limits>
#include <vector>

// One level of the broad phase: a hashed grid of cells of one size (a box, which may be taller than it is
// wide), each holding a list of entry ids, those of one kind first (a grid may keep two kinds in a cell,
// for queries that want the first kind only and walks that want both). Cells
// are centred on the origin's planes, so that the many shapes a level lays out at 0 (floors at height 0) do
// not sit on a cell boundary and take twice the cells. Cells are never removed; an empty one costs a lookup.
class FBroadPhaseGrid
{
public:
    // Cell coordinates reach 2^19 cells from the origin on each axis; keys hold 21 bits of each.
    static constexpr int32 MaxCellIndex = 1 << 19;

    struct FCellBox
    {
        int32 Min[3] = {0, 0, 0};
        int32 Max[3] = {-1, -1, -1};
        bool operator==(const FCellBox& Other) const = default;
        int64 NumCells() const
        {
            return int64(Max[0] - Min[0] + 1) * (Max[1] - Min[1] + 1) * (Max[2] - Min[2] + 1);
        }
    };
    struct FCell
    {
        // The entries of the first kind, then the others; one list, so a walk through both is one loop.
        std::vector<int32> Ids;
        int32 NumFirst = 0;
    };

    explicit FBroadPhaseGrid(const FVector& InCellSize);

    const FVector& GetCellSize() const { return CellSize; }
    // Bounds and segments reaching further from the origin than this (on any axis) are not put in cells.
    float GetMaxCoordinate() const { return MaxCoordinate; }

    // The cells the box from Lo to Hi takes once padded by Pad; false when they are more than MaxPerAxis
    // on an axis or the box is not usable (not finite, inverted, or beyond the grid's reach).
    bool CellsOf(const FVector& Lo, const FVector& Hi, float Pad, int64 MaxPerAxis, FCellBox& Out) const
    {
        // Checked before any conversion: NaN, infinite or far-off bounds have no cells.
        if (!(FMath::Abs(Lo.X) < MaxCoordinate && FMath::Abs(Lo.Y) < MaxCoordinate &&
              FMath::Abs(Lo.Z) < MaxCoordinate && FMath::Abs(Hi.X) < MaxCoordinate &&
              FMath::Abs(Hi.Y) < MaxCoordinate && FMath::Abs(Hi.Z) < MaxCoordinate) ||
            Lo.X > Hi.X || Lo.Y > Hi.Y || Lo.Z > Hi.Z)
            return false;
        // Cells are centred on the origin's planes: cell I spans (I - 1/2) to (I + 1/2) cell sizes.
        auto Axis = [&](int32 Index, float Low, float High, float Inv)
        {
            Out.Min[Index] = FloorOf((Low - Pad) * Inv + 0.5f);
            Out.Max[Index] = FloorOf((High + Pad) * Inv + 0.5f);
            return int64(Out.Max[Index]) - Out.Min[Index] < MaxPerAxis;
        };
        return Axis(0, Lo.X, Hi.X, InvCellSize.X) && Axis(1, Lo.Y, Hi.Y, InvCellSize.Y) &&
               Axis(2, Lo.Z, Hi.Z, InvCellSize.Z);
    }

    void Insert(const FCellBox& Box, bool bFirst, int32 Id);
    void Erase(const FCellBox& Box, bool bFirst, int32 Id);
    void Clear();
    // The cell, or null when nothing was ever put there.
    const FCell* Find(int32 X, int32 Y, int32 Z) const;

    // Walks the cells the segment Begin + t * Step (t from 0 to 1, within the grid's reach) passes, nearest
    // first, calling VisitCell(Cell) for each that exists until it returns false. Cells starting more than
    // Slack past Limit() (the best hit so far, in t) are not walked.
    template <typename FLimit, typename FVisit>
    void WalkSegment(const double Begin[3], const double Step[3], double Slack, FLimit&& Limit,
                     FVisit&& VisitCell) const;

private:
    struct FSlot
    {
        uint64 Key;
        int32 Cell;
    };
    // For values well inside the range of int32, as cell coordinates are.
    static int32 FloorOf(float Value)
    {
        const int32 Truncated = static_cast<int32>(Value);
        return Truncated - (Value < static_cast<float>(Truncated) ? 1 : 0);
    }
    static uint64 KeyOf(int32 X, int32 Y, int32 Z);
    // A full mix (the finaliser of splitmix64): every bit of each coordinate reaches the low bits that
    // pick the slot, so rows of cells along one axis do not pile into one run of slots.
    static size_t HashOf(uint64 Key)
    {
        Key = (Key ^ (Key >> 30)) * 0xBF58476D1CE4E5B9ull;
        Key = (Key ^ (Key >> 27)) * 0x94D049BB133111EBull;
        return static_cast<size_t>(Key ^ (Key >> 31));
    }
    int32 FindIndex(uint64 Key) const;
    FCell& FindOrAdd(int32 X, int32 Y, int32 Z);
    void Grow();

    FVector CellSize;
    FVector InvCellSize;
    float MaxCoordinate;
    // Open addressing from a cell's key to its place in Cells.
    std::vector<FSlot> Slots;
    std::vector<FCell> Cells;
};

template <typename FLimit, typename FVisit>
void FBroadPhaseGrid::WalkSegment(const double Begin[3], const double Step[3], double Slack, FLimit&& Limit,
                                  FVisit&& VisitCell) const
{
    // Amanatides and Woo's walk: from cell to cell, always across the nearest boundary.
    int32 Cell[3], Direction[3];
    double NextCrossing[3], CrossingStep[3];
    const double Size[3] = {CellSize.X, CellSize.Y, CellSize.Z};
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        const double Position = (Begin[Axis] + Size[Axis] * 0.5) / Size[Axis];
        Cell[Axis] = static_cast<int32>(std::floor(Position));
        if (Step[Axis] > 0.0)
        {
            Direction[Axis] = 1;
            CrossingStep[Axis] = Size[Axis] / Step[Axis];
            NextCrossing[Axis] = (static_cast<double>(Cell[Axis] + 1) - Position) * CrossingStep[Axis];
        }
        else if (Step[Axis] < 0.0)
        {
            Direction[Axis] = -1;
            CrossingStep[Axis] = -Size[Axis] / Step[Axis];
            NextCrossing[Axis] = (Position - static_cast<double>(Cell[Axis])) * CrossingStep[Axis];
        }
        else
        {
            Direction[Axis] = 0;
            CrossingStep[Axis] = 0.0;
            NextCrossing[Axis] = std::numeric_limits<double>::infinity();
        }
    }
    for (;;)
    {
        if (const FCell* Found = Find(Cell[0], Cell[1], Cell[2]))
            if (!VisitCell(*Found))
                return;
        const int32 Axis = NextCrossing[0] < NextCrossing[1] ? (NextCrossing[0] < NextCrossing[2] ? 0 : 2)
                                                             : (NextCrossing[1] < NextCrossing[2] ? 1 : 2);
        const double Reach = NextCrossing[Axis] - Slack;
        if (Reach > 1.0 || Reach > static_cast<double>(Limit()))
            return;
        Cell[Axis] += Direction[Axis];
        NextCrossing[Axis] += CrossingStep[Axis];
    }
}
