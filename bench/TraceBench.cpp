/*
 * Times three collision queries against the same crowded level: a line trace that reports its hit,
 * a yes-or-no line test and a short capsule sweep. Each benchmark builds its level before its
 * loop, so construction is not timed, and then runs one query per iteration, going round the
 * stored rays. The fixed seed gives the three benchmarks the same shapes and the same rays, so
 * their times can be set side by side.
 */
#include "Actor.h"
#include "Engine.h"
#include "PrimitiveComponent.h"
#include "Reflection.h"
#include "World.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
// A level of 1,000 shapes (boxes, spheres and capsules, turned at random) on a 32 by 32 grid, 3 m
// apart, each its own actor; and rays and moves across it.
struct FTraceBenchLevel
{
    // Members are constructed before the constructor's body runs, so the engine exists by the time
    // CreateWorld is called there.
    FEngine Engine;
    UWorld* World = nullptr;
    std::vector<FVector> Starts;
    std::vector<FVector> Ends;

    FTraceBenchLevel()
    {
        World = UWorld::CreateWorld();
        // All sizes, places and rays come from this one sequence, so adding, removing or moving a
        // draw changes everything drawn after it, and times from before and after such a change no
        // longer compare.
        std::mt19937 Random(7);
        auto Uniform = [&](float Min, float Max)
        { return std::uniform_real_distribution<float>(Min, Max)(Random); };
        for (int32 Index = 0; Index < 1000; ++Index)
        {
            // The last shape, index 999, lands in column 7 of row 31, at (2100, 9300). The grid
            // therefore spans 0 to 9300 both ways, the range the rays are drawn from.
            const FVector Location(static_cast<float>(Index % 32) * 300.f,
                                   static_cast<float>(Index / 32) * 300.f, Uniform(0.f, 200.f));
            AActor* Actor = World->SpawnActor<AActor>();
            UPrimitiveComponent* Shape = nullptr;
            switch (Index % 3)
            {
            case 0:
            {
                UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
                Box->InitBoxExtent(FVector(Uniform(20, 100), Uniform(20, 100), Uniform(20, 100)));
                Shape = Box;
                break;
            }
            case 1:
            {
                USphereComponent* Sphere = NewObject<USphereComponent>(Actor);
                Sphere->InitSphereRadius(Uniform(20, 100));
                Shape = Sphere;
                break;
            }
            default:
            {
                UCapsuleComponent* Capsule = NewObject<UCapsuleComponent>(Actor);
                // The radius stays within 50 and the half-height starts at 50, so the half-height
                // does not fall below the radius.
                Capsule->InitCapsuleSize(Uniform(20, 50), Uniform(50, 120));
                Shape = Capsule;
                break;
            }
            }
            // Place, turn and collision profile are set before RegisterComponent, so the shape is
            // registered where it will stay.
            Shape->RelativeLocation = Location;
            Shape->RelativeRotation = FRotator(Uniform(-30, 30), Uniform(0, 360), 0.f);
            Shape->SetCollisionProfileName(FName("BlockAll"));
            Actor->SetRootComponent(Shape);
            Shape->RegisterComponent();
        }
        for (int32 Ray = 0; Ray < 256; ++Ray)
        {
            Starts.emplace_back(Uniform(0, 9300), Uniform(0, 9300), Uniform(0, 300));
            Ends.emplace_back(Uniform(0, 9300), Uniform(0, 9300), Uniform(0, 300));
        }
    }
};
} // namespace

// The nearest blocking hit of a line across the level (up to 130 m long).
static void BM_LineTraceSingleThousandShapes(benchmark::State& State)
{
    FTraceBenchLevel Level;
    size_t Ray = 0;
    int64 Hits = 0;
    for (auto _ : State)
    {
        FHitResult Hit;
        // Each blocking hit adds 1, so the counter below is the share of traces that hit: 3 hits
        // in 4 iterations would report 0.75.
        Hits +=
            Level.World->LineTraceSingleByChannel(Hit, Level.Starts[Ray], Level.Ends[Ray], ECC_Visibility);
        benchmark::DoNotOptimize(Hit);
        Ray = (Ray + 1) % Level.Starts.size();
    }
    State.counters["HitRate"] =
        benchmark::Counter(static_cast<double>(Hits) / static_cast<double>(State.iterations()));
}
BENCHMARK(BM_LineTraceSingleThousandShapes)->Unit(benchmark::kMicrosecond);

// A line of sight that may stop at the first blocking shape it finds.
static void BM_LineTraceTestThousandShapes(benchmark::State& State)
{
    FTraceBenchLevel Level;
    size_t Ray = 0;
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(
            Level.World->LineTraceTestByChannel(Level.Starts[Ray], Level.Ends[Ray], ECC_Visibility));
        Ray = (Ray + 1) % Level.Starts.size();
    }
}
BENCHMARK(BM_LineTraceTestThousandShapes)->Unit(benchmark::kMicrosecond);

// A character's step: a capsule swept 20 cm among the shapes.
static void BM_CapsuleSweepThousandShapes(benchmark::State& State)
{
    FTraceBenchLevel Level;
    const FCollisionShape Capsule = FCollisionShape::MakeCapsule(34.f, 88.f);
    size_t Ray = 0;
    for (auto _ : State)
    {
        const FVector Start = Level.Starts[Ray];
        // Only the ray's direction is used: from (0, 0, 0) towards (300, 400, 0) the sweep ends at
        // (12, 16, 0). A start may lie inside a shape, since nothing keeps the rays clear of them.
        const FVector End = Start + (Level.Ends[Ray] - Start).GetSafeNormal() * 20.f;
        FHitResult Hit;
        benchmark::DoNotOptimize(
            Level.World->SweepSingleByChannel(Hit, Start, End, FQuat::Identity, ECC_Pawn, Capsule));
        Ray = (Ray + 1) % Level.Starts.size();
    }
}
BENCHMARK(BM_CapsuleSweepThousandShapes)->Unit(benchmark::kMicrosecond);
