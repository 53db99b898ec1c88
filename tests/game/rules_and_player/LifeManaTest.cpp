/*
 * Exercises the life and mana pools on components made with NewObject, without a world, so the
 * time that passes is exactly what each test hands to the tick. Damage and payments set a combat
 * countdown of 10 s, and ticks both run it down and refill the pool. Deaths are counted by a
 * listener bound by name to the life pool's delegate.
 */
#include "EngineTestFixture.h"
#include "LifeSystem.h"
#include "ManaSystem.h"

#include <gmock/gmock.h>

namespace
{
using LifeManaTest = FEngineTest;

// A stand-in for the game mode: counts the deaths it is told about.
class ULifeTestListener : public UObject
{
    DECLARE_CLASS(ULifeTestListener, UObject)
public:
    ULifeTestListener() = default;
    int32 Deaths = 0;
    void EndGame() { ++Deaths; }
};
} // namespace

IMPLEMENT_CLASS(ULifeTestListener, "/Script/QuobelTests")
void ULifeTestListener::RegisterClass(TClassBuilder<ULifeTestListener>& C)
{
    // BindUFunction finds its target by name through reflection, so EndGame has to be registered
    // here for the count to move.
    C.Function(MEMBER(EndGame));
}

namespace
{
void Tick(UActorComponent* Pool, float DeltaTime)
{
    Pool->TickComponent(DeltaTime, LEVELTICK_All, nullptr);
}

TEST_F(LifeManaTest, LifeRegeneratesSlowlyInCombatThenFast)
{
    ULifeSystem* Life = NewObject<ULifeSystem>();
    Life->TakeDamage(50.f, false);
    EXPECT_FLOAT_EQ(Life->HPActual, 50.f);
    EXPECT_FLOAT_EQ(Life->ActualTimeToExitCombat, 10.f);
    // Ten ticks of 1 s use up the countdown: 50 + 10 x 0.5 = 55. The tick after them starts at 0
    // and gains at the fast rate, 55 + 15 = 70.
    for (int32 Second = 0; Second < 10; ++Second)
        Tick(Life, 1.f);
    EXPECT_FLOAT_EQ(Life->HPActual, 55.f) << "0.5 per second for the 10 s of combat";
    Tick(Life, 1.f);
    EXPECT_FLOAT_EQ(Life->HPActual, 70.f) << "then 15 per second";
    // 70 + 10 x 15 would be 220 without the cap.
    Tick(Life, 10.f);
    EXPECT_FLOAT_EQ(Life->HPActual, 100.f) << "capped at the maximum";

    // The countdown is not clamped: the whole frame counts as combat.
    Life->ActualTimeToExitCombat = 0.3f;
    Life->HPActual = 10.f;
    // Only 0.3 s of combat are left but the gain is 0.5 x 0.5 = 0.25 for the full frame, and the
    // timer ends at 0.3 - 0.5 = -0.2.
    Tick(Life, 0.5f);
    EXPECT_FLOAT_EQ(Life->ActualTimeToExitCombat, -0.2f);
    EXPECT_FLOAT_EQ(Life->HPActual, 10.25f);
}

TEST_F(LifeManaTest, DamageAtOrBelowZeroRunsTheDeathDelegateEveryTime)
{
    ULifeSystem* Life = NewObject<ULifeSystem>();
    ULifeTestListener* Mode = NewObject<ULifeTestListener>();
    Life->DeathDelegate.BindUFunction(Mode, FName("EndGame"));

    Life->TakeDamage(100.f, false);
    EXPECT_EQ(Mode->Deaths, 1) << "0 is not greater than 0";
    EXPECT_FLOAT_EQ(Life->HPActual, 0.f);
    Life->TakeDamage(5.f, true);
    EXPECT_EQ(Mode->Deaths, 2) << "a second damage after a death";
    EXPECT_FLOAT_EQ(Life->HPActual, 0.f);

    Life->HPActual = 150.f; // content may set it above the maximum
    // 150 - 100 = 50 is still above 0: what decides a death is the life left, not whether the
    // damage equals the maximum.
    Life->TakeDamage(Life->HPMax, false);
    EXPECT_EQ(Mode->Deaths, 2);
    EXPECT_FLOAT_EQ(Life->HPActual, 50.f);

    // 50 - 80 = -30: a negative heal is neither stopped at 0 nor passed to the delegate.
    Life->TakeHeal(-80.f, false);
    EXPECT_FLOAT_EQ(Life->HPActual, -30.f) << "a heal never kills";
    EXPECT_EQ(Mode->Deaths, 2);
}

TEST_F(LifeManaTest, InvincibilityBlocksDamageAndTheCountdown)
{
    ULifeSystem* Life = NewObject<ULifeSystem>();
    Life->IsInvincible = true;
    Life->TakeDamage(500.f, false);
    EXPECT_FLOAT_EQ(Life->HPActual, 100.f);
    EXPECT_FLOAT_EQ(Life->ActualTimeToExitCombat, 0.f);
}

TEST_F(LifeManaTest, ADeathWithoutListenerOnlyEmptiesLife)
{
    ULifeSystem* Life = NewObject<ULifeSystem>();
    Life->DeathDelegate.Unbind();
    Life->TakeDamage(200.f, false);
    EXPECT_FLOAT_EQ(Life->HPActual, 0.f);
    ULifeSystem* Bound = NewObject<ULifeSystem>();
    EXPECT_EQ(Bound->DeathDelegate.GetUObject(), Bound) << "bound to its own Kill at construction";
}

TEST_F(LifeManaTest, PaymentsAreStrict)
{
    // Mana must be strictly above the price, so 100 cannot pay 100. A price of 0 follows the same
    // rule: refused with 0 held, accepted with 10, and then it restarts the countdown too.
    struct FCase
    {
        float Held;
        float Price;
        bool bPaid;
        float Left;
    } Cases[] = {{100.f, 100.f, false, 100.f},
                 {100.f, 99.5f, true, 0.5f},
                 {300.5f, 300.f, true, 0.5f},
                 {0.f, 0.f, false, 0.f},
                 {10.f, 0.f, true, 10.f}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.Held << " paying " << Case.Price);
        UManaSystem* Mana = NewObject<UManaSystem>();
        Mana->MPMax = 1000.f;
        Mana->MPActual = Case.Held;
        // The check has to come before the spending, which changes the amount that both of them
        // compare with the price.
        EXPECT_EQ(Mana->CheckMinMPRequired(Case.Price), Case.bPaid);
        EXPECT_EQ(Mana->SpendMana(Case.Price, false), Case.bPaid);
        EXPECT_FLOAT_EQ(Mana->MPActual, Case.Left);
        EXPECT_FLOAT_EQ(Mana->ActualTimeToExitCombat, Case.bPaid ? 10.f : 0.f)
            << "only a payment restarts the countdown";
    }
}

TEST_F(LifeManaTest, GainsAndHealsStopAtTheMaximumAndLeaveTheCountdown)
{
    UManaSystem* Mana = NewObject<UManaSystem>();
    Mana->MPActual = 120.f;
    // 120 + 1 is cut to 100, so a gain can lower a pool that was set above its maximum.
    Mana->GainMana(1.f, false);
    EXPECT_FLOAT_EQ(Mana->MPActual, 100.f);
    Mana->MPActual = 40.f;
    // 40 - 10 = 30, then 2 s of combat at 0.5 per second give 31 and leave 10 - 2 = 8 s.
    Mana->SpendMana(10.f, false);
    Tick(Mana, 2.f);
    EXPECT_FLOAT_EQ(Mana->MPActual, 31.f);
    EXPECT_FLOAT_EQ(Mana->ActualTimeToExitCombat, 8.f);
    Mana->GainMana(5.f, false);
    EXPECT_FLOAT_EQ(Mana->ActualTimeToExitCombat, 8.f);

    ULifeSystem* Life = NewObject<ULifeSystem>();
    Life->HPActual = 90.f;
    Life->TakeHeal(50.f, false);
    EXPECT_FLOAT_EQ(Life->HPActual, 100.f);
}
} // namespace
