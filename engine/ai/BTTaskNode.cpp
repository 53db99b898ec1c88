/*
 * Gives tasks their default behaviour and the calls by which they reach the component that runs
 * them. A task that overrides nothing succeeds at once. One that returns InProgress ends later
 * through FinishLatentTask, which it calls itself or leaves to the default OnMessage after
 * WaitForMessage. The helpers pass the node along with the call, because the node is shared and
 * OwnerComp says which AI is meant.
 */
#include "BTTaskNode.h"

#include "BTService.h"
#include "BehaviorTreeComponent.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UBTTaskNode, "/Script/AIModule")
void UBTTaskNode::RegisterClass(TClassBuilder<UBTTaskNode>& C)
{
    C.Flags(CLASS_Abstract).Config("Game");
    C.Property(MEMBER(Services));
}

UBTTaskNode::UBTTaskNode() = default;

EBTNodeResult::Type UBTTaskNode::ExecuteTask(UBehaviorTreeComponent&, uint8*)
{
    return EBTNodeResult::Succeeded;
}

EBTNodeResult::Type UBTTaskNode::AbortTask(UBehaviorTreeComponent&, uint8*)
{
    return EBTNodeResult::Aborted;
}

void UBTTaskNode::TickTask(UBehaviorTreeComponent&, uint8*, float) {}

// An override that does not call this one has to end the task itself.
void UBTTaskNode::OnMessage(UBehaviorTreeComponent& OwnerComp, uint8*, FName, int32, bool bSuccess)
{
    FinishLatentTask(OwnerComp, bSuccess ? EBTNodeResult::Succeeded : EBTNodeResult::Failed);
}

void UBTTaskNode::OnTaskFinished(UBehaviorTreeComponent&, uint8*, EBTNodeResult::Type) {}

void UBTTaskNode::FinishLatentTask(UBehaviorTreeComponent& OwnerComp, EBTNodeResult::Type TaskResult) const
{
    OwnerComp.FinishLatentTask(*this, TaskResult);
}

void UBTTaskNode::WaitForMessage(UBehaviorTreeComponent& OwnerComp, FName MessageType, int32 RequestID) const
{
    OwnerComp.RegisterMessageObserver(*this, MessageType, RequestID);
}

void UBTTaskNode::StopWaitingForMessages(UBehaviorTreeComponent& OwnerComp) const
{
    OwnerComp.UnregisterMessageObservers(*this);
}
