/*
 * Times one world frame with 255 AI pawns that share a patrol behavior tree, once with walking
 * characters and once with gliding pawns that have no collision. Both benchmarks go through
 * RunSentinelFrames, so the gap between them shows what character movement adds. That function
 * builds the floor and walkable area, begins play, spawns the pawns and starts their trees, then
 * runs untimed warm-up frames before the measured loop. It also reports heap allocations per frame
 * and how many pawns were still moving at the end.
 */
#include "AIController.h"
#include "AllocationCounter.h"
#include "BehaviorTreeBuilder.h"
#include "BlackboardComponent.h"
#include "Character.h"
#include "Engine.h"
#include "NavigationSystem.h"
#include "PrimitiveComponent.h"
#include "Reflection.h"
#include "World.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int32 NumSentinels = 255;
constexpr float FrameTime = 1.f / 60.f;

class ABenchFloor : public AActor
{
    DECLARE_CLASS(ABenchFloor, AActor)
public:
    ABenchFloor()
    {
        Box = CreateDefaultSubobject<UBoxComponent>(FName("Box"));
        Box->SetCollisionProfileName(FName("BlockAll"));
        // These are half sizes, so the box is 12000 by 12000 and 100 thick, reaching 1000 past the
        // walkable area on each side.
        Box->InitBoxExtent(FVector(6000.f, 6000.f, 50.f));
        RootComponent = Box;
    }
    UBoxComponent* Box = nullptr;
};

class ABenchWalker : public ACharacter
{
    DECLARE_CLASS(ABenchWalker, ACharacter)
public:
    // Gives a spawned pawn its AI controller without further calls; RunSentinelFrames asks for
    // that controller straight after spawning and gives up if there is none.
    ABenchWalker() { AutoPossessAI = EAutoPossessAI::PlacedInWorldOrSpawned; }
};

// Moves itself by its movement input, with no collision: the frame is then the AI's and the world's.
class ABenchGlider : public APawn
{
    DECLARE_CLASS(ABenchGlider, APawn)
public:
    ABenchGlider()
    {
        PrimaryActorTick.bCanEverTick = true;
        AutoPossessAI = EAutoPossessAI::PlacedInWorldOrSpawned;
        RootComponent = CreateDefaultSubobject<USceneComponent>(FName("Root"));
    }
    void Tick(float DeltaSeconds) override
    {
        APawn::Tick(DeltaSeconds);
        // Consuming the input also clears it, so one frame's input is not applied again in the
        // next. The clamp to length 1 caps the speed at 600 units a second, or 10 units in a frame
        // of 1/60 s.
        const FVector Input = ConsumeMovementInputVector().GetClampedToMaxSize(1.f);
        if (!Input.IsZero())
            SetActorLocation(GetActorLocation() + Input * 600.f * DeltaSeconds);
    }
};

// Writes a random point of the navigation near the pawn to "PatrolLocation", as a patrol picks its next
// point.
class UBenchPickPatrolPoint : public UBTTaskNode
{
    DECLARE_CLASS(UBenchPickPatrolPoint, UBTTaskNode)
public:
    UBenchPickPatrolPoint() : PatrolLocationKey("PatrolLocation") {}
    // Made once: a name made from text looks the text up each time.
    FName PatrolLocationKey;
    EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8*) override
    {
        const AAIController* AI = OwnerComp.GetAIOwner();
        const APawn* Pawn = AI ? AI->GetPawn() : nullptr;
        UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
        const UNavigationSystemV1* Navigation = UNavigationSystemV1::GetCurrent(OwnerComp.GetWorld());
        FNavLocation Point;
        // Point is read only after the query has succeeded. A failure ends the sequence before its
        // move, so the pawn does not set off for a point left over from an earlier round.
        if (!Pawn || !Blackboard || !Navigation ||
            !Navigation->GetRandomReachablePointInRadius(Pawn->GetActorLocation(), 800.f, Point))
            return EBTNodeResult::Failed;
        Blackboard->SetValueAsVector(PatrolLocationKey, Point.Location);
        return EBTNodeResult::Succeeded;
    }
};
} // namespace

IMPLEMENT_CLASS(ABenchFloor, "/Script/QuobelBench")
void ABenchFloor::RegisterClass(TClassBuilder<ABenchFloor>&) {}
IMPLEMENT_CLASS(ABenchWalker, "/Script/QuobelBench")
void ABenchWalker::RegisterClass(TClassBuilder<ABenchWalker>&) {}
IMPLEMENT_CLASS(ABenchGlider, "/Script/QuobelBench")
void ABenchGlider::RegisterClass(TClassBuilder<ABenchGlider>&) {}
IMPLEMENT_CLASS(UBenchPickPatrolPoint, "/Script/QuobelBench")
void UBenchPickPatrolPoint::RegisterClass(TClassBuilder<UBenchPickPatrolPoint>&) {}

