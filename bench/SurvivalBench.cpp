#include "SurvivalWorld.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr float FrameTime = FSurvivalWorld::FrameTime;

// The crowds the frame is timed with, from 10 sentinels to a full wave, each for the same 600 frames.
void CrowdSizes(benchmark::internal::Benchmark* Benchmark)
{
    Benchmark->Arg(10)->Arg(50)->Arg(100)->Arg(255)->Iterations(600)->Unit(benchmark::kMicrosecond);
}

// One frame of the survival level with N sentinels patrolling and chasing on their behaviour trees (the
// 600 after the first second of play).
void BM_FrameSurvivalSentinels(benchmark::State& State)
{
    FSurvivalWorld Level;
    if (!Level.Load())
    {
        State.SkipWithError("the survival level did not load");
        return;
    }
    Level.AddSentinels(static_cast<int32>(State.range(0)));
    Level.TimeFrames(State, State.range(0));
}
BENCHMARK(BM_FrameSurvivalSentinels)->Apply(CrowdSizes);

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
    Level.TimeFrames(State, State.range(0));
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
    Level.TimeFrames(State, State.range(0));
}
BENCHMARK(BM_FrameSpreadSentinels)->Apply(CrowdSizes);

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
    Level.TimeFrames(State, State.range(0));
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
