#pragma once

#include "BTNode.h"
#include "BehaviorTreeComponent.h"
#include "NameTypes.h"

class UBTService;

// A leaf of a behaviour tree: it does something when the tree reaches it. ExecuteTask either ends the task
// at once (Succeeded, Failed) or leaves it running (InProgress) until FinishLatentTask. Tasks keep any
// per-AI state in their node memory, as the node is shared.
class UBTTaskNode : public UBTNode
{
    DECLARE_CLASS(UBTTaskNode, UBTNode)
public:
    UBTTaskNode();
    explicit UBTTaskNode(const FObjectInitializer&) : UBTTaskNode() {}

    // Services that tick while this task runs.
    TArray<UBTService*> Services;
    // TickTask is called each tick while the task runs.
    bool bNotifyTick = false;
    // OnTaskFinished is called when it ends, however it ends.
    bool bNotifyTaskFinished = false;

    virtual EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory);
    // The tree stops a running task (a decorator's abort, the tree stopped). The task ends there.
    virtual EBTNodeResult::Type AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory);
    virtual void TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds);
    // A message that the running task waits for (WaitForMessage); by default it ends the task, with
    // success as the message says.
    virtual void OnMessage(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, FName Message,
                           int32 RequestID, bool bSuccess);
    virtual void OnTaskFinished(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                EBTNodeResult::Type TaskResult);

    // Ends this task, running in OwnerComp, with TaskResult; the tree goes on at its next tick.
    void FinishLatentTask(UBehaviorTreeComponent& OwnerComp, EBTNodeResult::Type TaskResult) const;
    // While this task runs, OwnerComp hands it messages of that name and request.
    void WaitForMessage(UBehaviorTreeComponent& OwnerComp, FName MessageType, int32 RequestID) const;
    void StopWaitingForMessages(UBehaviorTreeComponent& OwnerComp) const;
};
