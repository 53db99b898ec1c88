/*
 * Drives a hero through a test world in fixed frames and checks how its movement component walks,
 * slides, steps up, jumps, falls and launches. Requests go in as key presses, jumps, launches or
 * impulses, and Step carries them out, so their effect is read after the next Step. Tests on the
 * plain floor call Begin; those needing blocks of their own pass StartWorld a callback that places
 * them, then set H and Move themselves. Lengths are in centimetres, and most expected numbers
 * follow from a gravity of 980, a top speed of 600 and a capsule radius of 34.
 */
#include "FrameworkTestTypes.h"

#include <gmock/gmock.h>

#include <functional>

namespace
{
// H and Move point into the running world, so they have to be fetched again after each StartWorld.
class CharacterMovementTest : public FFrameworkTest
{
protected:
    void Begin()
    {
        StartWorld();
        H = Hero();
        ASSERT_NE(H, nullptr);
        Move = H->GetCharacterMovement();
        Step(); // settles on the floor
    }
    float Z() const { return H->GetActorLocation().Z; }

    AFwTestHero* H = nullptr;
    UCharacterMovementComponent* Move = nullptr;
};

TEST_F(CharacterMovementTest, ComponentsAndDefaultsAreTheEngines)
{
    const ACharacter* Defaults = GetDefault<ACharacter>();
    const UCapsuleComponent* Capsule = Defaults->GetCapsuleComponent();
    ASSERT_NE(Capsule, nullptr);
    EXPECT_EQ(Capsule->GetFName(), ACharacter::CapsuleComponentName);
    EXPECT_EQ(ACharacter::CapsuleComponentName, FName("CollisionCylinder"));
    EXPECT_FLOAT_EQ(Capsule->GetUnscaledCapsuleRadius(), 34.f);
    EXPECT_FLOAT_EQ(Capsule->GetUnscaledCapsuleHalfHeight(), 88.f);
    EXPECT_EQ(Capsule->GetCollisionProfileName(), FName("Pawn"));
    EXPECT_EQ(Defaults->GetRootComponent(), Capsule);
    EXPECT_TRUE(Defaults->bUseControllerRotationYaw);
    EXPECT_FALSE(Defaults->bUseControllerRotationPitch);
    EXPECT_FALSE(Defaults->bUseControllerRotationRoll);
    EXPECT_EQ(Defaults->JumpMaxCount, 1);

    const UCharacterMovementComponent* M = Defaults->GetCharacterMovement();
    ASSERT_NE(M, nullptr);
    EXPECT_EQ(M->GetFName(), FName("CharMoveComp"));
    EXPECT_EQ(M->UpdatedComponent, Capsule);
    EXPECT_FLOAT_EQ(M->MaxWalkSpeed, 600.f);
    EXPECT_FLOAT_EQ(M->MaxAcceleration, 2048.f);
    EXPECT_FLOAT_EQ(M->BrakingDecelerationWalking, 2048.f);
    EXPECT_FLOAT_EQ(M->GroundFriction, 8.f);
    EXPECT_FLOAT_EQ(M->JumpZVelocity, 420.f);
    EXPECT_FLOAT_EQ(M->AirControl, 0.05f);
    EXPECT_FLOAT_EQ(M->GravityScale, 1.f);
    EXPECT_FLOAT_EQ(M->GetGravityZ(), -980.f);
    EXPECT_FLOAT_EQ(M->MaxStepHeight, 45.f);
    EXPECT_NEAR(M->GetWalkableFloorZ(), 0.71f, 1.e-3f);
    // This is the same limit as the line above in another form: a surface normal with a Z of 0.71
    // leans by acos(0.71), about 44.765 degrees.
    EXPECT_NEAR(M->GetWalkableFloorAngle(), 44.765f, 1.e-3f);
}

TEST_F(CharacterMovementTest, BlueprintsSetMovementValuesByName)
{
    // The overrides find the component by its subobject name, so they depend on the CharMoveComp
    // name checked in the test above.
    UClass* Slow = Engine->CreateBlueprint<AFwTestHero>("/Game/Tests/BP_SlowHero")
                       .SubobjectDefault("CharMoveComp", "MaxWalkSpeed", 300.f)
                       .SubobjectDefault("CharMoveComp", "JumpZVelocity", 600.f)
                       .Default("AutoPossessAI", EAutoPossessAI::Disabled);
    const ACharacter* Defaults = Slow->GetDefaultObject<ACharacter>();
    EXPECT_FLOAT_EQ(Defaults->GetCharacterMovement()->MaxWalkSpeed, 300.f);
    EXPECT_FLOAT_EQ(Defaults->GetCharacterMovement()->JumpZVelocity, 600.f);
    EXPECT_EQ(Defaults->AutoPossessAI, EAutoPossessAI::Disabled);
}

TEST_F(CharacterMovementTest, RestsOnTheFloorWithoutSinkingOrDrifting)
{
    Begin();
    EXPECT_TRUE(Move->IsMovingOnGround());
    EXPECT_NEAR(Z(), RestingZ, 0.3f);
    // Measuring from the settled position allows a bound of 0.001 cm over 120 steps, far tighter
    // than the 0.3 cm allowed against RestingZ.
    const FVector Before = H->GetActorLocation();
    Step(120);
    EXPECT_TRUE(Move->IsMovingOnGround());
    EXPECT_TRUE(H->GetActorLocation().Equals(Before, 1.e-3f));
    EXPECT_TRUE(Move->GetCurrentFloor().IsWalkableFloor());
}

TEST_F(CharacterMovementTest, WalkingForwardReachesTheMaxWalkSpeedAndStaysOnTheFloor)
{
    Begin();
    Player()->PressKey(EKeys::W);
    // Six frames are about 0.1 s, which at 2048 cm/s² gives at most some 205 cm/s: clearly moving,
    // but well short of full speed.
    Step(6);
    const float EarlySpeed = Move->Velocity.Size2D();
    EXPECT_GT(EarlySpeed, 100.f);
    EXPECT_LT(EarlySpeed, 600.f);
    Step(54);
    EXPECT_NEAR(Move->Velocity.X, 600.f, 1.f);
    EXPECT_NEAR(Move->Velocity.Y, 0.f, 1.e-3f);
    EXPECT_FLOAT_EQ(Move->Velocity.Z, 0.f);
    EXPECT_NEAR(H->GetVelocity().X, 600.f, 1.f);
    EXPECT_TRUE(Move->IsMovingOnGround());
    EXPECT_NEAR(Z(), RestingZ, 0.3f);
    // About 0.3 s to reach full speed, then 600 cm/s.
    EXPECT_NEAR(H->GetActorLocation().X, 600.f - 0.15f * 600.f, 40.f);

    // Letting go brakes to a stop within a few frames.
    Player()->ReleaseKey(EKeys::W);
    Step(30);
    EXPECT_TRUE(Move->Velocity.IsZero());
}

TEST_F(CharacterMovementTest, WalkingFollowsTheControlYaw)
{
    Begin();
    // The input of 36 is scaled by 2.5 to reach 90 degrees, which turns forward from +X to +Y.
    H->AddControllerYawInput(36.f); // 90 degrees
    Player()->PressKey(EKeys::W);
    Step(60);
    EXPECT_NEAR(Move->Velocity.X, 0.f, 1.f);
    EXPECT_NEAR(Move->Velocity.Y, 600.f, 1.f);
}

TEST_F(CharacterMovementTest, AWallStopsTheCharacterAndItSlidesAlongIt)
{
    bWithFloor = true;
    // AddBlock takes a centre and half extents, so this wall spans X from 250 to 350 and Z from 0
    // to 400.
    StartWorld(nullptr, [&]() { AddBlock(FVector(300.f, 0.f, 200.f), FVector(50.f, 1000.f, 200.f)); });
    H = Hero();
    Move = H->GetCharacterMovement();
    Player()->PressKey(EKeys::W);
    Step(90);
    // The wall's face is at X = 250; the capsule's radius is 34.
    EXPECT_NEAR(H->GetActorLocation().X, 250.f - 34.f, 0.5f);
    EXPECT_NEAR(Move->Velocity.Size2D(), 0.f, 1.f);
    EXPECT_TRUE(Move->IsMovingOnGround());

    // Pushing diagonally slides along the wall.
    Player()->PressKey(EKeys::D);
    // W is still held, so the push points into the wall and along +Y at once; the wall takes away
    // the X part and leaves the rest.
    Step(60);
    EXPECT_NEAR(H->GetActorLocation().X, 250.f - 34.f, 0.5f);
    EXPECT_GT(H->GetActorLocation().Y, 200.f);
}

// In a corridor a twentieth of a centimetre wider than the capsule, walking into one side and along it: the
// capsule backs off the side it meets along the way it came, never into the side behind it, and slides on.
TEST_F(CharacterMovementTest, PressedBetweenTwoWallsItTouchesNeither)
{
    bWithFloor = true;
    // The walls leave 68.05 cm for a capsule 68 cm wide: 0.03 cm in front of it and 0.02 cm behind
    // when it stands at X = 0.
    constexpr float Front = 34.03f, Back = -34.02f;
    StartWorld(nullptr,
               [&]()
               {
                   AddBlock(FVector(Front + 50.f, 0.f, 200.f), FVector(50.f, 1000.f, 200.f));
                   AddBlock(FVector(Back - 50.f, 0.f, 200.f), FVector(50.f, 1000.f, 200.f));
               });
    H = Hero();
    Move = H->GetCharacterMovement();
    Player()->PressKey(EKeys::W);
    Player()->PressKey(EKeys::D);
    for (int32 Frame = 0; Frame < 60; ++Frame)
    {
        // Both sides are checked after each frame, because a brief push into a wall could be
        // corrected later and go unseen at the end.
        Step();
        const float X = H->GetActorLocation().X;
        ASSERT_GE(X - 34.f, Back - 1e-3f) << "frame " << Frame;
        ASSERT_LE(X + 34.f, Front + 1e-3f) << "frame " << Frame;
    }
    EXPECT_GT(H->GetActorLocation().Y, 100.f);
}

TEST_F(CharacterMovementTest, StepsUpALowLedgeButNotAHighOne)
{
    StartWorld(nullptr,
               [&]()
               {
                   // The step limit is 45 cm. A centre at 15 with a half height of 15 puts the top
                   // at 30, below the limit; 40 and 40 put it at 80, above.
                   AddBlock(FVector(300.f, 0.f, 15.f), FVector(50.f, 100.f, 15.f));   // 30 cm step
                   AddBlock(FVector(300.f, 500.f, 40.f), FVector(50.f, 100.f, 40.f)); // 80 cm block
               });
    H = Hero();
    Move = H->GetCharacterMovement();
    Player()->PressKey(EKeys::W);
    // 36 frames are 0.6 s; less 0.15 s for the ramp, that is 0.45 s at 600 cm/s, or X near 270.
    Step(36); // full speed at the step, then onto its top (X from 250 to 350)
    EXPECT_GT(H->GetActorLocation().X, 260.f);
    EXPECT_LT(H->GetActorLocation().X, 340.f);
    EXPECT_NEAR(Z(), RestingZ + 30.f, 1.f);
    EXPECT_TRUE(Move->IsMovingOnGround());

    // This moves the hero into the lane of the high block. W is still down, so it walks on without
    // another key press.
    H->SetActorLocation(FVector(0.f, 500.f, RestingZ));
    Step(60);
    EXPECT_NEAR(H->GetActorLocation().X, 250.f - 34.f, 0.5f);
    EXPECT_NEAR(Z(), RestingZ, 1.f);
}

TEST_F(CharacterMovementTest, JumpsOnlyFromTheGroundAndLands)
{
    Begin();
    const float GroundZ = Z();
    H->Jump();
    EXPECT_TRUE(Move->IsMovingOnGround()); // the jump is made at the next movement update
    Step();
    EXPECT_TRUE(Move->IsFalling());
    // The jump and one frame of gravity fall in the same update, so the full 420 is not seen here.
    EXPECT_NEAR(Move->Velocity.Z, 420.f - 980.f * FrameTime, 1.e-2f);
    EXPECT_EQ(H->JumpCurrentCount, 1);

    float Apex = GroundZ;
    // Starts at 1 because the Step above already simulated the first frame of the jump.
    int32 Frames = 1;
    // The limit of 120 frames ends the loop if the hero does not land.
    while (Move->IsFalling() && Frames < 120)
    {
        if (Frames == 10)
            H->Jump(); // no second jump in the air
        Step();
        ++Frames;
        Apex = FMath::Max(Apex, Z());
    }
    // v^2 / 2g = 90 cm up, 2v/g = 0.86 s in the air.
    EXPECT_NEAR(Apex - GroundZ, 90.f, 2.f);
    // 0.857 s at 60 frames a second is 51.4 frames, and landing is noticed at the end of a whole
    // one.
    EXPECT_NEAR(Frames, 52, 2);
    EXPECT_TRUE(Move->IsMovingOnGround());
    EXPECT_EQ(H->NumLanded, 1);
    EXPECT_NEAR(Z(), GroundZ, 0.3f);
    EXPECT_FLOAT_EQ(Move->Velocity.Z, 0.f);
    // Landing has to reset the count, or a JumpMaxCount of 1 would block the next jump.
    EXPECT_EQ(H->JumpCurrentCount, 0);
    EXPECT_FALSE(H->bPressedJump);
}

TEST_F(CharacterMovementTest, TheJumpKeyJumpsThroughTheInputBindings)
{
    Begin();
    Player()->PressKey(EKeys::SpaceBar);
    Step();
    EXPECT_TRUE(Move->IsFalling());
    Player()->ReleaseKey(EKeys::SpaceBar);
    // A jump lasts about 52 frames, so 80 are enough to be back on the floor.
    Step(80);
    EXPECT_TRUE(Move->IsMovingOnGround());
}

TEST_F(CharacterMovementTest, WalkingOffALedgeFallsAndLandsBelow)
{
    // StartWorld must find this already cleared: a default floor would catch the hero before it
    // reached the lower block.
    bWithFloor = false;
    StartWorld(nullptr,
               [&]()
               {
                   // The upper block has its top at 0 and its edge at X = 200; the lower one has
                   // its top at -550 + 50 = -500.
                   AddBlock(FVector(0.f, 0.f, -50.f), FVector(200.f, 200.f, 50.f));
                   AddBlock(FVector(0.f, 0.f, -550.f), FVector(5000.f, 5000.f, 50.f));
               });
    H = Hero();
    Move = H->GetCharacterMovement();
    Step();
    EXPECT_TRUE(Move->IsMovingOnGround());
    Player()->PressKey(EKeys::W);
    int32 Frames = 0;
    while (Move->IsMovingOnGround() && Frames < 120)
    {
        Step();
        ++Frames;
    }
    ASSERT_TRUE(Move->IsFalling());
    // The floor ends at X = 200.
    // It balances on the edge while its capsule still rests on it, then falls.
    EXPECT_GT(H->GetActorLocation().X, 200.f + 20.f);
    // 34 is the capsule's radius, and the other 10 allow for one frame of travel at 600 cm/s.
    EXPECT_LT(H->GetActorLocation().X, 200.f + 34.f + 10.f);
    Player()->ReleaseKey(EKeys::W);
    // Falling 500 cm takes about 1.01 s, or 61 frames, so 90 are enough to land.
    Step(90);
    EXPECT_TRUE(Move->IsMovingOnGround());
    EXPECT_NEAR(Z(), -500.f + RestingZ, 0.3f);
    EXPECT_EQ(H->NumLanded, 1);
}

// A character standing still keeps its floor without looking for it again, until the floor moves or
// stops blocking: then it falls at once.
TEST_F(CharacterMovementTest, AStandingCharacterFallsWhenItsFloorGoesAway)
{
    struct FFloorCase
    {
        const char* Name;
        std::function<void(AFwTestBlock*)> Change;
    };
    // Each case removes the support by a different route: the floor's position, its box's
    // collision, its actor's collision, its response to pawns, or its existence. A remembered
    // floor has to be dropped for each of them.
    const FFloorCase Cases[] = {
        {"moved down", [](AFwTestBlock* Floor) { Floor->AddActorWorldOffset(FVector(0.f, 0.f, -300.f)); }},
        {"moved aside", [](AFwTestBlock* Floor) { Floor->AddActorWorldOffset(FVector(500.f, 0.f, 0.f)); }},
        {"collision off",
         [](AFwTestBlock* Floor) { Floor->Box->SetCollisionEnabled(ECollisionEnabled::NoCollision); }},
        {"actor collision off", [](AFwTestBlock* Floor) { Floor->SetActorEnableCollision(false); }},
        {"ignores pawns",
         [](AFwTestBlock* Floor) { Floor->Box->SetCollisionResponseToChannel(ECC_Pawn, ECR_Ignore); }},
        {"destroyed", [](AFwTestBlock* Floor) { Floor->Destroy(); }},
    };
    for (const FFloorCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        bWithFloor = false;
        AFwTestBlock* Floor = nullptr;
        // The callback fills Floor while StartWorld runs, which is why it captures by reference.
        StartWorld(nullptr,
                   [&]() { Floor = AddBlock(FVector(0.f, 0.f, -50.f), FVector(200.f, 200.f, 50.f)); });
        H = Hero();
        Move = H->GetCharacterMovement();
        // These idle frames let the hero settle into keeping its floor, so that the change has
        // something remembered to invalidate.
        Step(30);
        ASSERT_TRUE(Move->IsMovingOnGround());
        // Makes sure the block about to change is the one being stood on.
        ASSERT_EQ(Move->GetCurrentFloor().HitResult.GetActor(), Floor);
        Case.Change(Floor);
        Step();
        EXPECT_TRUE(Move->IsFalling());
        // Each case needs a fresh world. SetUp follows even the last case, because the test
        // framework calls TearDown once more when the body ends. H, Move and Floor must not be
        // used again until the next round sets them.
        TearDown();
        SetUp();
    }
}

TEST_F(CharacterMovementTest, ACharacterSpawnedInTheAirFalls)
{
    Begin();
    H->SetActorLocation(FVector(0.f, 0.f, 500.f));
    Step();
    EXPECT_TRUE(Move->IsFalling());
    // A fall of 500 cm takes about 61 frames, so 120 leave time to land and settle.
    Step(120);
    EXPECT_TRUE(Move->IsMovingOnGround());
    EXPECT_NEAR(Z(), RestingZ, 0.3f);
}

TEST_F(CharacterMovementTest, LaunchIsAppliedAtTheNextMovementUpdate)
{
    Begin();
    // A starting velocity makes adding and replacing give different results. The flags of the
    // launch stand for XY and Z: without the first, 300 + 100 gives 400; with the second, 500
    // replaces the old Z.
    Move->Velocity = FVector(300.f, 0.f, 0.f);
    H->LaunchCharacter(FVector(100.f, 0.f, 500.f), false, true);
    EXPECT_TRUE(Move->IsMovingOnGround());
    EXPECT_TRUE(Move->Velocity.Equals(FVector(300.f, 0.f, 0.f)));
    EXPECT_TRUE(Move->GetPendingLaunchVelocity().Equals(FVector(400.f, 0.f, 500.f)));
    Step();
    EXPECT_TRUE(Move->IsFalling());
    EXPECT_NEAR(Move->Velocity.X, 400.f, 1.e-2f);
    EXPECT_NEAR(Move->Velocity.Z, 500.f - 980.f * FrameTime, 1.e-2f);
    EXPECT_TRUE(Move->GetPendingLaunchVelocity().IsZero());

    // Overrides replace the current velocity; without them the launch adds to it.
    H->LaunchCharacter(FVector(0.f, 50.f, 100.f), true, false);
    Step();
    EXPECT_NEAR(Move->Velocity.X, 0.f, 1.e-2f);
    EXPECT_NEAR(Move->Velocity.Y, 50.f, 1.e-2f);
    // The 500 has lost one frame of gravity in the first step; the launch adds 100 to what is
    // left, and the second step takes off another frame.
    EXPECT_NEAR(Move->Velocity.Z, 500.f + 100.f - 2.f * 980.f * FrameTime, 1.e-2f);
}

TEST_F(CharacterMovementTest, ImpulsesChangeTheVelocityAtTheNextUpdate)
{
    Begin();
    Move->AddImpulse(FVector(0.f, 0.f, 30000.f)); // mass 100: 300 cm/s up
    Step();
    EXPECT_TRUE(Move->IsFalling());
    EXPECT_NEAR(Move->Velocity.Z, 300.f - 980.f * FrameTime, 1.e-2f);
    // With true the impulse is taken as a change of velocity, so 50 means 50 cm/s and is not
    // divided by the mass.
    Move->AddImpulse(FVector(50.f, 0.f, 0.f), true);
    Step();
    EXPECT_NEAR(Move->Velocity.X, 50.f, 0.5f);
}

TEST_F(CharacterMovementTest, ACharacterWithoutAControllerStaysPutUnlessAskedToMove)
{
    StartWorld();
    ACharacter* Bot = Cast<ACharacter>(SpawnPlaced(AFwTestBot::StaticClass(), FVector(500.f, 0.f, 300.f),
                                                   nullptr, /*bPlacedInLevel=*/false));
    ASSERT_EQ(Bot->GetController(), nullptr);
    Step(30);
    // It hangs in mid-air: without a controller the movement does not run, and that includes
    // gravity.
    EXPECT_NEAR(Bot->GetActorLocation().Z, 300.f, 1.e-3f);
    Bot->GetCharacterMovement()->bRunPhysicsWithNoController = true;
    // Falling 300 cm takes under 0.8 s, so 60 frames are enough to reach the floor.
    Step(60);
    EXPECT_NEAR(Bot->GetActorLocation().Z, RestingZ, 0.3f);
}
} // namespace
