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

#include <memory>

// The survival level with the sample content, played from its start: what the frame benchmarks play.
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
