/*
 * Checks how a sentinel gains and loses states, following the state list, the matching blackboard
 * flags, the stun timers and the blueprint events together. SetUp registers the usual sentinel and
 * two variants: one whose controller has no blackboard, and one that is not possessed at all. Each
 * test spawns one of them, calls AddState, lets time pass where timers matter, and compares the
 * results. CountEvents adds up over the whole test, so later expectations include earlier events.
 */
#include "BlackboardComponent.h"
#include "GameTestFixture.h"
#include "SentinelTestContent.h"
#include "Sentinel_AI.h"
#include "Sentinel_AIController.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;
using EState = ESentinelBuffEnum;

class SentinelTest : public FGameTest
{
protected:
    void SetUp() override
    {
        StartGameEngine(
            [](FEngine& E)
            {
                SentinelTestContent::Register(E);
                // Derives from the sentinel blueprint that Register creates, so Register has to
                // run first.
                E.CreateBlueprint(E.FindBlueprintClass(FString(SentinelTestContent::Sentinel)),
                                  FString("/Game/Tests/BP_BareSentinel"))
                    .Default("AIControllerClass",
                             E.FindBlueprintClass(FString(SentinelTestContent::BareController)));
                // Derives from the native class, and with automatic possession disabled it never
                // receives a controller on spawning.
                E.CreateBlueprint<ASentinel_AI>(FString("/Game/Tests/BP_Unpossessed"))
                    .Default("AutoPossessAI", EAutoPossessAI::Disabled);
            });
        StartWorld(PlayerGameMode());
    }
    ASentinel_AI* SpawnSentinel(const char* Path = SentinelTestContent::Sentinel)
    {
        return Cast<ASentinel_AI>(Spawn(Engine->FindBlueprintClass(Path), FVector(800.f, 0.f, 100.f)));
    }
    static bool Key(ASentinel_AI* Sentinel, const char* Name)
    {
        // Follows the controller and its blackboard without checking either, so it suits only
        // sentinels that have both.
        return Sentinel->GetAIController()->Blackboard->GetValueAsBool(FName(Name));
    }
};

TEST_F(SentinelTest, EachStunHasItsTimerAndTheFirstToExpireLiftsThemAll)
{
    ASentinel_AI* Sentinel = SpawnSentinel();
    ASSERT_NE(Sentinel->GetAIController(), nullptr) << "possessed when spawned";
    Sentinel->AddState(EState::ESE_Stun);
    EXPECT_TRUE(Key(Sentinel, "isStun"));
    StepSeconds(2.f);
    // The list holds one entry per stun, and this one starts its own timer 2 s after the first. At
    // 3.05 s the first timer has fired and removed both entries, although the second stun is only
    // 1.05 s old. The second timer still fires later, on an empty list, and raises the event
    // again.
    Sentinel->AddState(EState::ESE_Stun);
    EXPECT_THAT(Sentinel->GetStates().GetVector(), ElementsAre(EState::ESE_Stun, EState::ESE_Stun));
    StepSeconds(1.05f);
    EXPECT_TRUE(Sentinel->GetStates().IsEmpty());
    EXPECT_FALSE(Key(Sentinel, "isStun"));
    EXPECT_EQ(CountEvents("OnDeBuffBP"), 1);
    StepSeconds(2.f);
    EXPECT_EQ(CountEvents("OnDeBuffBP"), 2) << "the second timer still fires";
    EXPECT_EQ(CountEvents("OnAddBuffBP"), 2);
}

TEST_F(SentinelTest, DeathIsRecordedEveryTimeAndOnlyDeathStopsAttacks)
{
    ASentinel_AI* Sentinel = SpawnSentinel();
    EXPECT_TRUE(Sentinel->CanBeAttacked());
    Sentinel->AddState(EState::ESE_None);
    EXPECT_TRUE(Sentinel->GetStates().IsEmpty());
    EXPECT_EQ(CountEvents("OnAddBuffBP"), 1) << "raised even for no state";
    Sentinel->AddState(EState::ESE_Stun);
    EXPECT_TRUE(Sentinel->CanBeAttacked()) << "a stun is no death";
    Sentinel->AddState(EState::ESE_DeadBack);
    // Added twice on purpose: the list keeps duplicates and the order of arrival, and a dead
    // sentinel still accepts further states.
    Sentinel->AddState(EState::ESE_DeadBack);
    EXPECT_FALSE(Sentinel->CanBeAttacked());
    EXPECT_TRUE(Key(Sentinel, "isDeadBack"));
    EXPECT_FALSE(Key(Sentinel, "isDeadFront"));
    Sentinel->AddState(EState::ESE_DeadFront);
    EXPECT_TRUE(Key(Sentinel, "isDeadFront"));
    EXPECT_THAT(Sentinel->GetStates().GetVector(), ElementsAre(EState::ESE_Stun, EState::ESE_DeadBack,
                                                               EState::ESE_DeadBack, EState::ESE_DeadFront));
    TArray<ESentinelBuffEnum> Copy = Sentinel->GetStates();
    // Copy is an array of its own, so emptying it must leave the sentinel's four entries in place.
    Copy.Empty();
    EXPECT_EQ(Sentinel->GetStates().Num(), 4);
}

TEST_F(SentinelTest, WithoutItsControllerNothingHappens)
{
    ASentinel_AI* Sentinel = SpawnSentinel("/Game/Tests/BP_Unpossessed");
    ASSERT_EQ(Sentinel->GetAIController(), nullptr);
    // Without a controller the state is neither recorded nor announced.
    Sentinel->AddState(EState::ESE_Stun);
    EXPECT_TRUE(Sentinel->GetStates().IsEmpty());
    EXPECT_EQ(CountEvents("OnAddBuffBP"), 0);
}

TEST_F(SentinelTest, AControllerWithoutBlackboardStartsNoStunTimer)
{
    ASentinel_AI* Sentinel = SpawnSentinel("/Game/Tests/BP_BareSentinel");
    ASSERT_NE(Sentinel->GetAIController(), nullptr);
    ASSERT_EQ(Sentinel->GetAIController()->Blackboard, nullptr);
    Sentinel->AddState(EState::ESE_Stun);
    // Longer than the 3.05 s within which an ordinary stun has ended. The state was recorded and
    // announced, but with no timer it stays until DebuffStun is called by hand.
    StepSeconds(4.f);
    EXPECT_THAT(Sentinel->GetStates().GetVector(), ElementsAre(EState::ESE_Stun));
    EXPECT_EQ(CountEvents("OnAddBuffBP"), 1);
    Sentinel->DebuffStun();
    EXPECT_TRUE(Sentinel->GetStates().IsEmpty());
    EXPECT_EQ(CountEvents("OnDeBuffBP"), 1);
}

TEST_F(SentinelTest, AStunTimerOfADestroyedSentinelDoesNothing)
{
    ASentinel_AI* Sentinel = SpawnSentinel();
    Sentinel->AddState(EState::ESE_Stun);
    // Destroyed while the stun timer is still pending; the 4 s that follow run past the moment it
    // would have fired.
    Sentinel->Destroy();
    StepSeconds(4.f);
    EXPECT_EQ(CountEvents("OnDeBuffBP"), 0);
}
} // namespace
