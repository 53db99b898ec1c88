#include "CrowdQueue.h"

#include "UnrealMathUtility.h"

#include <algorithm>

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
    return static_cast<int32>(FMath::Clamp(FMath::FloorToFloat(Coordinate / CellSize), -1.e9f, 1.e9f));
}

void FCrowdQueue::BeginFrame()
{
    // Sorted on the cell and then the order of arrival, so that answers never depend on the sort.
    Order.Reset();
    for (int32 Index = 0; Index < Added.Num(); ++Index)
        Order.Add({CellKey(CellOf(Added[Index].Location.X), CellOf(Added[Index].Location.Y)), Index});
    Order.Sort();
    Agents.Reset();
    Cells.Reset();
    for (const auto& [Key, Index] : Order)
    {
        if (Cells.IsEmpty() || Cells.Last().Key != Key)
            Cells.Add({Key, Agents.Num(), 0});
        ++Cells.Last().Count;
        Agents.Add(Added[Index]);
    }
    MaxRadius = AddedMaxRadius;
    Added.Reset();
    AddedMaxRadius = 0.f;
}

float FCrowdQueue::SpeedScale(const void* Self, const FVector& Location, const FVector& Direction,
                              float Radius, float HalfHeight) const
{
    if (Agents.IsEmpty() || Direction.IsNearlyZero())
        return 1.f;
    // Whoever can be in the way lies ahead within the slowing distance, at most the two radii aside.
    const float Side = Radius + MaxRadius;
    const FVector Ahead = Location + Direction * (SlowGap + Side);
    const int32 MinX = CellOf(FMath::Min(Location.X, Ahead.X) - Side);
    const int32 MaxX = CellOf(FMath::Max(Location.X, Ahead.X) + Side);
    const int32 MinY = CellOf(FMath::Min(Location.Y, Ahead.Y) - Side);
    const int32 MaxY = CellOf(FMath::Max(Location.Y, Ahead.Y) + Side);
    float Scale = 1.f;
    for (int32 X = MinX; X <= MaxX; ++X)
    {
        const int64 RowEnd = CellKey(X, MaxY);
        for (auto Cell = std::lower_bound(Cells.begin(), Cells.end(), CellKey(X, MinY),
                                          [](const FCell&C, int64 Key) { return C.Key < Key; });
             Cell != Cells.end() && Cell->Key <= RowEnd; ++Cell)
            for (int32 Index = Cell->First; Index < Cell->First + Cell->Count; ++Index)
            {
                const FAgent& Other = Agents[Index];
                const float DX = Other.Location.X - Location.X;
                const float DY = Other.Location.Y - Location.Y;
                const float Along = DX * Direction.X + DY * Direction.Y;
                if (Along <= 0.f || Other.Id == Self ||
                    Other.Intent.X * Direction.X + Other.Intent.Y * Direction.Y < MinAlignment ||
                    FMath::Abs(Other.Location.Z - Location.Z) > HalfHeight + Other.HalfHeight)
                    continue;
                // In the way: the two circles would meet if it went straight on.
                const float Reached = Radius + Other.Radius;
                const float Aside = FMath::Max(0.f, DX * DX + DY * DY - Along * Along);
                if (Aside >= Reached * Reached)
                    continue;
                const float Gap = Along - FMath::Sqrt(Reached * Reached - Aside);
                Scale = FMath::Min(Scale, FMath::Clamp((Gap - MinGap) / (SlowGap - MinGap), 0.f, 1.f));
            }
    }
    return Scale;
}
