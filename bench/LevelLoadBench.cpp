#include "Engine.h"
#include "LevelLoader.h"
#include "SampleContent.h"
#include "World.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
// A level of N floors of the sample content (10 m square boxes) side by side on a square grid, each
// touching its neighbours, as a large tiled level is laid out.
std::string FloorLevel(int32 Count)
{
    const int32 Side = static_cast<int32>(std::ceil(std::sqrt(static_cast<double>(Count))));
    std::string Text = R"({"actors": [)";
    Text.reserve(static_cast<size_t>(Count) * 110);
    for (int32 Index = 0; Index < Count; ++Index)
    {
        Text += Index ? ",\n" : "\n";
        Text += R"({"class": "/Game/Blueprints/Level/BP_Floor", "name": "Floor)" + std::to_string(Index) +
                R"(", "location": [)" + std::to_string((Index % Side) * 1000) + ", " +
                std::to_string((Index / Side) * 1000) + ", 0]}";
    }
    return Text + "]}";
}

std::unique_ptr<FEngine> MakeEngine()
{
    FEngineConfig Config;
    Config.Content.Add([](FEngine& E) { RegisterSampleContent(E); });
    return std::make_unique<FEngine>(std::move(Config));
}
} // namespace

// Loading a level of N floors: reading the file's text, checking it, spawning and registering every floor
// (whose overlaps are computed as it registers). The engine is made and torn down outside the timing.
static void BM_LoadFloorLevel(benchmark::State& State)
{
    const int32 Count = static_cast<int32>(State.range(0));
    const FString Text(FloorLevel(Count));
    for (auto _ : State)
    {
        State.PauseTiming();
        std::unique_ptr<FEngine> Engine = MakeEngine();
        UWorld* World = UWorld::CreateWorld();
        FLevelLoader Loader;
        State.ResumeTiming();
        if (!Loader.LoadFromString(World, Text, FString("Floors.json")))
        {
            State.SkipWithError("the level did not load");
            break;
        }
        benchmark::DoNotOptimize(Loader.GetActors().Num());
        State.PauseTiming();
        Engine.reset();
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Count);
}
BENCHMARK(BM_LoadFloorLevel)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
