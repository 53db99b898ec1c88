/*
 * Times a world's frame in two settings: 1,000 actors whose ticks do almost nothing, which shows
 * the cost of ticking itself, and the sample level with its player walking. Setup and BeginPlay
 * stay outside the timed loops, and one world is carried through the iterations, so later frames
 * continue from where earlier ones ended.
 */
#include "Actor.h"
#include "Engine.h"
#include "InputCoreTypes.h"
#include "LevelLoader.h"
#include "PlayerController.h"
#include "Reflection.h"
#include "SampleContent.h"
#include "World.h"

#include <benchmark/benchmark.h>

namespace
{
class ABenchTicker : public AActor
{
    DECLARE_CLASS(ABenchTicker, AActor)
public:
    // Ticking is opt-in for actors; without this flag the benchmark would time a world of idle
    // ones.
    ABenchTicker() { PrimaryActorTick.bCanEverTick = true; }
    void Tick(float DeltaSeconds) override
    {
        Super::Tick(DeltaSeconds);
        Elapsed += DeltaSeconds;
    }
    float Elapsed = 0.f;
};
} // namespace

IMPLEMENT_CLASS(ABenchTicker, "/Script/QuobelBench")
void ABenchTicker::RegisterClass(TClassBuilder<ABenchTicker>&) {}

// One frame of a world with 1,000 ticking actors.
static void BM_FrameThousandTickingActors(benchmark::State& State)
{
    FEngine Engine;
    UWorld* World = UWorld::CreateWorld();
    for (int32 Index = 0; Index < 1000; ++Index)
    {
        const FTransform Transform(FRotator::ZeroRotator,
                                   FVector(static_cast<float>(Index) * 100.f, 0.f, 0.f));
        World->SpawnActor<ABenchTicker>(ABenchTicker::StaticClass(), Transform);
    }
    World->BeginPlay();
    for (auto _ : State)
        World->Tick(1.f / 60.f);
    // Reports one item per actor tick, so 10 iterations count as 10,000 items.
    State.SetItemsProcessed(State.iterations() * 1000);
}
BENCHMARK(BM_FrameThousandTickingActors)->Unit(benchmark::kMicrosecond);

// One frame of the bundled sample level, the player walking through it.
static void BM_FrameSampleLevel(benchmark::State& State)
{
    FEngineConfig Config;
    Config.ContentDir = FString(QUOBEL_SOURCE_DIR "/content/");
    // The sample content has to be registered with the engine before the level is loaded, since
    // the level's actors are made from its classes.
    Config.Content.Add([](FEngine& E) { RegisterSampleContent(E); });
    FEngine Engine(std::move(Config));
    UWorld* World = UWorld::CreateWorld();
    FLevelLoader Loader;
    if (!Loader.LoadFromFile(World, FString("Levels/Sample.json")))
    {
        State.SkipWithError("the sample level did not load");
        return;
    }
    World->BeginPlay();
    APlayerController* Player = World->GetFirstPlayerController();
    // The key is pressed once and not released, so it stays held through the timed frames. Without
    // a player controller the level is still timed, just with no input.
    if (Player)
        Player->PressKey(FKey("W"));
    for (auto _ : State)
        World->Tick(1.f / 60.f);
}
BENCHMARK(BM_FrameSampleLevel)->Unit(benchmark::kMicrosecond);
