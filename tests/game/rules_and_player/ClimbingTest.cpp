/*
 * Tests climbing through the player's own functions and, at the end, on components without a
 * character. The fixture lets the player settle, then places walls ahead along +X. A test calls
 * Climb or StopJumping and reads the launch that the movement component holds pending, before a
 * frame uses it up. WasClimbing links the two calls: a climbing step sets it, and a release
 * launches the player off the wall while it is set.
 */
#include "Climbing.h"
#include "CharacterMovementComponent.h"
#include "GameTestFixture.h"

namespace
{
class ClimbingTest : public FGameTest
{
protected:
    void SetUp() override
    {
        FGameTest::SetUp();
        StartWorld(PlayerGameMode());
        Hero = Player();
        Climbing = Hero->ClimbingComponent;
        Step(60); // the player settles on the floor, facing +X
    }
    // A wall Distance units ahead of the player (its near face), 200 high above the player's middle.
    AGameTestBlock* WallAt(float Distance, bool bClimbable)
    {
        // The block is 40 deep, so its centre lies 20 past the near face: for a Distance of 100
        // the centre is 120 ahead.
        const FVector Location = Hero->GetActorLocation() + FVector(Distance + 20.f, 0.f, 0.f);
        return Spawn<AGameTestBlock>(Location,
                                     [bClimbable](AGameTestBlock* Wall)
                                     {
                                         Wall->Box->InitBoxExtent(FVector(20.f, 300.f, 200.f));
                                         if (bClimbable)
                                             Wall->Tags.Add(FName("Climbable"));
                                     });
    }
    void Climb() { Hero->CallFunctionByName<void>(FName("Climb")); }
    // The launch the last call asked for, then forgotten.
    FVector TakeLaunch()
    {
        // The launch has to be read before the step, since the movement update consumes it.
        // Stepping also keeps it from being mistaken for the result of the next call.
        const FVector Launch = Hero->GetCharacterMovement()->GetPendingLaunchVelocity();
        Step(1);
        return Launch;
    }

    AFirstPersonCharacter* Hero = nullptr;
    UClimbing* Climbing = nullptr;
};

TEST_F(ClimbingTest, TheComponentHasItsNameAndDefaults)
{
    EXPECT_EQ(Climbing->GetFName(), FName("ClimbingComponent"));
    EXPECT_FLOAT_EQ(Climbing->range, 300.f);
    EXPECT_EQ(Climbing->climbMovement, FVector(0.f, 0.f, 300.f));
    EXPECT_EQ(Climbing->jumpMovement, FVector(300.f, 0.f, 300.f));
    EXPECT_FALSE(Climbing->GetWasClimbing());
}

TEST_F(ClimbingTest, EachStepOnAClimbableWallLaunchesUpAndTheReleaseJumpsOff)
{
    WallAt(100.f, true);
    Climb();
    EXPECT_TRUE(Climbing->GetWasClimbing());
    EXPECT_TRUE(TakeLaunch().Equals(FVector(0.f, 0.f, 300.f), 1e-3f)) << "up at jumpMovement's Z";
    Climb();
    EXPECT_TRUE(TakeLaunch().Equals(FVector(0.f, 0.f, 300.f), 1e-3f));
    // Release reaches the climbing component through StopJumping. The player faces +X, so the
    // forward part of jumpMovement shows up as X = 300.
    Hero->StopJumping();
    EXPECT_FALSE(Climbing->GetWasClimbing());
    EXPECT_TRUE(TakeLaunch().Equals(FVector(300.f, 0.f, 300.f), 1e-3f)) << "forward and up off the wall";
    Hero->StopJumping();
    EXPECT_TRUE(TakeLaunch().IsZero()) << "a second release launches nothing";
}

TEST_F(ClimbingTest, AStepThatMeetsNothingClimbableJumpsOffAtOnce)
{
    AGameTestBlock* Wall = WallAt(100.f, true);
    Climb();
    TakeLaunch();
    Wall->Destroy(); // the top of the wall is reached
    // With the wall gone, this step itself ends the climb and launches the player off. The flag is
    // then already cleared, so the later StopJumping must not launch a second time.
    Climb();
    EXPECT_FALSE(Climbing->GetWasClimbing());
    EXPECT_TRUE(TakeLaunch().Equals(FVector(300.f, 0.f, 300.f), 1e-3f));
    Hero->StopJumping();
    EXPECT_TRUE(TakeLaunch().IsZero());
}

TEST_F(ClimbingTest, UntaggedOrOutOfReachWallsAreNotClimbed)
{
    const struct
    {
        float Distance;
        bool bClimbable;
    } Cases[] = {{100.f, false}, {400.f, true}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Distance);
        AGameTestBlock* Wall = WallAt(Case.Distance, Case.bClimbable);
        Climb();
        EXPECT_FALSE(Climbing->GetWasClimbing());
        EXPECT_TRUE(TakeLaunch().IsZero());
        Hero->StopJumping();
        EXPECT_TRUE(TakeLaunch().IsZero()) << "releasing without having climbed launches nothing";
        // Removed so that the untagged wall at 100 does not stand in front of the one at 400.
        Wall->Destroy();
    }
}

TEST_F(ClimbingTest, AnOwnerThatIsNoCharacterNeverClimbs)
{
    AGameTestBlock* Wall = WallAt(100.f, true);
    // The wall's near face is 130 ahead of this owner, well within range, so a refusal comes from
    // the owner's type and not from the distance.
    AGameTestBlock* Owner = Spawn<AGameTestBlock>(Wall->GetActorLocation() - FVector(150.f, 0.f, 0.f));
    UClimbing* Orphan = NewObject<UClimbing>(Owner, FName("Climbing"));
    Orphan->RegisterComponent();
    Step(1);
    Orphan->TryClimb();
    EXPECT_FALSE(Orphan->GetWasClimbing());
    // Nothing is asserted from here on; the calls have to return without a crash.
    Orphan->StopClimbing();
    NewObject<UClimbing>()->TryClimb(); // no owner, no world
}
} // namespace
