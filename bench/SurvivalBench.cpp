#include "AISpawnPoint.h"
#include "AudioComponent.h"
#include "BlueprintGeneratedClass.h"
#include "Enemy_SoundManager.h"
#include "Engine.h"
#include "GameplayStatics.h"
#include "LevelLoader.h"
#include "PlayerController.h"
#include "SampleContent.h"
#include "Sentinel_AI.h"
#include "Sentinel_AIController.h"
#include "SurvivalContentPaths.h"
#include "World.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr float FrameTime = 1.f / 60.f;

// The survival level with the sample content, played from its start.
struct FSurvivalWorld
{
    std::unique_ptr<FEngine> Engine;
    UWorld* World = nullptr;

    bool Load()
    {
        FEngineConfig Config;
        Config.ContentDir = FString(QUOBEL_SOURCE_DIR "/content/");
        Config.Content.Add([](FEngine& E) { RegisterSampleContent(E); });
        Engine = std::make_unique<FEngine>(std::move(Config));
        World = UWorld::CreateWorld();
        FLevelLoader Loader;
        if (!Loader.LoadFromFile(World, FString("Levels/Survival.json")))
            return false;
        World->BeginPlay();
        return true;
    }

    // Sentinels spread over the spawn points of the first area, on their paths, as the wave manager sets
    // them up; every fourth one hunting the player.
    void AddSentinels(int32 Count, bool bVoiced = true)
    {
        TArray<AActor*> Points;
        UGameplayStatics::GetAllActorsOfClass(World, AAISpawnPoint::StaticClass(), Points);
        UClass* Class = Engine->FindBlueprintClass(SurvivalContentPaths::Sentinel);
        APawn* Player = World->GetFirstPlayerController()->GetPawn();
        for (int32 Index = 0; Index < Count; ++Index)
        {
            AAISpawnPoint* Point = static_cast<AAISpawnPoint*>(Points[Index % 2]);
            const FVector Location =
                Point->GetActorLocation() + FVector(static_cast<float>(Index % 16) * 60.f - 480.f,
                                                    static_cast<float>(Index / 16) * 60.f - 480.f, 150.f);
            const FTransform Transform(FRotator::ZeroRotator, Location);
            ASentinel_AI* Sentinel = Cast<ASentinel_AI>(World->SpawnActor(Class, &Transform));
            if (!Sentinel || !Sentinel->GetAIController())
                continue;
            if (!bVoiced)
                Silence(Sentinel);
            Sentinel->GetAIController()->SetPath(Point->GetRandomValidPath());
            if (Index % 4 == 0)
                Sentinel->GetAIController()->AddTarget(Player);
        }
    }

    // Takes the sound component and its emitters off: the sentinel as it was before it had a voice.
    static void Silence(ASentinel_AI* Sentinel)
    {
        UEnemy_SoundManager* Sounds = Sentinel->FindComponentByClass<UEnemy_SoundManager>();
        if (!Sounds)
            return;
        for (UActorComponent* Component :
             {static_cast<UActorComponent*>(Sounds->audioEmitterVoice),
              static_cast<UActorComponent*>(Sounds->audioEmitterWalk), static_cast<UActorComponent*>(Sounds)})
            if (Component)
                Component->DestroyComponent();
    }
};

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