namespace
{
// The sentinels' shape of tree: a stun leaves the patrol at once; the patrol picks a point, walks there and
// waits a moment.
UBehaviorTree* MakePatrolTree()
{
    // The tree refers to these keys by name, so "PatrolLocation" must read the same here, in the
    // MoveTo and in UBenchPickPatrolPoint.
    UBlackboardData* Keys = NewObject<UBlackboardData>(GetTransientPackage(), FName("BB_Bench"));
    Keys->AddKey<UBlackboardKeyType_Object>("TargetActor")->BaseClass = AActor::StaticClass();
    Keys->AddKey<UBlackboardKeyType_Vector>("PatrolLocation");
    Keys->AddKey<UBlackboardKeyType_Bool>("isStun");
    Keys->AddKey<UBlackboardKeyType_Bool>("isDeadBack");
    UBehaviorTree* Tree = NewObject<UBehaviorTree>(GetTransientPackage(), FName("BT_Bench"));
    Tree->BlackboardAsset = Keys;
    // The selector tries its branches in order. Nothing in this benchmark sets isDeadBack or
    // isStun, so both guarded waits are passed over and the patrol sequence runs: pick a point,
    // move to within 50 units of it, wait half a second.
    FBehaviorTreeBuilder(*Tree)
        .Selector()
        .BlackboardCondition("isDeadBack", EBasicKeyOperation::Set, EBTFlowAbortMode::LowerPriority)
        .Wait(100.f)
        .BlackboardCondition("isStun", EBasicKeyOperation::Set, EBTFlowAbortMode::Both)
        .Wait(3.f)
        .Sequence()
        .Task<UBenchPickPatrolPoint>()
        .MoveTo("PatrolLocation", 50.f)
        .Wait(0.5f)
        .End()
        .End();
    return Tree;
}

// A frame of a world with 255 AI pawns patrolling, after a warm-up that gets every tree and move going.
void RunSentinelFrames(benchmark::State& State, UClass* (*PawnClass)(), float SpawnZ)
{
    FEngineConfig Config;
    // A fixed seed starts the engine's random draws from the same state in each run, which keeps
    // results comparable.
    Config.Seed = 1;
    FEngine Engine(std::move(Config));
    UWorld* World = UWorld::CreateWorld();
    // Lowering the box by its half height of 50 puts its top at Z 0, the bottom of the walkable
    // area.
    const FTransform FloorTransform(FRotator::ZeroRotator, FVector(0.f, 0.f, -50.f));
    World->SpawnActor(ABenchFloor::StaticClass(), &FloorTransform);
    // Must be in place before the trees run, because the patrol task draws its points from the
    // navigation.
    World->GetNavigationSystem()->SetWalkableArea(FVector(-5000.f, -5000.f, 0.f),
                                                  FVector(5000.f, 5000.f, 200.f));
    World->BeginPlay();
    UBehaviorTree* Tree = MakePatrolTree();
    for (int32 Index = 0; Index < NumSentinels; ++Index)
    {
        // Lays the pawns out in rows of 16, 500 units apart. Index 17 is column 1 of row 1, at
        // (-3500, -3500); the last, index 254, stands at (3000, 3500), still inside the walkable
        // area.
        const FVector Location(-4000.f + 500.f * static_cast<float>(Index % 16),
                               -4000.f + 500.f * static_cast<float>(Index / 16), SpawnZ);
        const FTransform Transform(FRotator::ZeroRotator, Location);
        APawn* Pawn = Cast<APawn>(World->SpawnActor(PawnClass(), &Transform));
        AAIController* AI = Pawn ? Pawn->GetController<AAIController>() : nullptr;
        if (!AI || !AI->RunBehaviorTree(Tree))
        {
            // One pawn without a running tree would make the frame cheaper than its name claims,
            // so the whole benchmark is skipped instead of reporting a time.
            State.SkipWithError("a sentinel did not start");
            return;
        }
    }
    // Two simulated seconds, kept out of both the timing and the allocation count.
    for (int32 Frame = 0; Frame < 120; ++Frame)
        World->Tick(FrameTime);

    int64_t Moving = 0;
    const uint64_t AllocationsBefore = AllocationCounter::Count();
    for (auto _ : State)
        World->Tick(FrameTime);
    // Read before the actors are walked below, so that the reporting adds nothing to the count.
    const uint64_t Allocations = AllocationCounter::Count() - AllocationsBefore;
    // A single sample taken after the last frame. A value near zero would mean that the timed
    // frames were mostly of idle pawns.
    for (AActor* Actor : World->GetActors())
        if (const AAIController* AI = Cast<AAIController>(Actor))
            Moving += AI->GetMoveStatus() == EPathFollowingStatus::Moving ? 1 : 0;
    State.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(Allocations) / static_cast<double>(State.iterations()));
    State.counters["moving"] = benchmark::Counter(static_cast<double>(Moving));
    // Counts one item per pawn and frame, so the item rate can be read as pawn updates a second.
    State.SetItemsProcessed(State.iterations() * NumSentinels);
}
} // namespace

// Walking characters: the AI, the world and the character movement's sweeps.
static void BM_Frame255SentinelsWalking(benchmark::State& State)
{
    // Passes the function itself, not its result, so the class is asked for only after
    // RunSentinelFrames has created the engine and the world.
    RunSentinelFrames(State, &ABenchWalker::StaticClass, 88.f + 2.15f);
}
BENCHMARK(BM_Frame255SentinelsWalking)->Unit(benchmark::kMicrosecond);

// Pawns that glide with no collision: what is left is the trees, path following and the ticking.
static void BM_Frame255SentinelsGliding(benchmark::State& State)
{
    RunSentinelFrames(State, &ABenchGlider::StaticClass, 20.f);
}
BENCHMARK(BM_Frame255SentinelsGliding)->Unit(benchmark::kMicrosecond);
