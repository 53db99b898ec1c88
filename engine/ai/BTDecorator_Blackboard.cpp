/*
 * Tests one blackboard key as the condition for entering a branch. InitializeFromAsset resolves
 * the key against the tree's blackboard asset, and each check then asks the selector for the key's
 * ID in the running AI's blackboard. GetObservedKey reports that same key, so the value tested is
 * also the one watched.
 */
#include "BTDecorator_Blackboard.h"

#include "BehaviorTree.h"
#include "BehaviorTreeComponent.h"
#include "BlackboardComponent.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UBTDecorator_Blackboard, "/Script/AIModule")
void UBTDecorator_Blackboard::RegisterClass(TClassBuilder<UBTDecorator_Blackboard>& C)
{
    C.Property(MEMBER(BlackboardKey), CPF_EditAnywhere);
    C.Property(MEMBER(BasicOperation), CPF_EditAnywhere);
    C.Property(MEMBER(ArithmeticOperation), CPF_EditAnywhere);
    C.Property(MEMBER(IntValue), CPF_EditAnywhere);
    C.Property(MEMBER(FloatValue), CPF_EditAnywhere);
}

UBTDecorator_Blackboard::UBTDecorator_Blackboard()
{
    NodeName = FString("Blackboard Based Condition");
}

void UBTDecorator_Blackboard::InitializeFromAsset(UBehaviorTree& Asset)
{
    if (Asset.BlackboardAsset)
        BlackboardKey.ResolveSelectedKey(*Asset.BlackboardAsset);
}

bool UBTDecorator_Blackboard::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8*) const
{
    const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
    // This false, like the one for an unknown key below, is the raw value: with bInverseCondition
    // set, EvaluateCondition turns it into a pass.
    if (!Blackboard)
        return false;
    const FBlackboard::FKey Key = BlackboardKey.GetKeyID(*Blackboard);
    const UBlackboardKeyType* KeyType = Blackboard->GetKeyTypeObject(Key);
    const FBlackboardValue* Value = Blackboard->GetValue(Key);
    if (!KeyType || !Value)
        return false;
    if (KeyType->SupportsArithmetic())
        return KeyType->TestArithmetic(*Value, ArithmeticOperation, IntValue, FloatValue);
    // Comparing the two booleans covers both operations: an unset key gives false == false, so it
    // passes when the operation is not Set.
    return KeyType->IsSet(*Value) == (BasicOperation == EBasicKeyOperation::Set);
}

FBlackboard::FKey UBTDecorator_Blackboard::GetObservedKey(const UBehaviorTreeComponent& OwnerComp) const
{
    const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
    return Blackboard ? BlackboardKey.GetKeyID(*Blackboard) : FBlackboard::InvalidKey;
}
