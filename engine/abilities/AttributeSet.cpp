/*
 * Applies modifiers to float attributes found by reflection: ApplyModifier computes a new value,
 * lets the subclass hooks adjust it, stores it and then reports the change.
 */
#include "AttributeSet.h"

#include "Class.h"
#include "Property.h"

IMPLEMENT_CLASS(UAttributeSet, "/Script/GameplayAbilities")
void UAttributeSet::RegisterClass(TClassBuilder<UAttributeSet>& C)
{
    C.Config("Engine").Flags(CLASS_DefaultToInstanced);
}

FString FGameplayAttribute::GetName() const
{
    return Attribute ? Attribute->GetName() : FString();
}

bool UAttributeSet::ApplyModifier(const FGameplayModifierEvaluatedData& Modifier)
{
    FProperty* Property = Modifier.Attribute.GetUProperty();
    // Comparing pointers as well as names rejects a property of another set that happens to share
    // the name.
    if (!Property || GetClass()->FindPropertyByName(Property->GetFName()) != Property)
        return false;
    float* Value = Property->GetValuePtr<float>(this);
    if (!Value)
        return false;
    float NewValue = *Value;
    switch (Modifier.ModifierOp)
    {
    case EGameplayModOp::Additive:
        NewValue += Modifier.Magnitude;
        break;
    case EGameplayModOp::Multiplicitive:
        NewValue *= Modifier.Magnitude;
        break;
    case EGameplayModOp::Division:
        // A zero divisor leaves the value as it was, yet the hooks below still run.
        if (Modifier.Magnitude != 0.f)
            NewValue /= Modifier.Magnitude;
        break;
    case EGameplayModOp::Override:
        NewValue = Modifier.Magnitude;
        break;
    }
    // Both hooks share NewValue by reference before it is stored: 80 plus 50 gives 130, and a hook
    // clamping to 100 makes 100 the stored value, while Data still carries the Magnitude of 50.
    PreAttributeBaseChange(Modifier.Attribute, NewValue);
    PreAttributeChange(Modifier.Attribute, NewValue);
    *Value = NewValue;
    FGameplayEffectModCallbackData Data;
    Data.EvaluatedData = Modifier;
    Data.Target = this;
    PostGameplayEffectExecute(Data);
    return true;
}
