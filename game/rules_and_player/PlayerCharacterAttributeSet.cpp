/*
 * Registers two enums and an attribute set whose three hooks are empty, so effects and attribute
 * changes pass through it without clamping or reaction.
 */
#include "PlayerCharacterAttributeSet.h"

#include "Quobel.h"
#include "Reflection.h"

// Each name is paired by hand with its enumerator's value, so a new enumerator needs an entry here
// too.
IMPLEMENT_ENUM(AbilityInput, Quobel::PackageName, true, {"Grapnel", 0}, {"UseAbility2", 1},
               {"UseAbility3", 2}, {"UseAbility4", 3}, {"WeaponAbility", 4})
IMPLEMENT_ENUM(EDebugTest, Quobel::PackageName, true, {"Debug_0", 0}, {"Debug_1", 1}, {"Debug_2", 2})
IMPLEMENT_CLASS(UPlayerCharacterAttributeSet, Quobel::PackageName)

void UPlayerCharacterAttributeSet::RegisterClass(TClassBuilder<UPlayerCharacterAttributeSet>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
}

void UPlayerCharacterAttributeSet::PostGameplayEffectExecute(const FGameplayEffectModCallbackData&) {}

// NewValue is passed by reference and left as it came.
void UPlayerCharacterAttributeSet::PreAttributeChange(const FGameplayAttribute&, float&) {}

void UPlayerCharacterAttributeSet::PreAttributeBaseChange(const FGameplayAttribute&, float&) const {}
