/*
 * Tests the player's interaction trace and attack component, and the set of components the
 * character carries. The fixture registers the sentinel content before the world starts, then
 * settles the player so that the camera height is stable. Interaction tests place blocks ahead of
 * the camera and step a frame, because the trace runs in the tick and remembers what it hit.
 * Attack tests call the component directly, with a yaw table for the side and a spawned sentinel
 * for the kill.
 */
#include "CameraComponent.h"
#include "Door.h"
#include "GameTestFixture.h"
#include "InputComponent.h"
#include "PlayerAttack.h"
#include "PlayerInteraction.h"
#include "SentinelTestContent.h"
#include "Sentinel_AI.h"

#include <gmock/gmock.h>

namespace
{
class InteractionAttackTest : public FGameTest
{
protected:
    void SetUp() override
    {
        // Stands in for FGameTest::SetUp, so that the sentinel blueprint can be found once tests
        // spawn it.
        StartGameEngine([](FEngine& E) { SentinelTestContent::Register(E); });
        StartWorld(PlayerGameMode());
        Hero = Player();
        Interaction = Hero->PlayerInteractionComponent;
        Attack = Hero->PlayerAttackComponent;
        Step(60);
    }
    // A block ahead of the camera, at its height.
    template <typename T = AGameTestBlock> T* AheadOfCamera(float Distance)
    {
        // Read at call time, so the block lines up with the trace wherever the player has settled.
        // Distance runs to the block's centre.
        const FVector Eye = Hero->CameraComponent->GetComponentLocation();
        return Spawn<T>(Eye + FVector(Distance, 0.f, 0.f));
    }

