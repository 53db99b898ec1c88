#pragma once

#include "BTActiveServices.h"
#include "BehaviorTreeTypes.h"
#include "BrainComponent.h"

class UBehaviorTree;
class UBTCompositeNode;
class UBTDecorator;
class UBTNode;
class UBTTaskNode;

// Runs a behaviour tree for its AI controller, one step per tick:
//  - the search starts at the root: composites pick children in order, a child whose decorators do not
//    all pass counts as failed, tasks run until one stays in progress;
//  - a task that finishes (FinishLatentTask, or a message it waits for) hands its result to its parent at
//    the next tick, and the search goes on from there; when the root ends, the tree starts over from the
//    root at the next tick (or stops, for a single run);
//  - a blackboard key that changes re-checks the decorators that watch it: one on the running branch whose
//    condition fails (abort Self), or one before the running branch whose condition passes (abort
//    LowerPriority), stops the running task and the search starts again from the root, in that tick.
// Deterministic, and after StartTree it allocates nothing while it runs.
class UBehaviorTreeComponent : public UBrainComponent
{
    DECLARE_CLASS(UBehaviorTreeComponent, UBrainComponent)
public:
    UBehaviorTreeComponent();
    explicit UBehaviorTreeComponent(const FObjectInitializer&) : UBehaviorTreeComponent() {}

    // Starts Asset (a running tree stops first); its first step runs at the next tick. False for a tree
    // that cannot run.
    bool StartTree(UBehaviorTree& Asset, EBTExecutionMode::Type ExecuteMode = EBTExecutionMode::Looped);
    // Stops at once: the running task is aborted and the services end.
    void StopTree();
    // Aborts what runs and searches from the root again at the next tick.
    void RestartTree();

    UBehaviorTree* GetCurrentTree() const { return TreeAsset; }
    // The task that runs now, null between searches.
    UBTTaskNode* GetActiveNode() const { return ActiveTask; }
    // Whether the running task is Node or under it (under its child ChildIndex, when given).
    bool IsExecutingBranch(const UBTNode* Node, int32 ChildIndex = -1) const;

    // Ends TaskNode with TaskResult if it is the task that runs; the tree goes on at its next tick.
    void FinishLatentTask(const UBTTaskNode& TaskNode, EBTNodeResult::Type TaskResult);
    // Messages for a running task (BTTaskNode::WaitForMessage).
    void RegisterMessageObserver(const UBTTaskNode& TaskNode, FName MessageType, int32 RequestID);
    void UnregisterMessageObservers(const UBTTaskNode& TaskNode);

    // The running tree's memory at Offset (node memory).
    uint8* GetNodeMemory(int32 Offset);

    void StartLogic() override;
    void RestartLogic() override;
    void StopLogic(const FString& Reason) override;
    bool IsRunning() const override { return bRunning && !bIsPaused; }
    void HandleMessage(const FAIMessage& Message) override;
    void OnBlackboardKeyChanged(const UBlackboardComponent& Blackboard, FBlackboard::FKey Key) override;

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;
    void EndPlay(EEndPlayReason Reason) override;

protected:
    UBehaviorTree* TreeAsset = nullptr;

private:
    struct FStackEntry
    {
        UBTCompositeNode* Node = nullptr;
        int32 CurrentChild = -1;
    };
    struct FMessageObserver
    {
        const UBTTaskNode* Task = nullptr;
        FName Message;
        int32 RequestID = 0;
    };
    enum class ETaskState : uint8
    {
        None,
        Running,
        Finished,
    };

    // Continues the search from where the tree stands (a restart or a finished task); stops when a task
    // stays in progress or the root ends.
    void ProcessExecution();
    void RunSearch(EBTNodeResult::Type LastResult);
    EBTNodeResult::Type ExecuteTaskNode(UBTTaskNode& Task);
    bool PassesDecorators(const TArray<UBTDecorator*>& Decorators);
    void EndTask(UBTTaskNode& Task, EBTNodeResult::Type Result);
    void AbortActiveTask();
    void OnTreeFinished();
    // Re-checks the watching decorators of the keys that changed; true when it aborted the running task.
    bool EvaluateObservers();
    // The services of the composites on the stack and of the running task become the relevant ones.
    void UpdateActiveServices();
    void ClearChangedKeys();

    TArray<uint8> InstanceMemory;
    TArray<FStackEntry> Stack;
    FBTActiveServices ActiveServices;
    TArray<FMessageObserver> MessageObservers;
    UBTTaskNode* ActiveTask = nullptr;
    ETaskState TaskState = ETaskState::None;
    EBTNodeResult::Type PendingTaskResult = EBTNodeResult::Failed;
    const UBTTaskNode* ExecutingTask = nullptr;
    bool bExecutingTaskFinished = false;
    EBTNodeResult::Type ExecutingTaskResult = EBTNodeResult::Failed;
    EBTExecutionMode::Type ExecutionMode = EBTExecutionMode::Looped;
    bool bRunning = false;
    bool bRestartPending = false;
    bool bAnyKeyChanged = false;
    bool bWarnedRunaway = false;
    // Changes whenever the tree starts, stops or restarts: code called out to may do any of these.
    uint32 Generation = 0;
    uint64 ChangedKeys[4] = {0, 0, 0, 0};
};
