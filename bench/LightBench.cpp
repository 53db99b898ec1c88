#include "AbilityBlueprints.h"
#include "BlueprintGeneratedClass.h"
#include "Engine.h"
#include "FirstPersonCharacter.h"
#include "GameplayStatics.h"
#include "LevelLoader.h"
#include "LightEmitter.h"
#include "LightEmitterComponent.h"
#include "LightSensorComponent.h"
#include "PlayerController.h"
#include "SampleContent.h"
#include "Sentinel_AI.h"
#include "Sentinel_AIController.h"
#include "SurvivalContentPaths.h"
#include "SurvivalWorld.h"
#include "World.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
constexpr float FrameTime = FSurvivalWorld::FrameTime;

// The survival level with the sample content and Lights extra lamps, InRange of them around the player.
struct FLitSurvivalWorld : FSurvivalWorld
{
    AFirstPersonCharacter* Player = nullptr;
    TArray<ULightEmitterComponent*> Emitters;

    bool Load(int32 Lights, int32 InRange)
    {
        if (!FSurvivalWorld::Load())
            return false;
        Player = Cast<AFirstPersonCharacter>(World->GetFirstPlayerController()->GetPawn());
        if (!Player)
            return false;
        UClass* Lamp = Engine->FindBlueprintClass(AbilityContentPaths::PointLight);
        const FVector Centre = Player->GetActorLocation();
        for (int32 Index = 0; Index < Lights; ++Index)
        {
            // In range: within 400 of the player (radius 800); the others far along the floor.
            const float Angle = static_cast<float>(Index) * 0.7f;
            const float Distance = Index < InRange ? 200.f + 20.f * static_cast<float>(Index) : 1200.f;
            const FVector Location = Index < InRange
                                         ? Centre + FVector(std::cos(Angle), std::sin(Angle), 0.5f) * Distance
                                         : FVector(800.f + 25.f * static_cast<float>(Index), -1200.f, 100.f);
            const FTransform Transform(FRotator::ZeroRotator, Location);
            if (ALightEmitter* Emitter = Cast<ALightEmitter>(World->SpawnActor(Lamp, &Transform)))
                Emitters.Add(Emitter->GetEmitter());
        }
        return true;
    }
};

// The light's share of a frame: every emitter's tick and the player's sensor update, with 100 lamps in
// the level and 10 of them reaching the player.
void BM_LightSensorFrame(benchmark::State& State)
{
    FLitSurvivalWorld Level;
    if (!Level.Load(100, 10))
    {
        State.SkipWithError("the survival level did not load");
        return;
    }
    Level.World->Tick(FrameTime);
    Level.World->Tick(FrameTime);
    ULightSensorComponent* Sensor = Level.Player->LightSensorComponent;
    for (auto _ : State)
    {
        for (ULightEmitterComponent* Emitter : Level.Emitters)
            Emitter->TickComponent(FrameTime, LEVELTICK_All, nullptr);
        Sensor->TickComponent(FrameTime, LEVELTICK_All, nullptr);
    }
    State.counters["registered"] = static_cast<double>(Sensor->GetEmitters().Num());
}
BENCHMARK(BM_LightSensorFrame)->Unit(benchmark::kMicrosecond);

// A whole frame of the survival level with 255 sentinels patrolling and 100 lamps: the same 600 frames
// after the first second, as for the frame without lamps.
void BM_FrameSurvivalSentinelsAndLights(benchmark::State& State)
{
    FLitSurvivalWorld Level;
    if (!Level.Load(100, 10))
    {
        State.SkipWithError("the survival level did not load");
        return;
    }
    Level.AddSentinels(255, true, false);
    Level.TimeFrames(State, 255);
}
BENCHMARK(BM_FrameSurvivalSentinelsAndLights)->Iterations(600)->Unit(benchmark::kMicrosecond);
} // namespace