    AFirstPersonCharacter* Hero = nullptr;
    UPlayerInteraction* Interaction = nullptr;
    UPlayerAttack* Attack = nullptr;
};

TEST_F(InteractionAttackTest, ThePlayerCarriesAllSevenComponentsInOrder)
{
    AFirstPersonCharacter* Default = GetMutableDefault<AFirstPersonCharacter>();
    // Created in this order, after the camera (the character's own sub-objects come first).
    std::vector<std::string> Names;
    bool bAfterCamera = false;
    for (UObject* Subobject : Default->GetDefaultSubobjects())
    {
        if (bAfterCamera)
            Names.push_back(Subobject->GetName().ToUtf8());
        // Updated after the push, so the camera itself stays out of the list and collecting begins
        // with the sub-object after it.
        bAfterCamera = bAfterCamera || Subobject == Default->CameraComponent;
    }
    EXPECT_THAT(Names, testing::ElementsAre("ClimbingComponent", "PlayerInteractionComponent",
                                            "PlayerAttackComponent", "LifeSystemComponent",
                                            "ManaSystemComponent", "LightSensorComponent", "HookComponent"));
    std::vector<std::string> Properties;
    // Picks properties by the ending of their name, so a new property ending in Component changes
    // the expected list. Here the camera is included, which makes eight names against seven above.
    for (FProperty* Property : AFirstPersonCharacter::StaticClass()->GetProperties())
        if (Property->GetName().EndsWith(FString("Component")))
            Properties.push_back(Property->GetName().ToUtf8());
    EXPECT_THAT(Properties,
                testing::ElementsAre("CameraComponent", "ClimbingComponent", "PlayerInteractionComponent",
                                     "PlayerAttackComponent", "LifeSystemComponent", "ManaSystemComponent",
                                     "LightSensorComponent", "HookComponent"));
}

TEST_F(InteractionAttackTest, InteractIsBoundOnTheInteractionComponent)
{
    UInputComponent* Input = Hero->InputComponent;
    bool bFound = false;
    for (int32 Index = 0; Index < Input->GetNumActionBindings(); ++Index)
        if (Input->GetActionBinding(Index).ActionName == FName("Interact"))
            bFound = true;
    EXPECT_TRUE(bFound);
}

TEST_F(InteractionAttackTest, TheTraceRemembersTheLastActorHitAndAMissKeepsIt)
{
    EXPECT_FLOAT_EQ(Interaction->Range, 300.f);
    Interaction->Interact(); // nothing remembered: nothing happens
    AGameTestBlock* Near = AheadOfCamera(200.f);
    Step(1);
    EXPECT_EQ(Interaction->GetHitActor(), Near);
    // Lifted 2000 out of the trace but still alive, which separates a miss from a destroyed actor.
    Near->SetActorLocation(Near->GetActorLocation() + FVector(0.f, 0.f, 2000.f));
    Step(1);
    EXPECT_EQ(Interaction->GetHitActor(), Near) << "a miss keeps it";
    Interaction->Interact();
    Near->Destroy();
    Step(1);
    EXPECT_EQ(Interaction->GetHitActor(), nullptr) << "a destroyed actor reads as none";
    Interaction->Interact();
}

TEST_F(InteractionAttackTest, RaisingTheRangeLengthensTheTrace)
{
    // At 500 the block is out of reach for the default range of 300 and within reach at 800.
    AGameTestBlock* Far = AheadOfCamera(500.f);
    Step(1);
    EXPECT_EQ(Interaction->GetHitActor(), nullptr);
    Interaction->Range = 800.f;
    Step(1);
    EXPECT_EQ(Interaction->GetHitActor(), Far);
}

TEST_F(InteractionAttackTest, AttackSideFromTheYawDifference)
{
    const struct
    {
        float OwnerYaw;
        float TargetYaw;
        // The side depends on the yaw difference wrapped to a half turn either way. Below 45
        // degrees both face the same way, so the hit is from the back; between 135 and 180 it is
        // from the front; the rest is a side hit, including exactly 45, 135 and 180. Wrapping
        // matters for 170 against -170: the raw -340 becomes 20, a back hit. Likewise 90 against
        // -100 gives -190, which becomes 170, a front hit.
        EAttackSide Expected;
    } Cases[] = {
        {0.f, 170.f, EAttackSide::ATKS_Front},   {0.f, -170.f, EAttackSide::ATKS_Front},
        {0.f, 20.f, EAttackSide::ATKS_Back},     {0.f, -90.f, EAttackSide::ATKS_Side},
        {0.f, 135.f, EAttackSide::ATKS_Side},    {0.f, -135.f, EAttackSide::ATKS_Side},
        {0.f, 180.f, EAttackSide::ATKS_Side},    {0.f, 45.f, EAttackSide::ATKS_Side},
        {0.f, -45.f, EAttackSide::ATKS_Side},    {170.f, -170.f, EAttackSide::ATKS_Back},
        {-170.f, 170.f, EAttackSide::ATKS_Back}, {90.f, -100.f, EAttackSide::ATKS_Front},
        {0.f, 380.f, EAttackSide::ATKS_Back},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.OwnerYaw << " / " << Case.TargetYaw);
        Hero->SetActorRotation(FRotator(0.f, Case.OwnerYaw, 0.f));
        EXPECT_EQ(Attack->GetAttackSide(FRotator(0.f, Case.TargetYaw, 0.f)), Case.Expected);
    }
    // Without an owner the yaw counts as 0, so a target yaw of 10 is a difference of 10 and falls
    // in the back range.
    EXPECT_EQ(NewObject<UPlayerAttack>()->GetAttackSide(FRotator(0.f, 10.f, 0.f)), EAttackSide::ATKS_Back)
        << "no owner: the zero rotator";
}

TEST_F(InteractionAttackTest, AttackTargetKillsFromBehindWhateverTheSide)
{
    ASentinel_AI* Sentinel = Cast<ASentinel_AI>(
        Spawn(Engine->FindBlueprintClass(SentinelTestContent::Sentinel), FVector(500.f, 2000.f, 100.f)));
    ASSERT_NE(Sentinel, nullptr);
    EXPECT_FALSE(Attack->IsAttacking);
    // A null target must be ignored without a crash.
    Attack->AttackTarget(nullptr);
    // The sentinel stands about 2000 away and no side is arranged, yet it gets the state for a
    // kill from behind and can no longer be attacked.
    Attack->AttackTarget(Sentinel);
    EXPECT_TRUE(Sentinel->GetStates().Contains(ESentinelBuffEnum::ESE_DeadBack));
    EXPECT_FALSE(Sentinel->CanBeAttacked());
}

TEST_F(InteractionAttackTest, TheDelegateAttackRunsOnlyWhenBound)
{
    // Nothing is bound yet, so this call must pass quietly; the count of 1 below comes from the
    // call after the binding.
    Attack->UseDelegateAttack();
    int32 Runs = 0;
    Attack->DelegateAttack.BindLambda([&Runs] { ++Runs; });
    Attack->UseDelegateAttack();
    EXPECT_EQ(Runs, 1);
}
} // namespace
