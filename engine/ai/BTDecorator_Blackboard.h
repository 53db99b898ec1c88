#pragma once

#include "BTDecorator.h"
#include "BlackboardKeySelector.h"
#include "BlackboardKeyType.h"

// Passes on a blackboard key: number keys (int, float, enum) are compared with ArithmeticOperation and
// IntValue or FloatValue; other keys are tested as set or not set (BasicOperation). An unknown key fails.
class UBTDecorator_Blackboard : public UBTDecorator
{
    DECLARE_CLASS(UBTDecorator_Blackboard, UBTDecorator)
public:
    UBTDecorator_Blackboard();

    FBlackboardKeySelector BlackboardKey;
    TEnumAsByte<EBasicKeyOperation::Type> BasicOperation = EBasicKeyOperation::Set;
    TEnumAsByte<EArithmeticKeyOperation::Type> ArithmeticOperation = EArithmeticKeyOperation::Equal;
    int32 IntValue = 0;
    float FloatValue = 0.f;

    bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
    FBlackboard::FKey GetObservedKey(const UBehaviorTreeComponent& OwnerComp) const override;
    void InitializeFromAsset(UBehaviorTree& Asset) override;
};
