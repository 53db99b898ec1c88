#include "SurvivalWorld.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr float FrameTime = 1.f / 60.f;

// One frame of the survival level with N sentinels patrolling and chasing on their behaviour trees. Always
// the same frames (the 600 after the first second of play): sentinels fall to the traps as play goes on,
// so timing as many frames as the speed allows would time a thinner crowd the faster the frame.
void BM_FrameSurvivalSentinels(benchmark::State& State)
{
    FSurvivalWorld Level;
    if (!Level.Load())
    {
        State.SkipWithError("the survival level did not load");
        return;
    }
    Level.AddSentinels(static_cast<int32>(State.range(0)));
    for (int32 Frame = 0; Frame < 60; ++Frame)
        Level.World->Tick(FrameTime);
    for (auto _ : State)
        Level.World->Tick(FrameTime);
    State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_FrameSurvivalSentinels)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Arg(255)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

// The same frames with the crowd started packed on a grid, closer than the sentinels are wide.
void BM_FrameSurvivalSentinelsPacked(benchmark::State& State)
{
    FSurvivalWorld Level;
    if (!Level.Load())
    {
        State.SkipWithError("the survival level did not load");
        return;
    }
    Level.AddSentinels(static_cast<int32>(State.range(0)), true, true, true);
    for (int32 Frame = 0; Frame < 60; ++Frame)
        Level.World->Tick(FrameTime);
    for (auto _ : State)
        Level.World->Tick(FrameTime);
    State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_FrameSurvivalSentinelsPacked)->Arg(255)->Iterations(600)->Unit(benchmark::kMicrosecond);

// N sentinels patrolling five to a loop, each loop in its own 10 m square of one big floor: the crowd
// around each sentinel stays the same however many there are, so what grows is the count alone.
void BM_FrameSpreadSentinels(benchmark::State& State)
{
    constexpr int32 PerRegion = 5;
    const int32 Count = static_cast<int32>(State.range(0));
    FSurvivalWorld Level;
    if (!Level.LoadSpread((Count + PerRegion - 1) / PerRegion))
    {
        State.SkipWithError("the spread level did not load");
        return;
    }
    Level.AddSpreadSentinels(Count, PerRegion);
    for (int32 Frame = 0; Frame < 60; ++Frame)
        Level.World->Tick(FrameTime);
    for (auto _ : State)
        Level.World->Tick(FrameTime);
    State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_FrameSpreadSentinels)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Arg(255)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

// The same frame with N sentinels without (0) and with (1) their sound components.
void BM_FrameSurvivalSentinelSounds(benchmark::State& State)
{
    FSurvivalWorld Level;
    if (!Level.Load())
    {
        State.SkipWithError("the survival level did not load");
        return;
    }
    Level.AddSentinels(static_cast<int32>(State.range(0)), State.range(1) != 0);
    for (int32 Frame = 0; Frame < 60; ++Frame)
        Level.World->Tick(FrameTime);
    for (auto _ : State)
        Level.World->Tick(FrameTime);
    State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_FrameSurvivalSentinelSounds)
    ->Args({255, 0})
    ->Args({255, 1})
    ->ArgNames({"sentinels", "voiced"})
    ->Unit(benchmark::kMicrosecond);

// The frame on which a wave starts: spawn points and paths gathered from the unlocked areas, the game
// mode told.
void BM_SurvivalWaveStartFrame(benchmark::State& State)
{
    for (auto _ : State)
    {
        State.PauseTiming();
        FSurvivalWorld Level;
        if (!Level.Load())
        {
            State.SkipWithError("the survival level did not load");
            return;
        }
        // 5 s of delay: the wave starts on frame 301.
        for (int32 Frame = 0; Frame < 300; ++Frame)
            Level.World->Tick(FrameTime);
        State.ResumeTiming();
        Level.World->Tick(FrameTime);
        State.PauseTiming();
        Level.Engine.reset();
        State.ResumeTiming();
    }
}
BENCHMARK(BM_SurvivalWaveStartFrame)->Unit(benchmark::kMicrosecond)->Iterations(20);
} // namespace
