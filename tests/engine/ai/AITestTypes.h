#pragma once

#include "AIController.h"
#include "BTTaskNode.h"
#include "BehaviorTree.h"
#include "BlackboardData.h"
#include "Character.h"
#include "EngineTestFixture.h"
#include "PrimitiveComponent.h"
#include "World.h"

#include <functional>
#include <string>
#include <vector>

// A static box that blocks everything: floors and walls.
class AAiTestBlock : public AActor
{
    DECLARE_CLASS(AAiTestBlock, AActor)
public:
    AAiTestBlock();
    UBoxComponent* Box = nullptr;
};

// A plain character that an AI drives.
class AAiTestBot : public ACharacter
{
    DECLARE_CLASS(AAiTestBot, ACharacter)
public:
    AAiTestBot();
};

// Path following through the crowd, chosen as a subclass's constructor chooses it.
class AAiTestCrowdController : public AAIController
{
    DECLARE_CLASS(AAiTestCrowdController, AAIController)
public:
    explicit AAiTestCrowdController(const FObjectInitializer& ObjectInitializer);
};

// Records what happens to it, in order, and runs TreeToRun when it begins play (before it possesses).
class AAiTestController : public AAIController
{
    DECLARE_CLASS(AAiTestController, AAIController)
public:
    AAiTestController() = default;
    std::vector<std::string> Events;
    std::vector<EPathFollowingResult::Type> MoveResults;
    // Set by the test before the spawn.
    static UBehaviorTree* TreeToRun;

    void BeginPlay() override;
    void OnMoveCompleted(FAIRequestID RequestID, const FPathFollowingResult& Result) override;

protected:
    void OnPossess(APawn* InPawn) override;
};

// A task that records each run in its log and ends as told (InProgress: it stays until finished).
class UAiTestTask : public UBTTaskNode
{
    DECLARE_CLASS(UAiTestTask, UBTTaskNode)
public:
    UAiTestTask() { bNotifyTaskFinished = true; }
    std::string Label;
    EBTNodeResult::Type Result = EBTNodeResult::Succeeded;
    std::vector<std::string>* Log = nullptr;
    // Whether the AI had a pawn at the first run.
    bool bSawPawn = false;

    EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
    EBTNodeResult::Type AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
    void OnTaskFinished(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                        EBTNodeResult::Type TaskResult) override;
};

// An engine, and a world with a floor whose top is at Z = 0 and a walkable area over it.
class FAITest : public FEngineTest
{
protected:
    static constexpr float FrameTime = 1.f / 60.f;
    // A resting character's centre above the floor (half height plus the hover).
    static constexpr float RestingZ = 88.f + 2.15f;

    void SetUp() override;
    void MakeWorld(bool bWithArea = true);
    AAiTestBlock* AddBlock(const FVector& Center, const FVector& Extent);
    // A bot at Location, possessed by a controller of ControllerClass (its default AI otherwise).
    AAiTestBot* SpawnBot(const FVector& Location, UClass* ControllerClass = nullptr);
    void Step(int32 Frames = 1);
    // Steps until Done, at most MaxFrames; the frames it took, or -1.
    int32 StepUntil(const std::function<bool()>& Done, int32 MaxFrames);
    UBlackboardData* MakeBlackboard();
    UAiTestTask* MakeTask(UBehaviorTree* Tree, const char* Label,
                          EBTNodeResult::Type Result = EBTNodeResult::Succeeded);

    UWorld* World = nullptr;
    std::vector<std::string> Log;
};
