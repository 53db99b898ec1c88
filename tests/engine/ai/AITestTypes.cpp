/*
 * Supplies the actors, controllers, task and fixture that the AI tests share. The fixture builds a
 * floor and spawns bots, whose controllers may start a behaviour tree as they begin play. Tasks
 * made by the fixture write their labels to its log, while the test controller keeps its own list
 * of events and move results. Tests advance time by ticking the world in fixed frames and then
 * compare these records with the expected order.
 */
#include "AITestTypes.h"

#include "BehaviorTreeComponent.h"

#include "CrowdFollowingComponent.h"
#include "NavigationSystem.h"
#include "Reflection.h"

IMPLEMENT_CLASS(AAiTestBlock, "/Script/QuobelTests")
void AAiTestBlock::RegisterClass(TClassBuilder<AAiTestBlock>&) {}
AAiTestBlock::AAiTestBlock()
{
    Box = CreateDefaultSubobject<UBoxComponent>(FName("Box"));
    Box->SetCollisionProfileName(FName("BlockAll"));
    RootComponent = Box;
}

IMPLEMENT_CLASS(AAiTestBot, "/Script/QuobelTests")
void AAiTestBot::RegisterClass(TClassBuilder<AAiTestBot>&) {}
AAiTestBot::AAiTestBot()
{
    // With this setting a bot spawned during play has its controller by the time SpawnBot returns.
    AutoPossessAI = EAutoPossessAI::PlacedInWorldOrSpawned;
}

IMPLEMENT_CLASS(AAiTestCrowdController, "/Script/QuobelTests")
void AAiTestCrowdController::RegisterClass(TClassBuilder<AAiTestCrowdController>&) {}
AAiTestCrowdController::AAiTestCrowdController(const FObjectInitializer& ObjectInitializer)
    : AAIController(ObjectInitializer.SetDefaultSubobjectClass<UCrowdFollowingComponent>(
          FName("PathFollowingComponent")))
{
}

IMPLEMENT_CLASS(AAiTestController, "/Script/QuobelTests")
void AAiTestController::RegisterClass(TClassBuilder<AAiTestController>&) {}
UBehaviorTree* AAiTestController::TreeToRun = nullptr;

void AAiTestController::BeginPlay()
{
    AAIController::BeginPlay();
    // The entry tells whether the pawn was already there, which lets a test prove the order of
    // beginning play and possessing.
    Events.push_back(GetPawn() ? "BeginPlay with pawn" : "BeginPlay");
    if (TreeToRun)
        RunBehaviorTree(TreeToRun);
}

void AAiTestController::OnPossess(APawn* InPawn)
{
    AAIController::OnPossess(InPawn);
    // Recorded after the base call, so the entry means that the base class has finished its part
    // of possessing.
    Events.push_back("OnPossess");
}

void AAiTestController::OnMoveCompleted(FAIRequestID RequestID, const FPathFollowingResult& Result)
{
    AAIController::OnMoveCompleted(RequestID, Result);
    MoveResults.push_back(Result.Code);
}

IMPLEMENT_CLASS(UAiTestTask, "/Script/QuobelTests")
void UAiTestTask::RegisterClass(TClassBuilder<UAiTestTask>&) {}

EBTNodeResult::Type UAiTestTask::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
    UBTTaskNode::ExecuteTask(OwnerComp, NodeMemory);
    // Log is null for a task that was not made through MakeTask, such as the class default object.
    if (Log)
        Log->push_back(Label);
    if (const AAIController* AI = OwnerComp.GetAIOwner())
        bSawPawn = bSawPawn || AI->GetPawn() != nullptr;
    // A Result of InProgress keeps the task running until something else finishes or aborts it.
    return Result;
}

EBTNodeResult::Type UAiTestTask::AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
    if (Log)
        Log->push_back(Label + " aborted");
    return UBTTaskNode::AbortTask(OwnerComp, NodeMemory);
}

void UAiTestTask::OnTaskFinished(UBehaviorTreeComponent&, uint8*, EBTNodeResult::Type TaskResult)
{
    // Only a task that stayed in progress and later succeeded is logged as finished. One that
    // returns Succeeded at once leaves just its label, and an aborted one leaves "aborted"
    // instead.
    if (Log && TaskResult == EBTNodeResult::Succeeded && Result == EBTNodeResult::InProgress)
        Log->push_back(Label + " finished");
}

