/*
 * Works out how much an agent must slow behind others that walk its way, using two lists. Add
 * fills the list for the next frame, and BeginFrame turns it into the one SpeedScale reads. A
 * large crowd is grouped into grid cells so that SpeedScale visits only those near the way ahead;
 * empty Cells tells it to scan the whole list instead.
 */
#include "CrowdQueue.h"

#include "UnrealMathUtility.h"

#include <algorithm>
#include <utility>

void FCrowdQueue::Reset()
{
    Added.Reset();
    Agents.Reset();
    Cells.Reset();
    AddedMaxRadius = 0.f;
    MaxRadius = 0.f;
}

void FCrowdQueue::Add(const FAgent& Agent)
{
    Added.Add(Agent);
    AddedMaxRadius = FMath::Max(AddedMaxRadius, Agent.Radius);
}

int32 FCrowdQueue::CellOf(float Coordinate)
{
    if (FMath::IsNaN(Coordinate))
        return 0;
    // Floor, not truncation, keeps cells even across zero: 300 falls in cell 2 and -1 in cell -1.
    // The clamp keeps the cast within int32.
    return static_cast<int32>(FMath::Clamp(FMath::FloorToFloat(Coordinate / CellSize), -1.e9f, 1.e9f));
}

void FCrowdQueue::BeginFrame()
{
    // Moves along with the agents it describes, since SpeedScale widens its cell search by it.
    MaxRadius = AddedMaxRadius;
    AddedMaxRadius = 0.f;
    Cells.Reset();
    // A small crowd is asked agent by agent: sorting it into cells would cost more than it saves.
    if (Added.Num() <= SmallCrowd)
    {
        std::swap(Agents, Added);
        Added.Reset();
        return;
    }
    // Sorted on the cell, so that each cell is one run of agents.
    Order.Reset();
    for (int32 Index = 0; Index < Added.Num(); ++Index)
        Order.Add({CellKey(CellOf(Added[Index].Location.X), CellOf(Added[Index].Location.Y)), Index});
    Order.Sort();
    Agents.Reset();
    for (const auto& [Key, Index] : Order)
    {
        // Sorted order puts equal keys side by side, so a new key opens a run at the current end
        // of Agents. Keys 5, 5, 9 give one run at 0 of 2 agents and one at 2 of 1.
        if (Cells.IsEmpty() || Cells.Last().Key != Key)
            Cells.Add({Key, Agents.Num(), 0});
        ++Cells.Last().Count;
        Agents.Add(Added[Index]);
    }
    Added.Reset();
}

float FCrowdQueue::SpeedScale(const void* Self, const FVector& Location, const FVector& Direction,
                              float Radius, float HalfHeight) const
{
    if (Agents.IsEmpty() || Direction.IsNearlyZero())
        return 1.f;
    float Scale = 1.f;
    const auto ScaleBehind = [&](int32 First, int32 End)
    {
        for (int32 Index = First; Index < End; ++Index)
        {
            const FAgent& Other = Agents[Index];
            const float DX = Other.Location.X - Location.X;
            const float DY = Other.Location.Y - Location.Y;
            const float Along = DX * Direction.X + DY * Direction.Y;
            // Skips agents not ahead, the asker itself, those heading more than 60 degrees away or
            // standing with zero intent, and those too far above or below to touch.
            if (Along <= 0.f || Other.Id == Self ||
                Other.Intent.X * Direction.X + Other.Intent.Y * Direction.Y < MinAlignment ||
                FMath::Abs(Other.Location.Z - Location.Z) > HalfHeight + Other.HalfHeight)
                continue;
            // In the way: the two circles would meet if it went straight on.
            const float Reached = Radius + Other.Radius;
            // Squared sideways distance by Pythagoras, which needs Direction to be a unit vector;
            // rounding can push it just below zero.
            const float Aside = FMath::Max(0.f, DX * DX + DY * DY - Along * Along);
            if (Aside >= Reached * Reached)
                continue;
            // The distance left before the circles touch. With radii of 40 each and the other 125
            // straight ahead, the gap is 45 and the scale (45 - 10) / (80 - 10) = 0.5. The
            // tightest gap decides.
            const float Gap = Along - FMath::Sqrt(Reached * Reached - Aside);
            Scale = FMath::Min(Scale, FMath::Clamp((Gap - MinGap) / (SlowGap - MinGap), 0.f, 1.f));
        }
    };
    if (Cells.IsEmpty())
    {
        ScaleBehind(0, Agents.Num());
        return Scale;
    }
    // Whoever can be in the way lies ahead within the slowing distance, at most the two radii aside.
    const float Side = Radius + MaxRadius;
    const FVector Ahead = Location + Direction * (SlowGap + Side);
    const int32 MinX = CellOf(FMath::Min(Location.X, Ahead.X) - Side);
    const int32 MaxX = CellOf(FMath::Max(Location.X, Ahead.X) + Side);
    const int32 MinY = CellOf(FMath::Min(Location.Y, Ahead.Y) - Side);
    const int32 MaxY = CellOf(FMath::Max(Location.Y, Ahead.Y) + Side);
    for (int32 X = MinX; X <= MaxX; ++X)
    {
        // Keys order on X first, so the cells from MinY to MaxY at one X are neighbours and a
        // single binary search finds their start.
        const int64 RowEnd = CellKey(X, MaxY);
        for (auto Cell = std::lower_bound(Cells.begin(), Cells.end(), CellKey(X, MinY),
                                          [](const FCell&C, int64 Key) { return C.Key < Key; });
             Cell != Cells.end() && Cell->Key <= RowEnd; ++Cell)
            ScaleBehind(Cell->First, Cell->First + Cell->Count);
    }
    return Scale;
}
