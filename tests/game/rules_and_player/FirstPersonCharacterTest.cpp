/*
 * Tests the player character's constructor defaults, input bindings, movement and look input, and
 * the forced kill. Constructor values are read from the class default object, so that test starts
 * no world, while the others start one and use its player. Input handlers are called by reflected
 * name, as a binding would trigger them. Movement input can be read back at once as a pending
 * vector, but look input reaches the control rotation only after a world tick.
 */
#include "CameraComponent.h"
#include "GameTestFixture.h"
#include "InputComponent.h"
#include "LifeSystem.h"
#include "ManaSystem.h"
#include "PlayerController.h"

#include <gmock/gmock.h>

#include <cmath>

namespace
{
using FirstPersonCharacterTest = FGameTest;
using testing::ElementsAre;

// Calls a reflected function that takes one float; the name has to match the registered one
// exactly.
void Call(UObject* Object, const char* Function, float Value)
{
    Object->CallFunctionByName<void, float>(FName(Function), Value);
}

TEST_F(FirstPersonCharacterTest, ConstructorMakesTheCameraAndThePoolsUnderTheirNames)
{
    AFirstPersonCharacter* Default = GetMutableDefault<AFirstPersonCharacter>();
    ASSERT_NE(Default->CameraComponent, nullptr);
    EXPECT_EQ(Default->CameraComponent->GetFName(), FName("Camera"));
    EXPECT_EQ(Default->CameraComponent->RelativeLocation, FVector(-39.56f, 1.75f, 64.f));
    EXPECT_TRUE(Default->CameraComponent->bUsePawnControlRotation);
    EXPECT_EQ(Default->GetDefaultSubobjectByName(FName("LifeSystemComponent")), Default->LifeSystemComponent);
    EXPECT_EQ(Default->GetDefaultSubobjectByName(FName("ManaSystemComponent")), Default->ManaSystemComponent);
    EXPECT_FLOAT_EQ(Default->GetCapsuleComponent()->GetUnscaledCapsuleRadius(), 55.f);
    EXPECT_FLOAT_EQ(Default->GetCapsuleComponent()->GetUnscaledCapsuleHalfHeight(), 85.f);
    EXPECT_TRUE(Default->CanMoveCharacter);
    EXPECT_TRUE(Default->CanMoveCamera);
    EXPECT_EQ(Default->MovementType, EQuobelMovementType::QB_Walk);
}

TEST_F(FirstPersonCharacterTest, InputIsBoundInOrder)
{
    StartWorld(PlayerGameMode());
    ASSERT_NE(Player(), nullptr);
    UInputComponent* Input = Player()->InputComponent;
    ASSERT_NE(Input, nullptr);
    std::vector<std::string> Actions;
    for (int32 Index = 0; Index < Input->GetNumActionBindings(); ++Index)
    {
        const FInputActionBinding& Binding = Input->GetActionBinding(Index);
        // Each binding becomes a name and the number of its key event. In Unreal's EInputEvent 0
        // is pressed, 1 released and 2 repeat, so Jump is bound to press, then repeat, then
        // release.
        Actions.push_back(Binding.ActionName.ToUtf8() + "/" +
                          std::to_string(int(Binding.KeyEvent.GetValue())));
    }
    EXPECT_THAT(Actions, ElementsAre("Jump/0", "Jump/2", "Jump/1", "Interact/0", "CheatKillPlayer/0"));
}

TEST_F(FirstPersonCharacterTest, MovementAxesGiveInputOnlyWhenAllowedAndNotZero)
{
    StartWorld(PlayerGameMode());
    AFirstPersonCharacter* Hero = Player();
    Call(Hero, "MoveForward", 0.f);
    // NaN compares unequal to zero, so a plain test against zero would let it through and spoil
    // the pending vector.
    Call(Hero, "MoveRight", std::nanf(""));
    EXPECT_TRUE(Hero->GetPendingMovementInputVector().IsZero());
    Call(Hero, "MoveForward", 0.5f);
    Call(Hero, "MoveRight", -1.f);
    // Input from both axes adds up: half of forward, minus the whole right vector.
    EXPECT_TRUE(Hero->GetPendingMovementInputVector().Equals(
        Hero->GetActorForwardVector() * 0.5f - Hero->GetActorRightVector(), 1e-5f));
    // Clears what the earlier calls left pending, so the last check sees just the blocked call.
    Hero->ConsumeMovementInputVector();
    Hero->CanMoveCharacter = false;
    Call(Hero, "MoveForward", 1.f);
    EXPECT_TRUE(Hero->GetPendingMovementInputVector().IsZero());
}

TEST_F(FirstPersonCharacterTest, LookInputPassesOnlyWhileTheCameraMayMove)
{
    StartWorld(PlayerGameMode());
    AFirstPersonCharacter* Hero = Player();
    APlayerController* Controller = World->GetFirstPlayerController();
    World->Tick(0.02f); // the rate functions read the frame time
    const FRotator Before = Controller->GetControlRotation();
    Hero->CanMoveCamera = false;
    // Yaw is added directly as well as through the rate functions, so the lock must hold on both
    // paths.
    Hero->AddControllerYawInput(10.f);
    Call(Hero, "TurnAtRate", 1.f);
    Call(Hero, "LookUpAtRate", 1.f);
    World->Tick(0.02f);
    EXPECT_EQ(Controller->GetControlRotation(), Before);

    // 0.5 deflection at 45 per second over a frame of 0.02 s: 0.45 of yaw input.
    Hero->CanMoveCamera = true;
    const float YawScale = Controller->InputYawScale;
    Call(Hero, "TurnAtRate", 0.5f);
    World->Tick(0.02f);
    // The change is measured from Before, since the starting yaw need not be zero, and is scaled
    // by the controller's own yaw factor.
    EXPECT_NEAR(Controller->GetControlRotation().Yaw - Before.Yaw, 0.45f * YawScale, 1e-3f);
}

TEST_F(FirstPersonCharacterTest, ForceKillPlayerDealsTheWholeMaximum)
{
    StartWorld(PlayerGameMode());
    AFirstPersonCharacter* Hero = Player();
    ULifeSystem* Life = Hero->LifeSystemComponent;
    Life->IsInvincible = true;
    Hero->CallFunctionByName<void>(FName("ForceKillPlayer"));
    // Invincibility blocks even the forced kill, and the combat timer must not start either.
    EXPECT_FLOAT_EQ(Life->HPActual, 100.f);
    EXPECT_FLOAT_EQ(Life->ActualTimeToExitCombat, 0.f);
    Life->IsInvincible = false;
    // The damage equals the maximum of 100, not the current life: 130 leaves 30, and the next call
    // takes 30 down to 0 rather than to -70.
    Life->HPActual = 130.f;
    Hero->CallFunctionByName<void>(FName("ForceKillPlayer"));
    EXPECT_FLOAT_EQ(Life->HPActual, 30.f) << "more life than the maximum survives";
    Hero->CallFunctionByName<void>(FName("ForceKillPlayer"));
    EXPECT_FLOAT_EQ(Life->HPActual, 0.f);
}
} // namespace
