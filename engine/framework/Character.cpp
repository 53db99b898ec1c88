/*
 * Keeps the jump and launch state of a capsule-shaped pawn and leaves the actual motion to its
 * movement component. Jump and StopJumping record what the player wants; the component calls
 * CheckJumpInput before it moves the capsule and ClearJumpInput afterwards, and the jump fields
 * carry the state between those calls. DoJump in the component asks CanJump again before it
 * changes the velocity. Mode changes come back through OnMovementModeChanged, which ends a jump on
 * landing, and Landed passes the hit on to the blueprint event and the delegate.
 */
#include "Character.h"

#include "PrimitiveComponent.h"
#include "Reflection.h"

IMPLEMENT_DELEGATE_SIGNATURE(FLandedSignature, "/Script/Engine")

const FName ACharacter::CapsuleComponentName(TEXT("CollisionCylinder"));
const FName ACharacter::CharacterMovementComponentName(TEXT("CharMoveComp"));

IMPLEMENT_CLASS(ACharacter, "/Script/Engine")
void ACharacter::RegisterClass(TClassBuilder<ACharacter>& C)
{
    C.Property(MEMBER(CapsuleComponent), CPF_VisibleAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(CharacterMovement), CPF_VisibleAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(bPressedJump), CPF_BlueprintReadOnly);
    C.Property(MEMBER(JumpKeyHoldTime), CPF_BlueprintReadOnly);
    C.Property(MEMBER(JumpForceTimeRemaining), CPF_BlueprintReadOnly);
    C.Property(MEMBER(JumpMaxHoldTime), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(JumpMaxCount), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(JumpCurrentCount), CPF_BlueprintReadOnly);
    C.Property(MEMBER(LandedDelegate), CPF_BlueprintAssignable | CPF_BlueprintCallable);
    C.Function(MEMBER(Jump), FUNC_BlueprintCallable);
    C.Function(MEMBER(StopJumping), FUNC_BlueprintCallable);
    C.Function(MEMBER(CanJump), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(IsJumpProvidingForce), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(LaunchCharacter), FUNC_BlueprintCallable,
               {"LaunchVelocity", "bXYOverride", "bZOverride"});
    C.Function(MEMBER(GetCapsuleComponent), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(GetCharacterMovement), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Event(EVENT(OnLanded), FUNC_BlueprintCallable);
    C.Event(EVENT(OnLaunched), FUNC_None);
}

ACharacter::ACharacter()
{
    CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(CapsuleComponentName);
    CapsuleComponent->InitCapsuleSize(34.f, 88.f);
    CapsuleComponent->SetCollisionProfileName(FName("Pawn"));
    RootComponent = CapsuleComponent;

    CharacterMovement = CreateDefaultSubobject<UCharacterMovementComponent>(CharacterMovementComponentName);
    // The component moves whatever UpdatedComponent points at, so it must be the root capsule for
    // the whole actor to follow.
    CharacterMovement->UpdatedComponent = CapsuleComponent;
}

ACharacter::ACharacter(const FObjectInitializer&) : ACharacter() {}

UMovementComponent* ACharacter::GetMovementComponent() const
{
    return CharacterMovement;
}

void ACharacter::PostInitializeComponents()
{
    Super::PostInitializeComponents();
    // Fills in the capsule if UpdatedComponent is still null by now; one set earlier to something
    // else is kept.
    if (CharacterMovement && !CharacterMovement->UpdatedComponent)
        CharacterMovement->UpdatedComponent = CapsuleComponent;
}

void ACharacter::Jump()
{
    bPressedJump = true;
    JumpKeyHoldTime = 0.f;
}

void ACharacter::StopJumping()
{
    bPressedJump = false;
    ResetJumpState();
}

bool ACharacter::CanJump() const
{
    return CanJumpInternal();
}

bool ACharacter::CanJumpInternal() const
{
    if (!CharacterMovement || !CharacterMovement->CanAttemptJump())
        return false;
    // Holding the jump keeps the jump going until the hold time is used up.
    if (bWasJumping && JumpMaxHoldTime > 0.f)
        return bPressedJump && JumpKeyHoldTime < JumpMaxHoldTime;
    // Walking off a ledge counts as the first jump.
    if (JumpCurrentCount == 0 && CharacterMovement->IsFalling())
        return JumpCurrentCount + 1 < JumpMaxCount;
    return JumpCurrentCount < JumpMaxCount;
}

void ACharacter::CheckJumpInput(float DeltaTime)
{
    (void)DeltaTime;
    if (!CharacterMovement || !bPressedJump)
        return;
    // Counts the ledge as the first jump before CanJump runs. With JumpMaxCount 2, the count goes
    // from 0 to 1 here, 1 < 2 allows the air jump, and it ends at 2; with 1, no jump is left.
    if (JumpCurrentCount == 0 && CharacterMovement->IsFalling())
        ++JumpCurrentCount;
    const bool bDidJump = CanJump() && CharacterMovement->DoJump();
    // While the key is held, bDidJump can stay true in later updates, but that is still the same
    // jump, so the count and the force timer are set once, at its start.
    if (bDidJump && !bWasJumping)
    {
        ++JumpCurrentCount;
        JumpForceTimeRemaining = JumpMaxHoldTime;
        OnJumped();
    }
    bWasJumping = bDidJump;
}

void ACharacter::ClearJumpInput(float DeltaTime)
{
    if (bPressedJump)
    {
        // With JumpMaxHoldTime 0.2 and updates of 0.1, the request survives the first update (0.1)
        // and ends after the second (0.2). With 0, the first call already clears it.
        JumpKeyHoldTime += DeltaTime;
        // A jump is asked for once unless holding it can keep it going.
        if (JumpKeyHoldTime >= JumpMaxHoldTime)
            bPressedJump = false;
    }
    else
    {
        JumpForceTimeRemaining = 0.f;
        bWasJumping = false;
    }
    if (JumpForceTimeRemaining > 0.f)
        JumpForceTimeRemaining = FMath::Max(0.f, JumpForceTimeRemaining - DeltaTime);
}

void ACharacter::ResetJumpState()
{
    bPressedJump = false;
    bWasJumping = false;
    JumpKeyHoldTime = 0.f;
    JumpForceTimeRemaining = 0.f;
    // In the air the count is kept, so letting go of the key does not hand out fresh jumps.
    if (CharacterMovement && !CharacterMovement->IsFalling())
        JumpCurrentCount = 0;
}

bool ACharacter::IsJumpProvidingForce() const
{
    return JumpForceTimeRemaining > 0.f;
}

void ACharacter::LaunchCharacter(FVector LaunchVelocity, bool bXYOverride, bool bZOverride)
{
    if (!CharacterMovement)
        return;
    if (LaunchVelocity.ContainsNaN())
    {
        UE_LOG(LogEngine, Warning, TEXT("%s: launch velocity %s is not a number; ignored"), *GetName(),
               *LaunchVelocity.ToString());
        return;
    }
    // For example, (0, 0, 500) with only bZOverride set, at a velocity of (300, 0, -200), launches
    // at (300, 0, 500).
    FVector FinalVelocity = LaunchVelocity;
    const FVector CurrentVelocity = CharacterMovement->Velocity;
    if (!bXYOverride)
    {
        FinalVelocity.X += CurrentVelocity.X;
        FinalVelocity.Y += CurrentVelocity.Y;
    }
    if (!bZOverride)
        FinalVelocity.Z += CurrentVelocity.Z;
    CharacterMovement->Launch(FinalVelocity);
    OnLaunched(LaunchVelocity, bXYOverride, bZOverride);
}

void ACharacter::Landed(const FHitResult& Hit)
{
    OnLanded(Hit);
    LandedDelegate.Broadcast(Hit);
}

void ACharacter::OnMovementModeChanged(EMovementMode PrevMovementMode, uint8 PreviousCustomMode)
{
    (void)PrevMovementMode;
    (void)PreviousCustomMode;
    // Landing, or falling without having jumped, ends the jump.
    if (!bPressedJump || !CharacterMovement || !CharacterMovement->IsFalling())
        ResetJumpState();
}
