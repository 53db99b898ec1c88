#pragma once

#include "BTTaskNode.h"
#include "BlackboardKeySelector.h"
#include "CoreUObject.h"

// Strikes the player held in TargetKey through its life pool.
class UTaskAttack : public UBTTaskNode
{
    DECLARE_CLASS(UTaskAttack, UBTTaskNode)
public:
    UTaskAttack() = default;
    static constexpr float Damage = 5.f;
    FBlackboardKeySelector TargetKey;
    // For content: every hit deals Damage whatever it holds.
    FBlackboardKeySelector DamageKey;
    EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
};
