#pragma once

#include "BTTaskNode.h"
#include "BlackboardKeySelector.h"
#include "CoreUObject.h"

// Succeeds when the sentinel can interact with the object held in TargetKey; changes nothing.
class UCanInteract : public UBTTaskNode
{
    DECLARE_CLASS(UCanInteract, UBTTaskNode)
public:
    UCanInteract() = default;
    FBlackboardKeySelector TargetKey;
    EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
};
