/*
 * Resolves the controller and the blackboard first, then the key's object; Controller may already
 * be set when Resolve returns false, so callers must go by the result.
 */
#include "SentinelTask.h"

#include "BehaviorTreeComponent.h"
#include "BlackboardComponent.h"
#include "BlackboardKeySelector.h"
#include "Sentinel_AIController.h"

bool FSentinelTaskContext::Resolve(UBehaviorTreeComponent& OwnerComp, const FBlackboardKeySelector& Key)
{
    Controller = Cast<ASentinel_AIController>(OwnerComp.GetAIOwner());
    UBlackboardComponent* Board = OwnerComp.GetBlackboardComponent();
    if (!Controller || !Board)
        return false;
    Target = Board->GetValueAsObject(Key.SelectedKeyName);
    return Target != nullptr;
}
