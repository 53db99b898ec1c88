#pragma once

#include "CollisionShapes.h"
#include "MovementComponent.h"

class ACharacter;
class UCapsuleComponent;

// How a character moves at the moment.
enum EMovementMode : uint8
{
    MOVE_None = 0,
    MOVE_Walking = 1,
    MOVE_NavWalking = 2,
    MOVE_Falling = 3,
    MOVE_Swimming = 4,
    MOVE_Flying = 5,
    MOVE_Custom = 6,
    MOVE_MAX = 7,
};
DECLARE_ENUM(EMovementMode)

// The floor under a character, as the last downward sweep found it.
struct FFindFloorResult
{
    bool bBlockingHit = false;
    bool bWalkableFloor = false;
    // From the bottom of the capsule down to the floor.
    float FloorDist = 0.f;
    FHitResult HitResult;

    bool IsWalkableFloor() const { return bBlockingHit && bWalkableFloor; }
    void Clear() { *this = FFindFloorResult(); }
};

// Walking, falling and flying for an ACharacter's capsule: the pawn's movement input becomes an
// acceleration, velocity follows from acceleration, friction, braking and gravity, and the capsule is
// swept through the world, sliding along what blocks it and stepping up low ledges. Deterministic; no
// physics. Runs in the world's movement step (PerformMovement), after the ticks.
class UCharacterMovementComponent : public UMovementComponent
{
    DECLARE_CLASS(UCharacterMovementComponent, UMovementComponent)
public:
    UCharacterMovementComponent();

    // The world's gravity (cm/s^2), scaled by GravityScale.
    static constexpr float DefaultGravityZ = -980.f;
    // Falling speed never exceeds this (cm/s).
    static constexpr float TerminalVelocity = 4000.f;
    // While walking the capsule hovers this far above the floor, so that sweeps along it do not touch it.
    static constexpr float MinFloorDist = 1.9f;
    static constexpr float MaxFloorDist = 2.4f;
    // Below this speed braking stops the character (cm/s).
    static constexpr float BrakeToStopVelocity = 10.f;

    TEnumAsByte<EMovementMode> MovementMode = MOVE_Walking;
    TEnumAsByte<EMovementMode> DefaultLandMovementMode = MOVE_Walking;
    uint8 CustomMovementMode = 0;

    float MaxWalkSpeed = 600.f;
    float MaxWalkSpeedCrouched = 300.f;
    float MaxFlySpeed = 600.f;
    float MaxCustomMovementSpeed = 600.f;
    float MaxAcceleration = 2048.f;
    float BrakingDecelerationWalking = 2048.f;
    float BrakingDecelerationFalling = 0.f;
    float BrakingDecelerationFlying = 0.f;
    float GroundFriction = 8.f;
    float BrakingFrictionFactor = 2.f;
    float BrakingFriction = 0.f;
    bool bUseSeparateBrakingFriction = false;
    float FallingLateralFriction = 0.f;
    float JumpZVelocity = 420.f;
    float AirControl = 0.05f;
    float AirControlBoostMultiplier = 2.f;
    float AirControlBoostVelocityThreshold = 25.f;
    float GravityScale = 1.f;
    float MaxStepHeight = 45.f;
    float Mass = 100.f;
    bool bCanWalkOffLedges = true;
    // Without a controller a character does not move unless this is set.
    bool bRunPhysicsWithNoController = false;
    // Turning: towards the acceleration, or towards the controller's yaw, at RotationRate.Yaw deg/s.
    bool bOrientRotationToMovement = false;
    bool bUseControllerDesiredRotation = false;
    FRotator RotationRate = FRotator(0.f, 360.f, 0.f);

    // The acceleration of the last update, from the movement input.
    FVector GetCurrentAcceleration() const { return Acceleration; }
    const FFindFloorResult& GetCurrentFloor() const { return CurrentFloor; }
    ACharacter* GetCharacterOwner() const;

    // Walkable surfaces: the floor angle in degrees and the matching minimum normal Z.
    float GetWalkableFloorAngle() const { return WalkableFloorAngle; }
    float GetWalkableFloorZ() const { return WalkableFloorZ; }
    void SetWalkableFloorAngle(float InWalkableFloorAngle);
    void SetWalkableFloorZ(float InWalkableFloorZ);
    // A surface whose normal is within the walkable angle.
    bool IsWalkable(const FHitResult& Hit) const;
    // A hit under the capsule (centred at CapsuleLocation) that it can stand on: a walkable face, or the
    // edge of one within the capsule's footprint.
    bool IsWalkableFloorHit(const FHitResult& Hit, const FVector& CapsuleLocation) const;