void FAITest::SetUp()
{
    FEngineTest::SetUp();
    // The tree is a static that outlives a test, so it is cleared here; otherwise the next test's
    // controllers would run a tree from an engine that is gone.
    AAiTestController::TreeToRun = nullptr;
}

void FAITest::MakeWorld(bool bWithArea)
{
    World = UWorld::CreateWorld();
    // The block's centre is 50 below zero and its half height is 50, so the floor's top lies at Z
    // = 0.
    AddBlock(FVector(0.f, 0.f, -50.f), FVector(5000.f, 5000.f, 50.f));
    // The area is given by its two opposite corners and covers the middle 4000 by 4000 of a floor
    // 10000 wide.
    if (bWithArea)
        World->GetNavigationSystem()->SetWalkableArea(FVector(-2000.f, -2000.f, 0.f),
                                                      FVector(2000.f, 2000.f, 200.f));
}

AAiTestBlock* FAITest::AddBlock(const FVector& Center, const FVector& Extent)
{
    FActorSpawnParameters Params;
    Params.CustomPreSpawnInitalization = [Extent](AActor* Actor)
    { static_cast<AAiTestBlock*>(Actor)->Box->InitBoxExtent(Extent); };
    const FTransform Transform(FRotator::ZeroRotator, Center);
    return Cast<AAiTestBlock>(World->SpawnActor(AAiTestBlock::StaticClass(), &Transform, Params));
}

AAiTestBot* FAITest::SpawnBot(const FVector& Location, UClass* ControllerClass)
{
    FActorSpawnParameters Params;
    // The class is set through the hook because possession happens inside SpawnActor; setting it
    // on the returned bot would be too late. A null class leaves the bot's own default in place.
    Params.CustomPreSpawnInitalization = [ControllerClass](AActor* Actor)
    {
        if (ControllerClass)
            static_cast<APawn*>(Actor)->AIControllerClass = ControllerClass;
    };
    const FTransform Transform(FRotator::ZeroRotator, Location);
    return Cast<AAiTestBot>(World->SpawnActor(AAiTestBot::StaticClass(), &Transform, Params));
}

void FAITest::Step(int32 Frames)
{
    for (int32 Frame = 0; Frame < Frames; ++Frame)
        World->Tick(FrameTime);
}

int32 FAITest::StepUntil(const std::function<bool()>& Done, int32 MaxFrames)
{
    // Done is asked only after a tick, so a condition that already holds still costs one frame and
    // returns 1. If MaxFrames is 0, nothing is ticked and the result is -1.
    for (int32 Frame = 1; Frame <= MaxFrames; ++Frame)
    {
        World->Tick(FrameTime);
        if (Done())
            return Frame;
    }
    return -1;
}

UBlackboardData* FAITest::MakeBlackboard()
{
    // Each call makes a new asset with the same keys, so two boards from here can stand for
    // different assets. The object and class keys are also limited to actors.
    UBlackboardData* Keys = NewObject<UBlackboardData>(GetTransientPackage(), FName("BB_Test"));
    Keys->AddKey<UBlackboardKeyType_Object>("TargetActor")->BaseClass = AActor::StaticClass();
    Keys->AddKey<UBlackboardKeyType_Vector>("PatrolLocation");
    Keys->AddKey<UBlackboardKeyType_Bool>("isStun");
    Keys->AddKey<UBlackboardKeyType_Float>("Alertness");
    Keys->AddKey<UBlackboardKeyType_Int>("Count");
    Keys->AddKey<UBlackboardKeyType_Enum>("State");
    Keys->AddKey<UBlackboardKeyType_Name>("Label");
    Keys->AddKey<UBlackboardKeyType_String>("Text");
    Keys->AddKey<UBlackboardKeyType_Rotator>("Facing");
    Keys->AddKey<UBlackboardKeyType_Class>("Kind")->BaseClass = AActor::StaticClass();
    return Keys;
}

UAiTestTask* FAITest::MakeTask(UBehaviorTree* Tree, const char* Label, EBTNodeResult::Type Result)
{
    // The tree is the task's outer, but the task joins the tree's structure only when the test
    // adds it with the builder.
    UAiTestTask* Task = NewObject<UAiTestTask>(Tree);
    Task->Label = Label;
    Task->Result = Result;
    Task->Log = &Log;
    return Task;
}
