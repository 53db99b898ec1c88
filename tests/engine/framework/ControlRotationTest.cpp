/*
 * Checks how look input becomes the player controller's control rotation, and how that rotation
 * reaches the hero pawn and its camera. The tests start from a world whose player already has a
 * hero, then feed input through the pawn's AddController methods or through analog values on the
 * mouse axes. Input gathers in RotationInput until a frame is stepped, which applies it and clears
 * it. Expected angles are the input times the mapping's scale times the controller's yaw or pitch
 * scale.
 */
#include "FrameworkTestTypes.h"

#include <gmock/gmock.h>

namespace
{
class ControlRotationTest : public FFrameworkTest
{
protected:
    void SetUp() override
    {
        FFrameworkTest::SetUp();
        StartWorld();
        H = Hero();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use H
        // without a null check.
        ASSERT_NE(H, nullptr);
    }
    AFwTestHero* H = nullptr;
};

TEST_F(ControlRotationTest, LookInputIsScaledByThePlayerControllersNamedScales)
{
    EXPECT_FLOAT_EQ(Player()->InputYawScale, 2.5f);
    EXPECT_FLOAT_EQ(Player()->InputPitchScale, -2.5f);
    EXPECT_FLOAT_EQ(Player()->InputRollScale, 1.f);
    EXPECT_FLOAT_EQ(APlayerController::KeyRepeatDelay, 0.5f);
    EXPECT_FLOAT_EQ(APlayerController::KeyRepeatInterval, 0.1f);

    H->AddControllerYawInput(2.f);
    H->AddControllerPitchInput(-1.f);
    // Yaw is 2 * 2.5 = 5 and pitch is -1 * -2.5 = 2.5, so negative pitch input looks up. Nothing
    // has turned yet; the sums wait for the next frame.
    EXPECT_FLOAT_EQ(Player()->RotationInput.Yaw, 5.f);
    EXPECT_FLOAT_EQ(Player()->RotationInput.Pitch, 2.5f);
    Step();
    EXPECT_TRUE(Player()->RotationInput.IsZero());
    EXPECT_TRUE(Player()->GetControlRotation().Equals(FRotator(2.5f, 5.f, 0.f), 1.e-3f));
}

TEST_F(ControlRotationTest, ThePawnTurnsWithTheControllersYawAndTheCameraTakesTheWholeRotation)
{
    Player()->SetAnalogValue(EKeys::MouseX, 2.f); // Turn: 5 degrees a frame
    Player()->SetAnalogValue(EKeys::MouseY, 1.f); // LookUp (scale -1): 2.5 degrees up a frame
    // The analog values stay set between frames, so two frames give 10 degrees of yaw and 5 of
    // pitch.
    Step(2);
    const FRotator Control = Player()->GetControlRotation();
    EXPECT_TRUE(Control.Equals(FRotator(5.f, 10.f, 0.f), 1.e-3f)) << Control.ToString().ToUtf8();
    EXPECT_TRUE(H->GetActorRotation().Equals(FRotator(0.f, 10.f, 0.f), 1.e-3f))
        << H->GetActorRotation().ToString().ToUtf8();
    EXPECT_TRUE(H->Camera->GetComponentRotation().Equals(Control, 1.e-2f))
        << H->Camera->GetComponentRotation().ToString().ToUtf8();
    EXPECT_TRUE(H->GetControlRotation().Equals(Control, 1.e-3f));

    FVector ViewLocation;
    FRotator ViewRotation;
    Player()->GetPlayerViewPoint(ViewLocation, ViewRotation);
    EXPECT_TRUE(ViewLocation.Equals(H->Camera->GetComponentLocation(), 1.e-3f));
    EXPECT_TRUE(ViewRotation.Equals(Control, 1.e-3f));
}

TEST_F(ControlRotationTest, ACameraThatDoesNotUseTheControlRotationStaysWithItsPawn)
{
    H->Camera->bUsePawnControlRotation = false;
    Player()->SetAnalogValue(EKeys::MouseY, 1.f); // 2.5 degrees up a frame: the pawn keeps its pitch
    Step(2);
    EXPECT_NEAR(Player()->GetControlRotation().Pitch, 5.f, 1.e-3f);
    EXPECT_TRUE(H->Camera->GetComponentRotation().Equals(H->GetActorRotation(), 1.e-3f))
        << H->Camera->GetComponentRotation().ToString().ToUtf8();
}

TEST_F(ControlRotationTest, PitchStaysWithinTheViewLimits)
{
    H->AddControllerPitchInput(-40.f); // 100 degrees up
    Step();
    // NormalizeAxis brings the angle into the signed range around zero, so a pitch held as, say,
    // 350 compares as -10 with the signed limits.
    EXPECT_NEAR(FRotator::NormalizeAxis(Player()->GetControlRotation().Pitch),
                APlayerController::ViewPitchMax, 1.e-3f);
    // Start again from level, because 100 degrees down from the upper limit might not reach the
    // lower one.
    Player()->SetControlRotation(FRotator::ZeroRotator);
    H->AddControllerPitchInput(40.f); // 100 degrees down
    Step();
    EXPECT_NEAR(FRotator::NormalizeAxis(Player()->GetControlRotation().Pitch),
                APlayerController::ViewPitchMin, 1.e-3f);
}

TEST_F(ControlRotationTest, APawnThatDoesNotUseTheControllersYawKeepsItsOwn)
{
    H->bUseControllerRotationYaw = false;
    H->AddControllerYawInput(10.f);
    Step();
    // The controller still turns by 10 * 2.5 = 25 degrees; only the pawn stays behind.
    EXPECT_NEAR(Player()->GetControlRotation().Yaw, 25.f, 1.e-3f);
    EXPECT_NEAR(H->GetActorRotation().Yaw, 0.f, 1.e-3f);
}

TEST_F(ControlRotationTest, IgnoredLookInputAndUncontrolledPawnsChangeNothing)
{
    Player()->SetIgnoreLookInput(true);
    H->AddControllerYawInput(4.f);
    Step();
    EXPECT_NEAR(Player()->GetControlRotation().Yaw, 0.f, 1.e-3f);
    Player()->SetIgnoreLookInput(false);

    AFwTestBot* Loose =
        Cast<AFwTestBot>(SpawnPlaced(AFwTestBot::StaticClass(), FVector(500.f, 0.f, 100.f), nullptr, false));
    ASSERT_NE(Loose, nullptr);
    EXPECT_EQ(Loose->GetController(), nullptr);
    Loose->AddControllerYawInput(4.f);
    // With no controller to receive it, the pawn's input must not end up with the player either.
    EXPECT_TRUE(Player()->RotationInput.IsZero());
    EXPECT_TRUE(Loose->GetControlRotation().IsZero());
}
} // namespace
