#pragma once

#include "BTTaskNode.h"
#include "BlackboardKeySelector.h"
#include "CoreUObject.h"

// Lights the torch held in TargetKey, the sentinel being the one who acts.
class UActivateTorch : public UBTTaskNode
{
    DECLARE_CLASS(UActivateTorch, UBTTaskNode)
public:
    UActivateTorch() = default;
    FBlackboardKeySelector TargetKey;
    EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
};
