#pragma once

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
#include <string>

// The survival level with the sample content, played from its start: what the frame benchmarks play.
struct FSurvivalWorld
{
    static constexpr float FrameTime = 1.f / 60.f;

    std::unique_ptr<FEngine> Engine;
    UWorld* World = nullptr;

    void StartEngine()
    {
        FEngineConfig Config;
        Config.ContentDir = FString(QUOBEL_SOURCE_DIR "/content/");
        Config.Content.Add([](FEngine& E) { RegisterSampleContent(E); });
        Engine = std::make_unique<FEngine>(std::move(Config));
        World = UWorld::CreateWorld();
    }

    bool Load()
    {
        StartEngine();
        FLevelLoader Loader;
        if (!Loader.LoadFromFile(World, FString("Levels/Survival.json")))
            return false;
        World->BeginPlay();
        return true;
    }

    // What every frame benchmark of the crowd times: after the first second of play, always the same
    // frames (sentinels fall to the traps as play goes on, so timing as many frames as the speed allows
    // would time a thinner crowd the faster the frame), one item per sentinel.
    void TimeFrames(benchmark::State& State, int64 Sentinels)
    {
        for (int32 Frame = 0; Frame < 60; ++Frame)
            World->Tick(FrameTime);
        for (auto _ : State)
            World->Tick(FrameTime);
        State.SetItemsProcessed(State.iterations() * Sentinels);
    }

    // A level of Regions square patrol loops 1,000 apart, each with its spawn point at its centre, on one
    // floor: the same crowd per region however many regions there are. The player stands on a floor of
    // its own, far from every loop.
    bool LoadSpread(int32 Regions)
    {
        StartEngine();
        const auto Vec = [](float X, float Y, float Z)
        { return "[" + std::to_string(X) + ", " + std::to_string(Y) + ", " + std::to_string(Z) + "]"; };
        const auto Floor = [&Vec](const char* Name, float X, float Y, float HalfX, float HalfY)
        {
            return std::string("{\"class\": \"/Game/Blueprints/Level/BP_Floor\", \"name\": \"") + Name +
                   "\", \"location\": " + Vec(X, Y, -10.f) +
                   ", \"components\": {\"Box\": {\"BoxExtent\": " + Vec(HalfX, HalfY, 10.f) + "}}}";
        };
        const int32 Columns =
            static_cast<int32>(FMath::CeilToFloat(FMath::Sqrt(static_cast<float>(Regions))));
        const int32 Rows = (Regions + Columns - 1) / Columns;
        const float Width = 1000.f * static_cast<float>(Columns);
        const float Depth = 1000.f * static_cast<float>(Rows);
        std::string Actors = Floor("Floor", Width / 2.f, Depth / 2.f, Width / 2.f, Depth / 2.f) + ", " +
                             Floor("PlayerFloor", -5000.f, -5000.f, 200.f, 200.f);
        for (int32 Region = 0; Region < Regions; ++Region)
        {
            const float X = static_cast<float>(500 + 1000 * (Region % Columns));
            const float Y = static_cast<float>(500 + 1000 * (Region / Columns));
            const std::string Path = "Path" + std::to_string(Region);
            Actors += ", {\"class\": \"/Game/Blueprints/Level/BP_PatrolPath\", \"name\": \"" + Path +
                      "\", \"components\": {\"Spline\": {\"SplinePoints\": [" +
                      Vec(X - 300.f, Y - 300.f, 0.f) + ", " + Vec(X + 300.f, Y - 300.f, 0.f) + ", " +
                      Vec(X + 300.f, Y + 300.f, 0.f) + ", " + Vec(X - 300.f, Y + 300.f, 0.f) + "]}}}";
            Actors += ", {\"class\": \"/Game/Blueprints/Level/BP_SpawnPoint\", \"name\": \"Spawn" +
                      std::to_string(Region) + "\", \"location\": " + Vec(X, Y, 0.f) +
                      ", \"properties\": {\"Area\": \"Area_1\", \"maxSpawnRadius\": 300, \"Paths\": [\"" +
                      Path + "\"]}}";
        }
        const std::string Level =
            "{\"gameMode\": \"/Game/Blueprints/BP_SampleGameMode\", \"playerStarts\": [{\"name\": "
            "\"PlayerStart\", \"location\": " +
            Vec(-5000.f, -5000.f, 110.f) +
            ", \"rotation\": [0, 0, 0]}], \"navigation\": {\"min\": [0, 0, 0], "
            "\"max\": " +
            Vec(Width, Depth, 500.f) + "}, \"actors\": [" + Actors + "]}";
        FLevelLoader Loader;
        if (!Loader.LoadFromString(World, FString(Level.c_str())))
            return false;
        World->BeginPlay();
        return true;
    }

    // PerRegion sentinels at each spawn point of a spread level, on its path, patrolling.
    void AddSpreadSentinels(int32 Count, int32 PerRegion)
    {
        TArray<AActor*> Points;
        UGameplayStatics::GetAllActorsOfClass(World, AAISpawnPoint::StaticClass(), Points);
        UClass* Class = Engine->FindBlueprintClass(SurvivalContentPaths::Sentinel);
        for (int32 Index = 0; Index < Count && Index / PerRegion < Points.Num(); ++Index)
        {
            AAISpawnPoint* Point = static_cast<AAISpawnPoint*>(Points[Index / PerRegion]);
            const FTransform Transform(FRotator::ZeroRotator,
                                       Point->GetRandomPointInRadius() + FVector(0.f, 0.f, 150.f));
            ASentinel_AI* Sentinel = Cast<ASentinel_AI>(World->SpawnActor(Class, &Transform));
            if (Sentinel && Sentinel->GetAIController())
                Sentinel->GetAIController()->SetPath(Point->GetRandomValidPath());
        }
    }

    // Sentinels spread over the spawn points of the first area and put on their paths as the wave manager
    // does it: each at a random reachable point within its spawn point's radius, 150 above the ground.
    // Packed instead, they start on a grid 60 apart, closer than their capsules are wide: the crowd's
    // worst case. Every fourth one hunts the player unless told otherwise.
    void AddSentinels(int32 Count, bool bVoiced = true, bool bHunting = true, bool bPacked = false)
    {
        TArray<AActor*> Points;
        UGameplayStatics::GetAllActorsOfClass(World, AAISpawnPoint::StaticClass(), Points);
        UClass* Class = Engine->FindBlueprintClass(SurvivalContentPaths::Sentinel);
        APawn* Player = World->GetFirstPlayerController()->GetPawn();
        for (int32 Index = 0; Index < Count; ++Index)
        {
            AAISpawnPoint* Point = static_cast<AAISpawnPoint*>(Points[Index % 2]);
            const FVector Location = bPacked
                                         ? Point->GetActorLocation() +
                                               FVector(static_cast<float>(Index % 16) * 60.f - 480.f,
                                                       static_cast<float>(Index / 16) * 60.f - 480.f, 150.f)
                                         : Point->GetRandomPointInRadius() + FVector(0.f, 0.f, 150.f);
            const FTransform Transform(FRotator::ZeroRotator, Location);
            ASentinel_AI* Sentinel = Cast<ASentinel_AI>(World->SpawnActor(Class, &Transform));
            if (!Sentinel || !Sentinel->GetAIController())
                continue;
            if (!bVoiced)
                Silence(Sentinel);
            Sentinel->GetAIController()->SetPath(Point->GetRandomValidPath());
            if (bHunting && Index % 4 == 0)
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
