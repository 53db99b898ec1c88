/*
 * Checks how an attribute set applies a modifier, using a test set that writes down each hook as
 * it is called. The first test follows one modifier through the base, current and post hooks and
 * then divides by zero. The second offers a set an attribute that belongs to another class.
 */
#include "AttributeSet.h"
#include "EngineTestFixture.h"

#include <vector>

namespace
{
// A set with one attribute that records the hooks in order and clamps the value to 100.
class UAttributeSetTestSet : public UAttributeSet
{
    DECLARE_CLASS(UAttributeSetTestSet, UAttributeSet)
public:
    UAttributeSetTestSet() = default;
    float Health = 50.f;
    // Mutable because the base change hook is const and still has to record its call.
    mutable std::vector<std::string> Heard;
    void PreAttributeBaseChange(const FGameplayAttribute& Attribute, float& NewValue) const override
    {
        Heard.push_back("base " + Attribute.GetName().ToUtf8());
        (void)NewValue;
    }
    void PreAttributeChange(const FGameplayAttribute&, float& NewValue) override
    {
        Heard.push_back("current");
        // NewValue is a reference, so lowering it here changes what is stored in the attribute.
        NewValue = std::min(NewValue, 100.f);
    }
    void PostGameplayEffectExecute(const FGameplayEffectModCallbackData& Data) override
    {
        // The label differs when the callback names another set as its target, so a wrong target
        // fails the comparison of the recorded list.
        Heard.push_back(Data.Target == this ? "post" : "post elsewhere");
    }
};
} // namespace

IMPLEMENT_CLASS(UAttributeSetTestSet, "/Script/QuobelTests")
void UAttributeSetTestSet::RegisterClass(TClassBuilder<UAttributeSetTestSet>& C)
{
    C.Property(MEMBER(Health), CPF_None);
}

namespace
{
using AttributeSetTest = FEngineTest;

TEST_F(AttributeSetTest, AModifierRunsTheHooksInOrderAndTheyMayClamp)
{
    UAttributeSetTestSet* Set = NewObject<UAttributeSetTestSet>();
    FGameplayModifierEvaluatedData Modifier;
    Modifier.Attribute = FGameplayAttribute(Set->GetClass()->FindPropertyByName(FName("Health")));
    Modifier.Magnitude = 80.f;
    ASSERT_TRUE(Set->ApplyModifier(Modifier));
    // 50 + 80 = 130, which the current value hook cuts to 100.
    EXPECT_FLOAT_EQ(Set->Health, 100.f);
    EXPECT_EQ(Set->Heard, (std::vector<std::string>{"base Health", "current", "post"}));
    Modifier.ModifierOp = EGameplayModOp::Division;
    Modifier.Magnitude = 0.f;
    ASSERT_TRUE(Set->ApplyModifier(Modifier));
    // Health is already 100 from the first modifier. The call still returns true, so a zero
    // divisor counts as applied although the value stays.
    EXPECT_FLOAT_EQ(Set->Health, 100.f) << "division by zero leaves the value";
}

TEST_F(AttributeSetTest, AnAttributeOfAnotherClassIsRefused)
{
    UAttributeSet* Plain = NewObject<UAttributeSet>();
    FGameplayModifierEvaluatedData Modifier;
    // Health is a property of the test set, and the plain base set has no such member.
    Modifier.Attribute =
        FGameplayAttribute(UAttributeSetTestSet::StaticClass()->FindPropertyByName(FName("Health")));
    EXPECT_FALSE(Plain->ApplyModifier(Modifier));
    EXPECT_TRUE(UAttributeSet::StaticClass()->HasAnyClassFlags(CLASS_DefaultToInstanced));
}
} // namespace
