/*
 * Feeds simulated key and analogue events to a player controller and checks which bound calls
 * reach the test hero, in which frame and in which order. An event is only queued when it is sent;
 * the next Step applies it and raises the calls, so the tests alternate between sending events and
 * stepping. The hero appends what it receives to its Calls list, which keeps growing through a
 * test, so later expectations contain the earlier calls as well.
 */
#include "PlayerInput.h"
#include "FrameworkTestTypes.h"

#include <gmock/gmock.h>

#include <limits>

using ::testing::Each;
using ::testing::ElementsAre;

namespace
{
class PlayerInputTest : public FFrameworkTest
{
protected:
    void SetUp() override
    {
        FFrameworkTest::SetUp();
        StartWorld();
        H = Hero();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use H without
        // a null check.
        ASSERT_NE(H, nullptr);
        // Starting the world already records calls such as Setup. Dropping them lets the tests
        // compare against exact lists.
        H->Calls.clear();
    }
    // Calls of the last frame, axis calls included.
    std::vector<std::string> LastFrameCalls() const
    {
        // Matches on the world's current frame number, so the result has to be read before the
        // next Step.
        std::vector<std::string> Names;
        for (const AFwTestHero::FCall& Call : H->Calls)
            if (Call.Frame == World->GetFrameNumber())
                Names.push_back(Call.Name);
        return Names;
    }

