#pragma once

#include "BTNode.h"
#include "BlackboardTypes.h"
#include "EnumAsByte.h"

// A condition on entering a composite's child. With an abort mode, a decorator that watches a blackboard
// key (GetObservedKey) is checked again whenever that key changes, and can stop the running branch.
class UBTDecorator : public UBTNode
{
    DECLARE_CLASS(UBTDecorator, UBTNode)
public:
    UBTDecorator();
    explicit UBTDecorator(const FObjectInitializer&) : UBTDecorator() {}

    bool bInverseCondition = false;
    TEnumAsByte<EBTFlowAbortMode::Type> FlowAbortMode = EBTFlowAbortMode::None;

    // The condition before bInverseCondition.
    virtual bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const;
    bool EvaluateCondition(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
    {
        return CalculateRawConditionValue(OwnerComp, NodeMemory) != bInverseCondition;
    }
    // The blackboard key whose changes re-check this decorator, InvalidKey for none.
    virtual FBlackboard::FKey GetObservedKey(const UBehaviorTreeComponent& OwnerComp) const;

    // The index, among its parent's children, of the child it guards.
    int32 GetChildIndex() const { return ChildIndex; }

private:
    friend class UBehaviorTree;
    int32 ChildIndex = INDEX_NONE;
};
