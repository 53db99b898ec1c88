#pragma once

#include "CharacterMovementComponent.h"
#include "Pawn.h"

class UCapsuleComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FLandedSignature, const FHitResult&, Hit)

// A walking pawn: an upright capsule moved by a UCharacterMovementComponent, with jumping and launching.
class ACharacter : public APawn
{
    DECLARE_CLASS(ACharacter, APawn)
public:
    ACharacter();
    explicit ACharacter(const FObjectInitializer& ObjectInitializer);

    // Sub-object names, so subclasses can give them other classes (SetDefaultSubobjectClass).
    static const FName CapsuleComponentName;
    static const FName CharacterMovementComponentName;

    UCapsuleComponent* GetCapsuleComponent() const { return CapsuleComponent; }
    UCharacterMovementComponent* GetCharacterMovement() const { return CharacterMovement; }
    UMovementComponent* GetMovementComponent() const override;

    // Jumping: Jump asks for a jump that the movement component makes at its next update when the
    // character can jump (on the ground, fewer than JumpMaxCount jumps); StopJumping lets go.
    virtual void Jump();
    virtual void StopJumping();
    bool CanJump() const;
    virtual bool CanJumpInternal() const;
    void CheckJumpInput(float DeltaTime);
    void ClearJumpInput(float DeltaTime);
    void ResetJumpState();
    bool IsJumpProvidingForce() const;
    float GetJumpMaxHoldTime() const { return JumpMaxHoldTime; }

    bool bPressedJump = false;
    bool bWasJumping = false;
    float JumpKeyHoldTime = 0.f;
    float JumpForceTimeRemaining = 0.f;
    // How long holding the jump keeps pushing up (0: the jump is one impulse).
    float JumpMaxHoldTime = 0.f;
    int32 JumpMaxCount = 1;
    int32 JumpCurrentCount = 0;

    // Sets the velocity at the next movement update: LaunchVelocity replaces the horizontal and/or vertical
    // part (the overrides) or is added to it; the character falls from there.
    virtual void LaunchCharacter(FVector LaunchVelocity, bool bXYOverride, bool bZOverride);

    // Called by the movement component when the character lands (while it is still falling).
    virtual void Landed(const FHitResult& Hit);
    virtual void OnMovementModeChanged(EMovementMode PrevMovementMode, uint8 PreviousCustomMode = 0);
    virtual void OnJumped() {}
    FLandedSignature LandedDelegate;

    void PostInitializeComponents() override;

    // Blueprint events.
    IMPLEMENTABLE_EVENT(void, OnLanded, const FHitResult&, Hit)
    IMPLEMENTABLE_EVENT(void, OnLaunched, FVector, LaunchVelocity, bool, bXYOverride, bool, bZOverride)

protected:
    UCapsuleComponent* CapsuleComponent = nullptr;
    UCharacterMovementComponent* CharacterMovement = nullptr;
};