    void SetMovementMode(EMovementMode NewMovementMode, uint8 NewCustomMode = 0);
    void SetDefaultMovementMode() { SetMovementMode(DefaultLandMovementMode); }
    bool IsFalling() const { return MovementMode == MOVE_Falling; }
    bool IsMovingOnGround() const { return MovementMode == MOVE_Walking || MovementMode == MOVE_NavWalking; }
    bool IsFlying() const { return MovementMode == MOVE_Flying; }
    bool IsWalking() const { return IsMovingOnGround(); }

    float GetGravityZ() const { return DefaultGravityZ * GravityScale; }
    float GetMaxSpeed() const override;
    float GetMaxAcceleration() const { return MaxAcceleration; }
    float GetMaxBrakingDeceleration() const;

    // Velocity changes applied at the next update: an impulse (divided by Mass unless bVelocityChange),
    // a force over the update's time, and a launch that replaces the velocity and makes the character fall.
    void AddImpulse(FVector Impulse, bool bVelocityChange = false);
    void AddForce(FVector Force);
    void Launch(const FVector& LaunchVelocity);
    FVector GetPendingLaunchVelocity() const { return PendingLaunchVelocity; }
    void StopMovementImmediately() override;
    // Jumps now if the character can: upward velocity JumpZVelocity, falling.
    virtual bool DoJump();
    bool CanAttemptJump() const { return IsMovingOnGround() || IsFalling(); }

    // A velocity asked for by path following for the next update, instead of the movement input.
    void RequestDirectMove(const FVector& MoveVelocity, bool bForceMaxSpeed);
    void ClearRequestedMove() { bHasRequestedVelocity = false; }

    // Sweeps the capsule down and reports the walkable floor within reach.
    void FindFloor(FFindFloorResult& OutFloorResult) const;

    // One movement step: input, launch and jump, then the current movement mode's physics.
    void PerformMovement(float DeltaTime) override;

    void OnRegister() override;

protected:
    virtual void PhysWalking(float DeltaTime);
    virtual void PhysFalling(float DeltaTime);
    virtual void PhysFlying(float DeltaTime);
    virtual void PhysCustom(float DeltaTime) { (void)DeltaTime; }
    virtual void OnMovementModeChanged(EMovementMode PreviousMovementMode, uint8 PreviousCustomMode);
    // Velocity from acceleration, friction and braking (the velocity's length is capped at the max speed).
    void CalcVelocity(float DeltaTime, float Friction, float BrakingDeceleration);
    void ApplyVelocityBraking(float DeltaTime, float Friction, float BrakingDeceleration);
    void PhysicsRotation(float DeltaTime);

    // Sweeps the capsule by Delta and stops short of the first blocking hit; an overlap at the start is
    // pushed out along the hit's normal first. Returns whether the capsule moved.
    bool SafeMoveUpdatedComponent(const FVector& Delta, FHitResult& OutHit);
    // Slides the rest of a blocked move along the surface (and along the crease of two), up to a few times.
    // True when, falling, the slide ends on ground to land on (Hit is then that ground).
    bool SlideAlongSurface(const FVector& Delta, float Time, const FVector& Normal, FHitResult& Hit);
    bool StepUp(const FVector& Delta, const FHitResult& Hit);
    void MoveAlongFloor(const FVector& Delta);
    // Keeps the capsule between MinFloorDist and MaxFloorDist above the current floor.
    void AdjustFloorHeight();
    bool IsValidLandingSpot(const FHitResult& Hit) const;
    void ProcessLanded(const FHitResult& Hit);

    // Finds the floor again unless the one found last still holds (see FFloorCheck).
    void UpdateCurrentFloor();
    bool IsCurrentFloorUpToDate() const;

    UCapsuleComponent* GetCapsule() const;
    bool SweepCapsule(FHitResult& OutHit, const FVector& Start, const FVector& End,
                      float RadiusShrink = 0.f) const;

    FVector Acceleration = FVector::ZeroVector;
    FFindFloorResult CurrentFloor;
    FVector PendingLaunchVelocity = FVector::ZeroVector;
    FVector PendingImpulseToApply = FVector::ZeroVector;
    FVector PendingForceToApply = FVector::ZeroVector;
    FVector RequestedVelocity = FVector::ZeroVector;
    bool bHasRequestedVelocity = false;
    bool bForceMaxSpeedForRequest = false;

private:
    // The capsule and the floor as they stood when CurrentFloor was found. While neither has moved, nor
    // has the floor stopped blocking, the floor is the same: a character standing still, or one checking
    // at the start of its update the floor it found at the end of the last, does not sweep for it again.
    struct FFloorCheck
    {
        bool bValid = false;
        FCollisionBody Capsule;
        FCollisionBody Floor;
    } FloorCheck;

    float WalkableFloorAngle = 44.765f;
    float WalkableFloorZ = 0.71f;
    mutable ACharacter* CachedCharacterOwner = nullptr;
};
