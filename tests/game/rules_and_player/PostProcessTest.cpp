/*
 * Drives the post-process controller by hand, without a world, and reads the results back from the
 * material instances it writes. While rage mode is on, each tick widens a range up to 30000, and
 * once it is off each tick narrows it to 0; the range goes to the Radius parameter of two
 * materials. The speed effect is written to a third material at the moment it is set. The last
 * test covers an attribute set whose hooks leave values as they are.
 */
#include "EngineTestFixture.h"
#include "MaterialInstanceDynamic.h"
#include "PlayerCharacterAttributeSet.h"
#include "PostProcessController.h"

#include <vector>

namespace
{
class PostProcessTest : public FEngineTest
{
protected:
    // The materials are created but not handed over, so the controller runs without any until a
    // test calls Assign.
    void SetUp() override
    {
        FEngineTest::SetUp();
        Controller = NewObject<UPostProcessController>();
        Rage = UMaterialInstanceDynamic::Create(nullptr, nullptr);
        WallHack = UMaterialInstanceDynamic::Create(nullptr, nullptr);
        Blur = UMaterialInstanceDynamic::Create(nullptr, nullptr);
    }
    void Assign()
    {
        Set("m_materialRageMode", Rage);
        Set("m_materialWallHack", WallHack);
        Set("m_materialSpeedBlur", Blur);
    }
    void Set(const char* Name, UMaterialInstanceDynamic* Material)
    {
        FProperty* Property = Controller->GetClass()->FindPropertyByName(FName(Name));
        // Stops a misspelt name before the null property is used. ASSERT_NE leaves only this
        // helper, so the calling test goes on.
        ASSERT_NE(Property, nullptr);
        *Property->GetValuePtr<UMaterialInstanceDynamic*>(Controller) = Material;
    }
    void SetFloat(const char* Name, float Value)
    {
        *Controller->GetClass()->FindPropertyByName(FName(Name))->GetValuePtr<float>(Controller) = Value;
    }
    void Tick(float DeltaTime = 1.f / 60.f) { Controller->TickComponent(DeltaTime, LEVELTICK_All, nullptr); }
    float Radius(UMaterialInstanceDynamic* Material)
    {
        return Material->K2_GetScalarParameterValue(FName("Radius"));
    }

    UPostProcessController* Controller = nullptr;
    UMaterialInstanceDynamic* Rage = nullptr;
    UMaterialInstanceDynamic* WallHack = nullptr;
    UMaterialInstanceDynamic* Blur = nullptr;
};

TEST_F(PostProcessTest, SpeedEffectIsClampedAndNeedsItsMaterial)
{
    Controller->SetSpeedEffect(0.5f); // no material: nothing
    Assign();
    for (const auto& [In, Out] : std::vector<std::pair<float, float>>{{-0.5f, 0.f}, {2.f, 1.f}, {0.3f, 0.3f}})
    {
        Controller->SetSpeedEffect(In);
        EXPECT_FLOAT_EQ(Blur->K2_GetScalarParameterValue(FName("SpeedEffect")), Out) << In;
    }
    // Three writes for three values: the call made before Assign was not kept for later.
    EXPECT_EQ(Blur->GetNumScalarParameterWrites(FName("SpeedEffect")), 3);
}

TEST_F(PostProcessTest, RageModeGrowsToTheMaximumAndHoldsThereThenShrinksToZero)
{
    Assign();
    Controller->ActiveRageMode();
    // A repeated call has to keep the mode on and not toggle it.
    Controller->ActiveRageMode();
    // One frame adds 5000 / 60, about 83, so from 29950 the range would pass 30000 and has to be
    // cut.
    SetFloat("m_currentRangeRageMode", 29950.f);
    Tick();
    EXPECT_FLOAT_EQ(Controller->GetCurrentRange(), 30000.f);
    for (int32 Frame = 0; Frame < 5; ++Frame)
    {
        Tick();
        EXPECT_FLOAT_EQ(Controller->GetCurrentRange(), 30000.f) << "held while rage mode is on";
    }
    EXPECT_FLOAT_EQ(Radius(Rage), 30000.f);
    EXPECT_FLOAT_EQ(Radius(WallHack), 30000.f);
    Controller->DisableRageMode();
    Tick();
    // Shrinking is faster than growing: 300 in 1/60 s is 18000 per second, against 5000 on the way
    // up.
    EXPECT_FLOAT_EQ(Controller->GetCurrentRange(), 29700.f);
    Tick(10.f);
    EXPECT_EQ(Controller->GetCurrentRange(), 0.f) << "a large frame ends exactly at 0";
    Tick();
    EXPECT_EQ(Radius(Rage), 0.f);
    // One tick up to the maximum, five held there and three after switching off make 9, so frames
    // that leave the range unchanged write as well.
    EXPECT_EQ(Rage->GetNumScalarParameterWrites(FName("Radius")), 9) << "written every frame";
    EXPECT_EQ(WallHack->GetNumScalarParameterWrites(FName("Radius")), 9);
}

TEST_F(PostProcessTest, FromZeroTheMaximumIsReachedAfterSixSecondsAndALargeFrameEndsThereExactly)
{
    Controller->ActiveRageMode();
    Tick(3.f);
    // 3 x 5000 = 15000, half of the maximum, hence six seconds for all of it.
    EXPECT_FLOAT_EQ(Controller->GetCurrentRange(), 15000.f);
    Tick(100.f);
    EXPECT_EQ(Controller->GetCurrentRange(), 30000.f);
    Tick(); // no materials: skipped silently
}

TEST_F(PostProcessTest, TheAttributeSetsHooksChangeNothing)
{
    UPlayerCharacterAttributeSet* Set = NewObject<UPlayerCharacterAttributeSet>();
    FGameplayModifierEvaluatedData Modifier;
    EXPECT_FALSE(Set->ApplyModifier(Modifier)) << "the set has no attributes";
    float Value = 5.f;
    // The engine's hooks take the value by reference, so the comparison with 5 below shows whether
    // they touched it.
    Set->PreAttributeChange(FGameplayAttribute(), Value);
    Set->PreAttributeBaseChange(FGameplayAttribute(), Value);
    Set->PostGameplayEffectExecute(FGameplayEffectModCallbackData());
    EXPECT_EQ(Value, 5.f);
    EXPECT_TRUE(UPlayerCharacterAttributeSet::StaticClass()->HasAnyClassFlags(CLASS_DefaultToInstanced));
}
} // namespace
