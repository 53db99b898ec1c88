/*
 * Registers the decorator settings and gives neutral defaults: a condition that passes and no key
 * to watch.
 */
#include "BTDecorator.h"

#include "Reflection.h"

IMPLEMENT_CLASS(UBTDecorator, "/Script/AIModule")
void UBTDecorator::RegisterClass(TClassBuilder<UBTDecorator>& C)
{
    C.Flags(CLASS_Abstract);
    C.Property(MEMBER(bInverseCondition), CPF_EditAnywhere);
    C.Property(MEMBER(FlowAbortMode), CPF_EditAnywhere);
}

UBTDecorator::UBTDecorator() = default;

// With bInverseCondition set, this default makes EvaluateCondition false.
bool UBTDecorator::CalculateRawConditionValue(UBehaviorTreeComponent&, uint8*) const
{
    return true;
}

FBlackboard::FKey UBTDecorator::GetObservedKey(const UBehaviorTreeComponent&) const
{
    return FBlackboard::InvalidKey;
}
