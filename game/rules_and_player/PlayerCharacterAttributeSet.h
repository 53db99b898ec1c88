#pragma once

#include "AttributeSet.h"
#include "CoreUObject.h"

// Which ability an input uses; for content.
enum class AbilityInput : uint8
{
    Grapnel = 0,
    UseAbility2 = 1,
    UseAbility3 = 2,
    UseAbility4 = 3,
    WeaponAbility = 4,
};
DECLARE_ENUM(AbilityInput)

// Debug selections; for content.
enum class EDebugTest : uint8
{
    Debug_0 = 0,
    Debug_1 = 1,
    Debug_2 = 2,
};
DECLARE_ENUM(EDebugTest)

// The player's attribute set: no attributes yet, and hooks that change nothing.
class UPlayerCharacterAttributeSet : public UAttributeSet
{
    DECLARE_CLASS(UPlayerCharacterAttributeSet, UAttributeSet)
public:
    UPlayerCharacterAttributeSet() = default;

    void PostGameplayEffectExecute(const FGameplayEffectModCallbackData& Data) override;
    void PreAttributeChange(const FGameplayAttribute& Attribute, float& NewValue) override;
    void PreAttributeBaseChange(const FGameplayAttribute& Attribute, float& NewValue) const override;
};
