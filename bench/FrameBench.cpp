#include "Actor.h"
#include "Engine.h"
#include "Reflection.h"
#include "World.h"

#include <benchmark/benchmark.h>

namespace
{
class ABenchTicker : public AActor
{
    DECLARE_CLASS(ABenchTicker, AActor)
public:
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
        const FTransform Transform(FRotator::ZeroRotator, FVector(static_cast<float>(Index) * 100.f, 0.f, 0.f));
        World->SpawnActor<ABenchTicker>(ABenchTicker::StaticClass(), Transform);
    }
    World->BeginPlay();
    for (auto _ : State)
        World->Tick(1.f / 60.f);
    State.SetItemsProcessed(State.iterations() * 1000);
}
BENCHMARK(BM_FrameThousandTickingActors)->Unit(benchmark::kMicrosecond);
