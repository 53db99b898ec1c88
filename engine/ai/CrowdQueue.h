#pragma once

#include "Array.h"
#include "Vector.h"

// Where the crowd's walking agents stood and which way they went last frame, and how much of its speed
// an agent keeps behind those in its way: an agent closing on one that walks its way slows down and
// waits at a small gap instead of shoving into it. Agents that stand, or come the other way, are left to
// collision (the walker slides past them), so nobody waits behind someone who will never move.
class FCrowdQueue
{
public:
    struct FAgent
    {
        const void* Id = nullptr;
        FVector Location;
        // The horizontal unit direction it is trying to go; zero while it stands.
        FVector Intent;
        float Radius = 0.f;
        float HalfHeight = 0.f;
    };

    // The agent keeps its full speed up to SlowGap from the one ahead and none from MinGap in.
    static constexpr float MinGap = 10.f;
    static constexpr float SlowGap = 80.f;
    // How nearly the one ahead must go the agent's way (the cosine between their directions).
    static constexpr float MinAlignment = 0.5f;

    // Forgets everything, added or seen.
    void Reset();
    // Tells where an agent is and goes, for the queries of the next frame.
    void Add(const FAgent& Agent);
    // What was added since the last frame began is what queries see from now on.
    void BeginFrame();
    // The agents that queries see.
    int32 Num() const { return Agents.Num(); }

    // From 0 (wait) to 1 (full speed) for the agent Self at Location going along the horizontal unit
    // Direction, behind the agents of the last frame. Self itself is never in its own way.
    float SpeedScale(const void* Self, const FVector& Location, const FVector& Direction, float Radius,
                     float HalfHeight) const;

    // Up to this many agents the crowd is not sorted into cells.
    static constexpr int32 SmallCrowd = 24;

private:
    static constexpr float CellSize = 128.f;
    struct FCell
    {
        int64 Key = 0;
        int32 First = 0;
        int32 Count = 0;
    };
    // Ordered on X and then Y, so that a row of cells is one run of keys.
    static int64 CellKey(int32 X, int32 Y)
    {
        return static_cast<int64>(X) * (int64(1) << 32) + (static_cast<int64>(Y) + (int64(1) << 31));
    }
    static int32 CellOf(float Coordinate);

    TArray<FAgent> Added;  // in the order they came
    TArray<FAgent> Agents; // by cell, or as they came for a small crowd
    TArray<FCell> Cells;   // by key; none for a small crowd
    TArray<std::pair<int64, int32>> Order;
    float AddedMaxRadius = 0.f;
    float MaxRadius = 0.f;
};