    AFwTestHero* H = nullptr;
};

TEST_F(PlayerInputTest, HeldKeyIsPressedOnceThenRepeatsAfterTheDelayAtTheIntervalUntilReleased)
{
    Player()->PressKey(EKeys::SpaceBar);
    Step();
    // Read after the step, so this is the frame that handled the press. Step(45) then ends at
    // Pressed + 45 and the release is handled at Pressed + 46. The next repeat would fall on
    // Pressed + 48, and the 20 further steps show that it does not come.
    const uint64 Pressed = World->GetFrameNumber();
    EXPECT_TRUE(Player()->IsInputKeyDown(EKeys::SpaceBar));
    Step(45);
    Player()->ReleaseKey(EKeys::SpaceBar);
    Step();
    Step(20);

    // 0.5 s is 30 frames, 0.1 s is 6 frames.
    EXPECT_THAT(H->FramesOf("Jump"), ElementsAre(Pressed));
    EXPECT_THAT(H->FramesOf("JumpRepeat"), ElementsAre(Pressed + 30, Pressed + 36, Pressed + 42));
    EXPECT_THAT(H->FramesOf("JumpReleased"), ElementsAre(Pressed + 46));
    EXPECT_FALSE(Player()->IsInputKeyDown(EKeys::SpaceBar));
}

TEST_F(PlayerInputTest, KeyChangesTakeEffectAtTheNextInputStep)
{
    Player()->PressKey(EKeys::SpaceBar);
    EXPECT_FALSE(Player()->IsInputKeyDown(EKeys::SpaceBar));
    EXPECT_TRUE(H->ActionNames().empty());
    Step();
    EXPECT_TRUE(Player()->IsInputKeyDown(EKeys::SpaceBar));
    EXPECT_TRUE(Player()->WasInputKeyJustPressed(EKeys::SpaceBar));
    Step();
    EXPECT_FALSE(Player()->WasInputKeyJustPressed(EKeys::SpaceBar));
    // The frame of the press counts as zero time down, so two steps after the press the key has
    // been held for one frame.
    EXPECT_NEAR(Player()->GetInputKeyTimeDown(EKeys::SpaceBar), FrameTime, 1.e-5f);
}

TEST_F(PlayerInputTest, TapWithinOneFrameRaisesPressedThenReleased)
{
    Player()->PressKey(EKeys::SpaceBar);
    Player()->ReleaseKey(EKeys::SpaceBar);
    Step();
    // Both changes are queued before the step, and neither may cancel the other even though the
    // key ends where it began.
    EXPECT_THAT(H->ActionNames(), ElementsAre("Jump", "bp Jump", "bp child Jump", "JumpReleased"));
    EXPECT_FALSE(Player()->IsInputKeyDown(EKeys::SpaceBar));
    EXPECT_TRUE(Player()->WasInputKeyJustReleased(EKeys::SpaceBar));
}

TEST_F(PlayerInputTest, PressingAHeldKeyAgainOrReleasingAnUpKeyDoesNothing)
{
    // This release comes first, while F is still up. It must neither raise a call nor swallow the
    // press queued right after it.
    Player()->ReleaseKey(EKeys::F);
    Player()->PressKey(EKeys::F);
    Step();
    Player()->PressKey(EKeys::F);
    Step();
    EXPECT_THAT(H->ActionNames(), ElementsAre("Fire"));
}

TEST_F(PlayerInputTest, EachKeyOfAnActionRaisesItsOwnPress)
{
    Player()->PressKey(EKeys::LeftMouseButton);
    Player()->PressKey(EKeys::F);
    Step();
    // Both keys are mapped to Fire. The second press counts although the action is already held
    // through the first.
    EXPECT_THAT(H->ActionNames(), ElementsAre("Fire", "Fire"));
}

TEST_F(PlayerInputTest, ModifierMappingsNeedTheModifierHeld)
{
    Player()->PressKey(EKeys::G);
    Step();
    // G has to go up first, because pressing a held key again does nothing. Shift goes down in a
    // step of its own, which must not raise the action by itself.
    Player()->ReleaseKey(EKeys::G);
    Player()->PressKey(EKeys::LeftShift);
    Step();
    Player()->PressKey(EKeys::G);
    Step();
    EXPECT_THAT(H->ActionNames(), ElementsAre("Shout"));
    // The frame shows that the single call came from the last step, with Shift held, and not from
    // the first press of G.
    EXPECT_THAT(H->FramesOf("Shout"), ElementsAre(World->GetFrameNumber()));
}

TEST_F(PlayerInputTest, AxesAreCalledEveryFrameWithTheSumOfTheirKeys)
{
    Step(2);
    Player()->PressKey(EKeys::W);
    Step();
    Player()->PressKey(EKeys::S);
    Step();
    Player()->ReleaseKey(EKeys::W);
    Step();
    Player()->ReleaseKey(EKeys::S);
    Step();
    // One value per step: two idle frames, W alone gives 1, W and S cancel to 0, S alone gives -1,
    // and no key gives 0 again.
    EXPECT_THAT(H->ValuesOf("MoveForward="), ElementsAre(0.f, 0.f, 1.f, 0.f, -1.f, 0.f));
    EXPECT_THAT(H->ValuesOf("MoveRight="), Each(0.f));
    // Each also matches an empty list, so the count proves that the axis was called in all six
    // frames.
    EXPECT_EQ(H->ValuesOf("MoveRight=").size(), 6u);
    EXPECT_FLOAT_EQ(H->InputComponent->GetAxisValue("MoveForward"), 0.f);
}

TEST_F(PlayerInputTest, AnalogueValuesHoldUntilSetAgain)
{
    Player()->SetAnalogValue(EKeys::MouseX, 0.5f);
    Step(2);
    // Two frames at 0.5 have turned 1.25 degrees each. The third must add nothing, or the yaw
    // would be 3.75.
    Player()->SetAnalogValue(EKeys::MouseX, 0.f);
    Step();
    // Turn feeds the control rotation: 0.5 * 2.5 degrees per frame.
    EXPECT_NEAR(Player()->GetControlRotation().Yaw, 2.5f, 1.e-4f);
    EXPECT_FLOAT_EQ(Player()->GetInputAnalogKeyState(EKeys::MouseX), 0.f);
}

TEST_F(PlayerInputTest, NativeBindingsRunBeforeTheBlueprintsParentsFirst)
{
    Player()->PressKey(EKeys::SpaceBar);
    Step();
    EXPECT_THAT(H->ActionNames(), ElementsAre("Jump", "bp Jump", "bp child Jump"));
    // Actions before axes; each axis's native binding before the Blueprint's.
    EXPECT_THAT(LastFrameCalls(), ElementsAre("Jump", "bp Jump", "bp child Jump",
                                              "MoveForward=", "MoveRight=", "bp MoveForward="));
}

TEST_F(PlayerInputTest, ComponentsHigherOnTheStackSeeKeysFirstAndConsumeThem)
{
    UInputComponent* Overlay = NewObject<UInputComponent>(Player());
    int32 OverlayFires = 0;
    FInputActionBinding& Binding =
        Overlay->BindAction("Fire", IE_Pressed, [&OverlayFires]() { ++OverlayFires; });
    EXPECT_TRUE(Binding.bConsumeInput);
    EXPECT_FALSE(Binding.bExecuteWhenPaused);
    Player()->PushInputComponent(Overlay);

    Player()->PressKey(EKeys::F);
    Step();
    EXPECT_EQ(OverlayFires, 1);
    EXPECT_TRUE(H->ActionNames().empty());

    // The hero's component is below the overlay, so it gets the key only once this binding stops
    // consuming it.
    Overlay->GetActionBinding(0).bConsumeInput = false;
    // The release needs its own step before F can count as newly pressed.
    Player()->ReleaseKey(EKeys::F);
    Step();
    Player()->PressKey(EKeys::F);
    Step();
    EXPECT_EQ(OverlayFires, 2);
    EXPECT_THAT(H->ActionNames(), ElementsAre("Fire"));

    EXPECT_TRUE(Player()->PopInputComponent(Overlay));
    Player()->ReleaseKey(EKeys::F);
    Step();
    Player()->PressKey(EKeys::F);
    Step();
    EXPECT_EQ(OverlayFires, 2);
    EXPECT_THAT(H->ActionNames(), ElementsAre("Fire", "Fire"));
}

TEST_F(PlayerInputTest, KeyMapsFollowTheSettingsOnceRebuilt)
{
    UInputSettings* Settings = UInputSettings::GetInputSettings();
    Step(); // the key map is built
    // Adding to the array directly leaves the key map already built as it was, so H raises nothing
    // yet.
    Settings->ActionMappings.Add(FInputActionKeyMapping("Fire", EKeys::H));
    Player()->PressKey(EKeys::H);
    Step();
    EXPECT_TRUE(H->ActionNames().empty());

    Settings->ForceRebuildKeymaps();
    // H is still down from the earlier press and must come up before it can raise a new one.
    Player()->ReleaseKey(EKeys::H);
    Step();
    Player()->PressKey(EKeys::H);
    Step();
    EXPECT_THAT(H->ActionNames(), ElementsAre("Fire"));

    // Unlike the direct change above, removal through the method needs no explicit rebuild. The
    // list stays at the one earlier Fire.
    Settings->RemoveActionMapping(FInputActionKeyMapping("Fire", EKeys::H));
    Player()->ReleaseKey(EKeys::H);
    Step();
    Player()->PressKey(EKeys::H);
    Step();
    EXPECT_THAT(H->ActionNames(), ElementsAre("Fire"));
}

TEST_F(PlayerInputTest, BadKeysAndValuesAreRefusedWithAMessage)
{
    const FOutputDevice& Log = Engine->GetCore().GetLog();
    EXPECT_FALSE(Player()->PressKey(FKey("NoSuchKey")));
    EXPECT_TRUE(Log.Contains(FString("\"NoSuchKey\" is not a known key")));
    EXPECT_FALSE(Player()->SetAnalogValue(EKeys::W, 1.f));
    EXPECT_TRUE(Log.Contains(FString("W is not an analogue key")));
    EXPECT_FALSE(Player()->SetAnalogValue(EKeys::MouseX, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(Player()->InputKey(EKeys::W, IE_Axis));
    // Events act only at a step, so without this one a wrongly accepted event would go unnoticed.
    Step();
    EXPECT_FALSE(Player()->IsInputKeyDown(FKey("NoSuchKey")));
    EXPECT_FLOAT_EQ(Player()->GetInputAnalogKeyState(EKeys::MouseX), 0.f);
}

TEST_F(PlayerInputTest, MappingsToUnknownKeysAreReportedAndSkipped)
{
    UInputSettings* Settings = UInputSettings::GetInputSettings();
    // The bad mapping is reported during the next step, not here. The valid F mapping of the same
    // action must go on working.
    Settings->AddActionMapping(FInputActionKeyMapping("Fire", FKey("Bogus")));
    Step();
    EXPECT_TRUE(Engine->GetCore().GetLog().Contains(
        FString("action Fire is mapped to \"Bogus\", which is not a key")));
    Player()->PressKey(EKeys::F);
    Step();
    EXPECT_THAT(H->ActionNames(), ElementsAre("Fire"));
}

} // namespace
