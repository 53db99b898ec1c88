/*
 * Moves a character's capsule through the world, one update per PerformMovement call. Input,
 * requested velocities, jumps, impulses and launches are gathered first and turned into
 * Acceleration, Velocity and a MovementMode; the handler for that mode then works out the velocity
 * and moves the capsule by sweeps, sliding or stepping up where it is blocked. CurrentFloor ties
 * the walking steps together: it is refreshed before and after the walk, and losing it normally
 * turns the mode to falling until ProcessLanded ends the fall. What is asked for between updates
 * waits in the Pending and Requested fields.
 */
#include "CharacterMovementComponent.h"

#include "Character.h"
#include "Controller.h"
#include "PrimitiveComponent.h"
#include "Reflection.h"
#include "ScopedMovementUpdate.h"
#include "ScopedProximityCache.h"
#include "World.h"
#include "WorldCollision.h"

IMPLEMENT_ENUM(EMovementMode, "/Script/Engine", false, {"MOVE_None", MOVE_None},
               {"MOVE_Walking", MOVE_Walking}, {"MOVE_NavWalking", MOVE_NavWalking},
               {"MOVE_Falling", MOVE_Falling}, {"MOVE_Swimming", MOVE_Swimming}, {"MOVE_Flying", MOVE_Flying},
               {"MOVE_Custom", MOVE_Custom}, {"MOVE_MAX", MOVE_MAX})

IMPLEMENT_CLASS(UCharacterMovementComponent, "/Script/Engine")
void UCharacterMovementComponent::RegisterClass(TClassBuilder<UCharacterMovementComponent>& C)
{
    constexpr uint64 Edit = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    // Read-only for blueprints, as is CustomMovementMode: a change has to go through
    // SetMovementMode, which also refreshes the floor and tells the character.
    C.Property(MEMBER(MovementMode), CPF_BlueprintReadOnly);
    C.Property(MEMBER(DefaultLandMovementMode), Edit);
    C.Property(MEMBER(CustomMovementMode), CPF_BlueprintReadOnly);
    C.Property(MEMBER(MaxWalkSpeed), Edit);
    C.Property(MEMBER(MaxWalkSpeedCrouched), Edit);
    C.Property(MEMBER(MaxFlySpeed), Edit);
    C.Property(MEMBER(MaxCustomMovementSpeed), Edit);
    C.Property(MEMBER(MaxAcceleration), Edit);
    C.Property(MEMBER(BrakingDecelerationWalking), Edit);
    C.Property(MEMBER(BrakingDecelerationFalling), Edit);
    C.Property(MEMBER(BrakingDecelerationFlying), Edit);
    C.Property(MEMBER(GroundFriction), Edit);
    C.Property(MEMBER(BrakingFrictionFactor), Edit);
    C.Property(MEMBER(BrakingFriction), Edit);
    C.Property(MEMBER(bUseSeparateBrakingFriction), Edit);
    C.Property(MEMBER(FallingLateralFriction), Edit);
    C.Property(MEMBER(JumpZVelocity), Edit);
    C.Property(MEMBER(AirControl), Edit);
    C.Property(MEMBER(AirControlBoostMultiplier), Edit);
    C.Property(MEMBER(AirControlBoostVelocityThreshold), Edit);
    C.Property(MEMBER(GravityScale), Edit);
    C.Property(MEMBER(MaxStepHeight), Edit);
    C.Property(MEMBER(Mass), Edit);
    C.Property(MEMBER(bCanWalkOffLedges), Edit);
    C.Property(MEMBER(bRunPhysicsWithNoController), Edit);
    C.Property(MEMBER(bOrientRotationToMovement), Edit);
    C.Property(MEMBER(bUseControllerDesiredRotation), Edit);
    C.Property(MEMBER(RotationRate), Edit);
    // The angle and the Z limit describe the same slope. SetWalkableFloorAngle and
    // SetWalkableFloorZ write both, and the walkability tests read WalkableFloorZ.
    C.Property(MEMBER(WalkableFloorAngle), CPF_EditAnywhere | CPF_Private);
    C.Property(MEMBER(WalkableFloorZ), CPF_VisibleAnywhere | CPF_Private);
    C.Function(MEMBER(SetMovementMode), FUNC_BlueprintCallable, {"NewMovementMode", "NewCustomMode"});
    C.Function(MEMBER(IsFalling), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(IsMovingOnGround), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(IsFlying), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(GetMaxSpeed), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(GetCurrentAcceleration), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(AddImpulse), FUNC_BlueprintCallable, {"Impulse", "bVelocityChange"});
    C.Function(MEMBER(AddForce), FUNC_BlueprintCallable, {"Force"});
    C.Function(MEMBER(StopMovementImmediately), FUNC_BlueprintCallable);
    C.Function(MEMBER(SetWalkableFloorAngle), FUNC_BlueprintCallable, {"InWalkableFloorAngle"});
    C.Function(MEMBER(SetWalkableFloorZ), FUNC_BlueprintCallable, {"InWalkableFloorZ"});
}

namespace
{
// A blocked move stops this far from the surface, so the next sweep does not start touching it. It backs
// off along the way it came, which the sweep found clear: stepping back along the surface's normal instead
// could push the capsule into whatever stands behind it (a crowd pressed together).
constexpr float SweepSkin = 0.1f;
// A move that meets the surface at a glancing angle backs off no further than this.
constexpr float MaxSkinBackOff = 1.f;
// Extra push when leaving an overlap.
constexpr float PenetrationPullback = 0.125f;
// Bounds the push-out loop in SafeMoveUpdatedComponent, where leaving one body may lead straight
// into the next.
constexpr int32 MaxPenetrationAttempts = 4;
// How far past its expected travel an update gathers what its sweeps may hit (a sweep reaching further
// walks the broad phase: only the cost changes).
constexpr float ProximityMargin = 5.f;
constexpr int32 MaxSlideIterations = 3;
// The floor sweep uses a slightly thinner capsule, so walls beside the character are not its floor.
constexpr float FloorSweepRadiusShrink = 1.f;
// An edge this close to the rim of the capsule is not stood on.
constexpr float SweepEdgeRejectDistance = 0.15f;
// The surface at an edge is probed this far in from the edge, from this high above to as far below.
constexpr float EdgeProbeInset = 0.5f;
constexpr float EdgeProbeHeight = 2.f;
// Air friction while flying.
constexpr float FlyingFriction = 0.15f;
// Braking works in steps no longer than this, so strong friction stays stable.
constexpr float BrakingSubStepTime = 1.f / 33.f;
// PerformMovement skips updates shorter than this, which also keeps the divisions by DeltaTime in
// PhysWalking and PhysFlying finite.
constexpr float MinTickTime = 1.e-6f;
// Speed above max by less than this fraction is not "over max".
constexpr float OverVelocityPercent = 1.01f;

// Hits report the surface's normal in ImpactNormal; some only fill Normal.
FVector SurfaceNormal(const FHitResult& Hit)
{
    return Hit.ImpactNormal.IsNearlyZero() ? Hit.Normal : Hit.ImpactNormal;
}

// A move along a walkable slope that keeps the horizontal part of Delta.
FVector GroundMovementDelta(const FVector& Delta, const FHitResult& FloorHit, bool bWalkable)
{
    const FVector Normal = SurfaceNormal(FloorHit);
    // Solves the slope's plane equation for Z. With the normal (-0.707, 0, 0.707) of a 45 degree
    // slope, a Delta of (10, 0, 0) becomes (10, 0, 10), so climbing costs no horizontal speed. A
    // flat floor needs no change, and a normal with almost no Z would mean dividing by nearly
    // zero.
    if (bWalkable && Normal.Z > KINDA_SMALL_NUMBER && Normal.Z < 1.f - KINDA_SMALL_NUMBER)
        return FVector(Delta.X, Delta.Y, -(Normal.X * Delta.X + Normal.Y * Delta.Y) / Normal.Z);
    return Delta;
}
} // namespace

UCharacterMovementComponent::UCharacterMovementComponent()
{
    // PerformMovement does nothing while the component is inactive, so it has to start out active.
    bAutoActivate = true;
}

ACharacter* UCharacterMovementComponent::GetCharacterOwner() const
{
    // Covers calls made before OnRegister has filled the cache. A failed cast leaves it null, and
    // the lookup is repeated next time.
    if (!CachedCharacterOwner)
        CachedCharacterOwner = Cast<ACharacter>(GetOwner());
    return CachedCharacterOwner;
}

void UCharacterMovementComponent::OnRegister()
{
    Super::OnRegister();
    CachedCharacterOwner = Cast<ACharacter>(GetOwner());
}

void UCharacterMovementComponent::SetWalkableFloorAngle(float InWalkableFloorAngle)
{
    WalkableFloorAngle = FMath::Clamp(InWalkableFloorAngle, 0.f, 90.f);
    // The limit is the Z of a unit normal on the steepest walkable slope: 60 degrees gives 0.5. A
    // flat floor has 1, so a larger Z limit is stricter.
    WalkableFloorZ = FMath::Cos(FMath::DegreesToRadians(WalkableFloorAngle));
}

void UCharacterMovementComponent::SetWalkableFloorZ(float InWalkableFloorZ)
{
    WalkableFloorZ = FMath::Clamp(InWalkableFloorZ, 0.f, 1.f);
    WalkableFloorAngle = FMath::RadiansToDegrees(FMath::Acos(WalkableFloorZ));
}

bool UCharacterMovementComponent::IsWalkable(const FHitResult& Hit) const
{
    // Judges the surface alone; IsWalkableFloorHit also considers where the capsule touches it.
    return Hit.IsValidBlockingHit() && SurfaceNormal(Hit).Z >= WalkableFloorZ;
}

bool UCharacterMovementComponent::IsWalkableFloorHit(const FHitResult& Hit,
                                                     const FVector& CapsuleLocation) const
{
    if (!Hit.IsValidBlockingHit())
        return false;
    // A sweep normal this upright settles the matter without a trace, and one that is level or
    // points down cannot carry the capsule.
    if (Hit.Normal.Z >= WalkableFloorZ)
        return true;
    if (Hit.Normal.Z <= 0.f)
        return false;
    // The capsule rests on an edge or a corner: the sweep's normal leans, so look at the surface itself.
    const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(UpdatedComponent);
    const UCapsuleComponent* Capsule = GetCapsule();
    const UWorld* World = GetWorld();
    if (!Primitive || !Capsule || !World)
        return false;
    const float Radius = Capsule->GetScaledCapsuleRadius();
    const float HalfHeight = Capsule->GetScaledCapsuleHalfHeight();
    const FVector ToImpact(Hit.ImpactPoint.X - CapsuleLocation.X, Hit.ImpactPoint.Y - CapsuleLocation.Y, 0.f);
    // Refuses contacts at the rim or above the lower hemisphere. With a radius of 34, a contact
    // 33.9 from the axis is too far out, as the limit is 34 - 0.15 = 33.85.
    if (ToImpact.SizeSquared() >= FMath::Square(Radius - SweepEdgeRejectDistance) ||
        Hit.ImpactPoint.Z > CapsuleLocation.Z - HalfHeight + Radius)
        return false;
    // Shifted outwards from the capsule's axis, the short trace lands on top of a ledge rather
    // than on its corner. A contact right under the axis gives no direction, so the probe then
    // stays at the contact point.
    const FVector Probe = Hit.ImpactPoint + ToImpact.GetSafeNormal() * EdgeProbeInset;
    FCollisionQueryParams Params(NAME_None, false, GetOwner());
    FCollisionResponseParams Responses;
    Responses.CollisionResponse = Primitive->GetCollisionResponseToChannels();
    FHitResult Surface;
    if (!World->LineTraceSingleByChannel(Surface, Probe + FVector(0.f, 0.f, EdgeProbeHeight),
                                         Probe - FVector(0.f, 0.f, EdgeProbeHeight),
                                         Primitive->GetCollisionObjectType(), Params, Responses))
        return false;
    return Surface.IsValidBlockingHit() && SurfaceNormal(Surface).Z >= WalkableFloorZ;
}

float UCharacterMovementComponent::GetMaxSpeed() const
{
    switch (MovementMode.GetValue())
    {
    case MOVE_Walking:
    case MOVE_NavWalking:
    // Falling shares the walking limit, so stepping off a ledge does not change the allowed
    // horizontal speed.
    case MOVE_Falling:
        return MaxWalkSpeed;
    case MOVE_Swimming:
    case MOVE_Flying:
        return MaxFlySpeed;
    case MOVE_Custom:
        return MaxCustomMovementSpeed;
    default:
        return 0.f;
    }
}

float UCharacterMovementComponent::GetMaxBrakingDeceleration() const
{
    switch (MovementMode.GetValue())
    {
    case MOVE_Walking:
    case MOVE_NavWalking:
        return BrakingDecelerationWalking;
    case MOVE_Falling:
        return BrakingDecelerationFalling;
    case MOVE_Swimming:
    case MOVE_Flying:
        return BrakingDecelerationFlying;
    // Custom modes end up here too and get no braking deceleration.
    default:
        return 0.f;
    }
}

void UCharacterMovementComponent::SetMovementMode(EMovementMode NewMovementMode, uint8 NewCustomMode)
{
    // The custom number has a meaning in MOVE_Custom alone. Zeroing it first keeps a call such as
    // (MOVE_Walking, 3) while already walking from counting as a change.
    if (NewMovementMode != MOVE_Custom)
        NewCustomMode = 0;
    if (MovementMode == NewMovementMode && CustomMovementMode == NewCustomMode)
        return;
    const EMovementMode PrevMovementMode = MovementMode;
    const uint8 PrevCustomMode = CustomMovementMode;
    // Both fields are written before the handler runs, because it and the character's handler
    // query the new mode through IsMovingOnGround and IsFalling.
    MovementMode = NewMovementMode;
    CustomMovementMode = NewCustomMode;
    OnMovementModeChanged(PrevMovementMode, PrevCustomMode);
}

void UCharacterMovementComponent::OnMovementModeChanged(EMovementMode PreviousMovementMode,
                                                        uint8 PreviousCustomMode)
{
    if (IsMovingOnGround())
    {
        // Walking keeps to the floor: no vertical speed.
        Velocity.Z = 0.f;
        // Forces UpdateCurrentFloor to sweep instead of reusing an earlier result.
        FloorCheck.bValid = false;
        UpdateCurrentFloor();
        AdjustFloorHeight();
    }
    else
    {
        CurrentFloor.Clear();
        FloorCheck.bValid = false;
    }
    if (MovementMode == MOVE_None)
    {
        Velocity = FVector::ZeroVector;
        // What was asked for before the stop must not take effect when a later mode starts.
        PendingImpulseToApply = PendingForceToApply = PendingLaunchVelocity = FVector::ZeroVector;
    }
    // Told last, so the character finds the velocity and the floor already settled when it resets
    // its jump.
    if (ACharacter* Owner = GetCharacterOwner())
        Owner->OnMovementModeChanged(PreviousMovementMode, PreviousCustomMode);
}

void UCharacterMovementComponent::AddImpulse(FVector Impulse, bool bVelocityChange)
{
    if (Impulse.IsZero() || Impulse.ContainsNaN() || MovementMode == MOVE_None)
        return;
    if (!bVelocityChange && Mass <= SMALL_NUMBER)
    {
        UE_LOG(LogEngine, Warning, TEXT("%s: impulse ignored, the mass is %f"), *GetName(),
               static_cast<double>(Mass));
        return;
    }
    // Kept as a change of velocity: an impulse of 5000 on a mass of 100 adds 50. Several impulses
    // before the next update add up.
    PendingImpulseToApply += bVelocityChange ? Impulse : Impulse / Mass;
}

void UCharacterMovementComponent::AddForce(FVector Force)
{
    if (Force.IsZero() || Force.ContainsNaN() || MovementMode == MOVE_None || Mass <= SMALL_NUMBER)
        return;
    // Kept as an acceleration, which PerformMovement multiplies by DeltaTime and then clears. A
    // lasting push therefore has to be added again for each update.
    PendingForceToApply += Force / Mass;
}

void UCharacterMovementComponent::Launch(const FVector& LaunchVelocity)
{
    // Overwrites a launch that has not run yet, unlike impulses, which accumulate.
    if (MovementMode != MOVE_None && !LaunchVelocity.ContainsNaN())
        PendingLaunchVelocity = LaunchVelocity;
}

void UCharacterMovementComponent::StopMovementImmediately()
{
    // Pending impulses, forces and launches are not cleared here and still act at the next update.
    Velocity = FVector::ZeroVector;
    if (UpdatedComponent)
        UpdatedComponent->ComponentVelocity = Velocity;
}

bool UCharacterMovementComponent::DoJump()
{
    ACharacter* Owner = GetCharacterOwner();
    if (!Owner || !Owner->CanJump())
        return false;
    // Raises the vertical speed but does not lower it: with JumpZVelocity 420, a speed of -300
    // becomes 420 while 600 stays 600. While the jump is held, the repeated calls keep the speed
    // at least this high.
    Velocity.Z = FMath::Max(Velocity.Z, JumpZVelocity);
    SetMovementMode(MOVE_Falling);
    return true;
}

void UCharacterMovementComponent::RequestDirectMove(const FVector& MoveVelocity, bool bForceMaxSpeed)
{
    if (MoveVelocity.ContainsNaN())
        return;
    RequestedVelocity = MoveVelocity;
    bForceMaxSpeedForRequest = bForceMaxSpeed;
    // The request holds for one update, after which PerformMovement clears the flag, so steady
    // steering needs a new call before each update.
    bHasRequestedVelocity = true;
}

UCapsuleComponent* UCharacterMovementComponent::GetCapsule() const
{
    return Cast<UCapsuleComponent>(UpdatedComponent);
}

bool UCharacterMovementComponent::SweepCapsule(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                               float RadiusShrink) const
{
    UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(UpdatedComponent);
    UWorld* World = GetWorld();
    if (!Primitive || !World || !Primitive->HasShape() || !Primitive->IsQueryCollisionEnabled())
    {
        // Without a shape or query collision the sweep reports a clear path, so the moves built on
        // it run their full length.
        OutHit = FHitResult(1.f);
        return false;
    }
    FCollisionShape Shape = Primitive->GetCollisionShape();
    // The radius is kept at 1 or more, so that shrinking a very thin capsule still leaves a volume
    // to sweep.
    if (RadiusShrink > 0.f && Shape.Kind == FCollisionShape::EKind::Capsule)
        Shape.Radius = FMath::Max(1.f, Shape.Radius - RadiusShrink);
    FCollisionResponseParams Responses;
    Responses.CollisionResponse = Primitive->GetCollisionResponseToChannels();
    // As the capsule's own move: its owner is never hit, and what it touches or sinks into lets a move
    // out of it through.
    return FWorldCollision::SweepSingle(
               *World, OutHit, Start, End, Primitive->GetComponentQuat(), Primitive->GetCollisionObjectType(),
               Shape, FCollisionQueryParams::DefaultQueryParam, Responses, false, Primitive) &&
           OutHit.bBlockingHit;
}

bool UCharacterMovementComponent::SafeMoveUpdatedComponent(const FVector& Delta, FHitResult& OutHit)
{
    // Time 1 without a blocking hit reads as an unobstructed move, and it is also the result when
    // there is nothing to move or Delta is too small.
    OutHit = FHitResult(1.f);
    if (!UpdatedComponent || Delta.IsNearlyZero(1.e-6f) || Delta.ContainsNaN())
        return false;
    const FVector Origin = UpdatedComponent->GetComponentLocation();
    FVector Start = Origin;
    FHitResult Hit;
    bool bHit = SweepCapsule(Hit, Start, Start + Delta);
    // Leave what the capsule overlaps along the way out, then try again from there.
    for (int32 Attempt = 0; bHit && Hit.bStartPenetrating && Attempt < MaxPenetrationAttempts; ++Attempt)
    {
        // With no usable normal, up is taken as the way out. Each attempt shifts the start by the
        // reported depth plus a small margin: a depth of 2 moves it by 2.125.
        const FVector Out = Hit.Normal.IsNearlyZero() ? FVector::UpVector : Hit.Normal.GetSafeNormal();
        Start += Out * (FMath::Max(Hit.PenetrationDepth, 0.f) + PenetrationPullback);
        bHit = SweepCapsule(Hit, Start, Start + Delta);
    }
    if (bHit && Hit.bStartPenetrating)
    {
        // Stuck: stay out of it as far as we got.
        if (Start != Origin)
            UpdatedComponent->SetWorldLocation(Start);
        // Time 0 with bStartPenetrating still set tells the callers that none of Delta was
        // travelled, and they give up the move rather than slide or step.
        OutHit = Hit;
        OutHit.Time = 0.f;
        return Start != Origin;
    }
    if (!bHit)
    {
        UpdatedComponent->SetWorldLocation(Start + Delta);
        return true;
    }
    float Time = FMath::Clamp(Hit.Time, 0.f, 1.f);
    const float Length = Delta.Size();
    // Into is the share of the move that heads straight into the surface: 1 when head-on, near 0
    // when grazing. Dividing the skin by it leaves the same gap to the surface at different
    // angles, up to the cap. A head-on move of 10 blocked at time 0.5 stops at 0.5 - 0.1 / 10 =
    // 0.49; with Into 0.05 the back-off would be 2, so the cap of 1 applies and it stops at 0.4.
    const float Into = -(Hit.Normal.GetSafeNormal() | Delta) / Length;
    if (Into > 0.f)
        Time = FMath::Max(0.f, Time - FMath::Min(SweepSkin / Into, MaxSkinBackOff) / Length);
    const FVector NewLocation = Start + Delta * Time;
    UpdatedComponent->SetWorldLocation(NewLocation);
    OutHit = Hit;
    // The shortened time is reported, so a caller's 1 - Time includes the distance held back for
    // the skin.
    OutHit.Time = Time;
    OutHit.Location = NewLocation;
    return NewLocation != Origin;
}

bool UCharacterMovementComponent::SlideAlongSurface(const FVector& Delta, float Time, const FVector& InNormal,
                                                    FHitResult& Hit)
{
    auto PlaneNormal = [this](const FHitResult& SurfaceHit, FVector Normal)
    {
        // On the ground, a wall or a ceiling does not push the character up or down.
        if (IsMovingOnGround() &&
            (Normal.Z < -KINDA_SMALL_NUMBER || (Normal.Z > 0.f && !IsWalkable(SurfaceHit))))
            Normal = Normal.GetSafeNormal2D();
        return Normal.GetSafeNormal();
    };
    FVector Normal = PlaneNormal(Hit, InNormal);
    // On the ground, a flat ceiling's normal has no length once flattened, and there is no
    // direction left to slide in.
    if (Normal.IsZero())
        return false;
    const FVector Remaining = Delta * FMath::Clamp(Time, 0.f, 1.f);
    // Takes away the part of the move that heads into the surface: (10, 0, 0) against the normal
    // (-0.707, 0.707, 0) leaves (5, 5, 0).
    FVector SlideDelta = Remaining - Normal * (Remaining | Normal);
    for (int32 Iteration = 0; Iteration < MaxSlideIterations; ++Iteration)
    {
        // Ends the slide once what is left is tiny or would carry the capsule back against Delta,
        // which would make it jitter in a corner.
        if (SlideDelta.SizeSquared() < KINDA_SMALL_NUMBER || (SlideDelta | Delta) <= 0.f)
            return false;
        FHitResult SlideHit;
        SafeMoveUpdatedComponent(SlideDelta, SlideHit);
        if (!SlideHit.bBlockingHit || SlideHit.bStartPenetrating)
            return false;
        // Hit follows the latest surface, so when the result is true the caller finds the landing
        // spot in it.
        Hit = SlideHit;
        if (IsFalling() && IsValidLandingSpot(SlideHit))
            return true;
        const FVector NewNormal = PlaneNormal(SlideHit, SlideHit.Normal);
        if (NewNormal.IsZero())
            return false;
        const FVector Rest = SlideDelta * (1.f - SlideHit.Time);
        // Projecting onto the new surface alone could push back into the previous one. Two upright
        // walls meet in a vertical crease, and a level Rest has no part along it, so the slide
        // ends at the next pass.
        if ((Normal | NewNormal) <= 0.f)
        {
            // Two surfaces facing each other: follow the crease between them.
            const FVector Crease = (Normal ^ NewNormal).GetSafeNormal();
            SlideDelta = Crease * (Rest | Crease);
        }
        else
        {
            SlideDelta = Rest - NewNormal * (Rest | NewNormal);
        }
        Normal = NewNormal;
    }
    return false;
}

// Tries the blocked rest of a move as up, forward and down again. A false result leaves the
// capsule where it was, so the caller can still slide from there; true means the capsule has moved
// on.
bool UCharacterMovementComponent::StepUp(const FVector& Delta, const FHitResult& Hit)
{
    const UCapsuleComponent* Capsule = GetCapsule();
    if (!Capsule || !IsMovingOnGround() || MaxStepHeight <= 0.f || Delta.IsNearlyZero())
        return false;
    // Characters do not climb onto other pawns.
    if (const AActor* Other = Hit.GetActor(); Other && Other->IsA(APawn::StaticClass()))
        return false;
    const FVector OldLocation = UpdatedComponent->GetComponentLocation();
    const float HalfHeight = Capsule->GetScaledCapsuleHalfHeight();
    const float Radius = Capsule->GetScaledCapsuleRadius();
    const float FloorDist = CurrentFloor.IsWalkableFloor() ? FMath::Max(0.f, CurrentFloor.FloorDist) : 0.f;
    // The height of the floor itself, without the gap under the capsule. At Z 90 with a half
    // height of 88 and a gap of 2 it is 0. With a radius of 34 the lower hemisphere then ends at
    // 36, so under a MaxStepHeight of 45 a contact at 30 may be stepped on, while one at 40 is a
    // wall.
    const float FloorBaseZ = OldLocation.Z - HalfHeight - FloorDist;
    // A contact above the lower hemisphere, or higher than a step, is a wall.
    if (Hit.ImpactPoint.Z > OldLocation.Z - HalfHeight + Radius ||
        Hit.ImpactPoint.Z - FloorBaseZ > MaxStepHeight)
        return false;

    auto Revert = [this, &OldLocation]()
    {
        UpdatedComponent->SetWorldLocation(OldLocation);
        return false;
    };
    FHitResult StepHit;
    // The gap already counts towards the rise, so the capsule's bottom ends at most MaxStepHeight
    // above the floor.
    const float UpHeight = FMath::Max(MaxStepHeight - FloorDist, 0.f);
    SafeMoveUpdatedComponent(FVector(0.f, 0.f, UpHeight), StepHit);
    if (StepHit.bStartPenetrating)
        return Revert();
    SafeMoveUpdatedComponent(Delta, StepHit);
    if (StepHit.bStartPenetrating)
        return Revert();
    if (StepHit.bBlockingHit)
        SlideAlongSurface(Delta, 1.f - StepHit.Time, StepHit.Normal, StepHit);
    // Without horizontal progress the step would merely lift the capsule and set it down again, so
    // it is undone.
    if (FVector::DistSquared2D(OldLocation, UpdatedComponent->GetComponentLocation()) < KINDA_SMALL_NUMBER)
        return Revert();
    // Measured rather than taken from UpHeight, because a ceiling may have cut the rise short. The
    // way down reaches a little below the old floor; if it meets nothing, the step still counts
    // and the floor check in PhysWalking decides what follows.
    const float Raised = UpdatedComponent->GetComponentLocation().Z - OldLocation.Z;
    SafeMoveUpdatedComponent(FVector(0.f, 0.f, -(Raised + FloorDist + 2.f * MaxFloorDist)), StepHit);
    if (StepHit.bStartPenetrating)
        return Revert();
    if (StepHit.bBlockingHit)
    {
        const float NewBaseZ = UpdatedComponent->GetComponentLocation().Z - HalfHeight;
        // Checked at the final position, because the slide may have led to another surface than
        // the one that blocked the move.
        if (!IsWalkableFloorHit(StepHit, UpdatedComponent->GetComponentLocation()) ||
            NewBaseZ - FloorBaseZ > MaxStepHeight + MaxFloorDist)
            return Revert();
    }
    return true;
}

void UCharacterMovementComponent::MoveAlongFloor(const FVector& Delta)
{
    if (!CurrentFloor.IsWalkableFloor())
        return;
    FHitResult Hit;
    SafeMoveUpdatedComponent(GroundMovementDelta(Delta, CurrentFloor.HitResult, true), Hit);
    if (!Hit.bBlockingHit || Hit.bStartPenetrating)
        return;
    float PercentTimeApplied = Hit.Time;
    if (Hit.Time > 0.f && Hit.Normal.Z > KINDA_SMALL_NUMBER && IsWalkable(Hit))
    {
        // A slope ahead that can be walked: go on up it.
        const float Remaining = 1.f - PercentTimeApplied;
        SafeMoveUpdatedComponent(GroundMovementDelta(Delta * Remaining, Hit, true), Hit);
        // Hit.Time is now a fraction of the second move, so it is scaled: 0.4 from the first move,
        // then 0.5 of the remaining 0.6, makes 0.7 and leaves 0.3 of Delta for stepping or
        // sliding.
        PercentTimeApplied += Hit.Time * Remaining;
        if (!Hit.bBlockingHit || Hit.bStartPenetrating)
            return;
    }
    const FVector Rest = Delta * (1.f - PercentTimeApplied);
    if (!StepUp(Rest, Hit))
        SlideAlongSurface(Delta, 1.f - PercentTimeApplied, Hit.Normal, Hit);
}

void UCharacterMovementComponent::FindFloor(FFindFloorResult& OutFloorResult) const
{
    OutFloorResult.Clear();
    if (!UpdatedComponent)
        return;
    // Looks a full step down, so walking down stairs or a slope still finds a floor, and
    // AdjustFloorHeight lowers the capsule towards it instead of a fall starting.
    const float SweepDistance = MaxStepHeight + MaxFloorDist;
    const FVector Start = UpdatedComponent->GetComponentLocation();
    const FVector End = Start - FVector(0.f, 0.f, SweepDistance);
    FHitResult Hit;
    if (!SweepCapsule(Hit, Start, End, FloorSweepRadiusShrink))
        return;
    OutFloorResult.bBlockingHit = true;
    OutFloorResult.HitResult = Hit;
    // The time multiplied by the sweep length is the gap under the capsule: 0.1 of 50 is 5. An
    // overlap counts as a gap of 0 and as not walkable, and PhysWalking then pushes the capsule
    // out.
    OutFloorResult.FloorDist = Hit.bStartPenetrating ? 0.f : FMath::Clamp(Hit.Time, 0.f, 1.f) * SweepDistance;
    OutFloorResult.HitResult.Location = Start + (End - Start) * FMath::Clamp(Hit.Time, 0.f, 1.f);
    OutFloorResult.bWalkableFloor =
        !Hit.bStartPenetrating && IsWalkableFloorHit(Hit, OutFloorResult.HitResult.Location);
}

void UCharacterMovementComponent::UpdateCurrentFloor()
{
    // PhysWalking asks at its start and at its end, so a character standing still on a resting
    // floor can do without a new sweep.
    if (IsCurrentFloorUpToDate())
        return;
    FindFloor(CurrentFloor);
    const UPrimitiveComponent* Capsule = Cast<UPrimitiveComponent>(UpdatedComponent);
    const UPrimitiveComponent* Floor = CurrentFloor.HitResult.GetComponent();
    // With no floor component there is nothing to compare against later, so the next call sweeps
    // again.
    FloorCheck.bValid = Capsule && Floor;
    if (FloorCheck.bValid)
    {
        // IsCurrentFloorUpToDate compares these records with the present bodies, and a different
        // volume on either side forces a sweep.
        FloorCheck.Capsule = Capsule->GetWorldBody();
        FloorCheck.Floor = Floor->GetWorldBody();
    }
}

bool UCharacterMovementComponent::IsCurrentFloorUpToDate() const
{
    // An overlap is not reused, so PhysWalking gets a fresh sweep after it has pushed the capsule
    // out.
    if (!FloorCheck.bValid || !CurrentFloor.IsWalkableFloor() || CurrentFloor.HitResult.bStartPenetrating)
        return false;
    const UPrimitiveComponent* Capsule = Cast<UPrimitiveComponent>(UpdatedComponent);
    const UPrimitiveComponent* Floor = CurrentFloor.HitResult.GetComponent();
    if (!Capsule || !Floor || !Capsule->GetWorldBody().IsSameVolume(FloorCheck.Capsule) ||
        !Floor->GetWorldBody().IsSameVolume(FloorCheck.Floor))
        return false;
    // Still blocking the capsule, as the sweep that found it required.
    return Floor->IsQueryable() &&
           Floor->GetQueryResponse(Capsule->GetCollisionObjectType(),
                                   Capsule->GetCollisionResponseToChannels()) == ECR_Block &&
           !FWorldCollision::IsFilteredOut(Floor, FCollisionQueryParams::DefaultQueryParam, Capsule);
}

void UCharacterMovementComponent::AdjustFloorHeight()
{
    if (!CurrentFloor.IsWalkableFloor() || !UpdatedComponent)
        return;
    const float FloorDist = CurrentFloor.FloorDist;
    // A gap inside the range is left alone, which spares a small corrective move at every update.
    if (FloorDist >= MinFloorDist && FloorDist <= MaxFloorDist)
        return;
    const float OldZ = UpdatedComponent->GetComponentLocation().Z;
    FHitResult Hit;
    // Aims for the middle of the range: with limits of 1.9 and 2.4 and a gap of 5, the move is
    // 2.15 - 5 = -2.85.
    SafeMoveUpdatedComponent(FVector(0.f, 0.f, 0.5f * (MinFloorDist + MaxFloorDist) - FloorDist), Hit);
    // Uses the distance really covered, as an obstacle may have stopped the capsule short.
    CurrentFloor.FloorDist = FloorDist + (UpdatedComponent->GetComponentLocation().Z - OldZ);
}

bool UCharacterMovementComponent::IsValidLandingSpot(const FHitResult& Hit) const
{
    return Hit.IsValidBlockingHit() && UpdatedComponent &&
           IsWalkableFloorHit(Hit, UpdatedComponent->GetComponentLocation());
}

void UCharacterMovementComponent::ProcessLanded(const FHitResult& Hit)
{
    if (ACharacter* Owner = GetCharacterOwner())
        Owner->Landed(Hit);
    // The character's landing handlers have run by now and may have picked another mode, which is
    // then kept. A default of MOVE_None is replaced by walking, since it would stop the character
    // altogether.
    if (IsFalling())
        SetMovementMode(DefaultLandMovementMode == MOVE_None ? MOVE_Walking
                                                             : DefaultLandMovementMode.GetValue());
}

void UCharacterMovementComponent::ApplyVelocityBraking(float DeltaTime, float Friction,
                                                       float BrakingDeceleration)
{
    if (Velocity.IsZero() || DeltaTime < MinTickTime)
        return;
    Friction = FMath::Max(0.f, Friction * FMath::Max(0.f, BrakingFrictionFactor));
    BrakingDeceleration = FMath::Max(0.f, BrakingDeceleration);
    const bool bZeroFriction = Friction == 0.f;
    const bool bZeroBraking = BrakingDeceleration == 0.f;
    if (bZeroFriction && bZeroBraking)
        return;
    const FVector OldVelocity = Velocity;
    const FVector RevAccel =
        bZeroBraking ? FVector::ZeroVector : Velocity.GetSafeNormal() * -BrakingDeceleration;
    float RemainingTime = DeltaTime;
    while (RemainingTime >= MinTickTime)
    {
        // Halving the rest avoids a tiny last step: 0.1 s runs as about 0.030, 0.030, 0.020 and
        // 0.020. Without friction the deceleration is constant, and a single step is exact.
        const float Step = (RemainingTime > BrakingSubStepTime && !bZeroFriction)
                               ? FMath::Min(BrakingSubStepTime, RemainingTime * 0.5f)
                               : RemainingTime;
        RemainingTime -= Step;
        // At a speed of 100, with friction 8 and a deceleration of 200, a step of 0.02 takes off
        // (800 + 200) * 0.02 = 20.
        Velocity = Velocity + (Velocity * -Friction + RevAccel) * Step;
        // Braking never reverses the direction.
        if ((Velocity | OldVelocity) <= 0.f)
        {
            Velocity = FVector::ZeroVector;
            return;
        }
    }
    // Friction removes a share of the speed, so its effect fades as the character slows down;
    // cutting off slow leftovers brings it to a real stop. The higher threshold applies when there
    // is a braking deceleration as well.
    if (Velocity.SizeSquared() <= KINDA_SMALL_NUMBER ||
        (!bZeroBraking && Velocity.SizeSquared() <= FMath::Square(BrakeToStopVelocity)))
        Velocity = FVector::ZeroVector;
}

void UCharacterMovementComponent::CalcVelocity(float DeltaTime, float Friction, float BrakingDeceleration)
{
    Friction = FMath::Max(0.f, Friction);
    float MaxSpeed = GetMaxSpeed();
    // A request slower than the mode's limit becomes the limit: 200 under a maximum of 600 gives
    // 200. A request of zero makes the limit 0, so the character brakes.
    if (bHasRequestedVelocity && !bForceMaxSpeedForRequest)
        MaxSpeed = FMath::Min(MaxSpeed, RequestedVelocity.Size());
    const bool bZeroAcceleration = Acceleration.IsZero();
    const bool bVelocityOverMax = Velocity.SizeSquared() > FMath::Square(MaxSpeed * OverVelocityPercent);

    if (bZeroAcceleration || bVelocityOverMax)
    {
        const FVector OldVelocity = Velocity;
        ApplyVelocityBraking(DeltaTime, bUseSeparateBrakingFriction ? BrakingFriction : Friction,
                             BrakingDeceleration);
        // Braking from above the max speed while pushing on stops at the max speed.
        if (bVelocityOverMax && Velocity.SizeSquared() < FMath::Square(MaxSpeed) &&
            (Acceleration | OldVelocity) > 0.f)
            Velocity = OldVelocity.GetSafeNormal() * MaxSpeed;
    }
    else
    {
        // Friction turns the velocity towards the acceleration.
        const FVector AccelDir = Acceleration.GetSafeNormal();
        const float VelSize = Velocity.Size();
        // At (100, 0, 0) with the acceleration along Y and DeltaTime * Friction at 0.8, the
        // velocity becomes (20, 80, 0). The cap of 1 keeps strong friction from swinging it past
        // the wanted direction.
        Velocity = Velocity - (Velocity - AccelDir * VelSize) * FMath::Min(DeltaTime * Friction, 1.f);
    }

    if (!bZeroAcceleration)
    {
        // Above the limit the present speed serves as the cap, so pushing on can steer but not
        // gain speed, and the excess is lost through braking rather than all at once.
        const float NewMaxSpeed = Velocity.SizeSquared() > FMath::Square(MaxSpeed * OverVelocityPercent)
                                      ? Velocity.Size()
                                      : MaxSpeed;
        Velocity += Acceleration * DeltaTime;
        Velocity = Velocity.GetClampedToMaxSize(NewMaxSpeed);
    }
}

void UCharacterMovementComponent::PhysWalking(float DeltaTime)
{
    UpdateCurrentFloor();
    if (CurrentFloor.bBlockingHit && CurrentFloor.HitResult.bStartPenetrating)
    {
        // Started inside something: step out of it and look again.
        const FHitResult& Hit = CurrentFloor.HitResult;
        const FVector Out = Hit.Normal.IsNearlyZero() ? FVector::UpVector : Hit.Normal.GetSafeNormal();
        UpdatedComponent->SetWorldLocation(UpdatedComponent->GetComponentLocation() +
                                           Out *
                                               (FMath::Max(Hit.PenetrationDepth, 0.f) + PenetrationPullback));
        UpdateCurrentFloor();
    }
    if (!CurrentFloor.IsWalkableFloor())
    {
        SetMovementMode(MOVE_Falling);
        // With no floor at the start, the whole update is spent falling, so the character does not
        // hang in the air until the next one.
        PhysFalling(DeltaTime);
        return;
    }
    AdjustFloorHeight();

    Velocity.Z = 0.f;
    Acceleration.Z = 0.f;
    CalcVelocity(DeltaTime, GroundFriction, BrakingDecelerationWalking);

    // Taken after the height adjustment, so that correction does not show up as speed below.
    const FVector OldLocation = UpdatedComponent->GetComponentLocation();
    const FFindFloorResult OldFloor = CurrentFloor;
    const FVector Delta = Velocity * DeltaTime;
    if (!Delta.IsNearlyZero(1.e-6f))
        MoveAlongFloor(Delta);

    UpdateCurrentFloor();
    if (CurrentFloor.IsWalkableFloor())
    {
        AdjustFloorHeight();
    }
    else if (!bCanWalkOffLedges)
    {
        // Undoes the move together with its floor. The check is invalidated as well, so the next
        // update sweeps anew.
        UpdatedComponent->SetWorldLocation(OldLocation);
        CurrentFloor = OldFloor;
        FloorCheck.bValid = false;
        Velocity = FVector::ZeroVector;
        return;
    }
    else
    {
        // Walked off a ledge: fall from the next update on, keeping the speed.
        SetMovementMode(MOVE_Falling);
        return;
    }
    // The velocity is what the move achieved (zero against a wall).
    Velocity = (UpdatedComponent->GetComponentLocation() - OldLocation) / DeltaTime;
    // A slope, a step or the height adjustment may have changed Z, which must not turn into
    // vertical speed while walking.
    Velocity.Z = 0.f;
}

void UCharacterMovementComponent::PhysFalling(float DeltaTime)
{
    FVector FallAcceleration(Acceleration.X, Acceleration.Y, 0.f);
    if (!FallAcceleration.IsZero())
    {
        // Little control in the air; a bit more when nearly still.
        float TickAirControl = AirControl;
        // With AirControl 0.05 and a multiplier of 2, a slow faller gets 0.1 of the acceleration.
        // The boosted value is capped at 1, the full acceleration.
        if (TickAirControl != 0.f &&
            Velocity.SizeSquared2D() < FMath::Square(AirControlBoostVelocityThreshold))
            TickAirControl = FMath::Min(1.f, AirControlBoostMultiplier * TickAirControl);
        FallAcceleration *= TickAirControl;
    }
    const FVector OldVelocity = Velocity;
    {
        // CalcVelocity works on the Acceleration and Velocity members, so both are changed for the
        // call and put right afterwards. With Z at 0, the lateral friction, the braking and the
        // speed limit leave the fall speed alone.
        const FVector SavedAcceleration = Acceleration;
        Acceleration = FallAcceleration;
        Velocity.Z = 0.f;
        CalcVelocity(DeltaTime, FallingLateralFriction, BrakingDecelerationFalling);
        Velocity.Z = OldVelocity.Z;
        Acceleration = SavedAcceleration;
    }
    // The lower bound caps the speed downwards; rising has no limit here.
    Velocity.Z = FMath::Max(Velocity.Z + GetGravityZ() * DeltaTime, -TerminalVelocity);

    // Averaging the old and the new velocity gives the exact path under constant acceleration.
    // From rest with gravity at -980, after 0.1 s the speed is -98 and the drop is 4.9.
    const FVector Adjusted = (OldVelocity + Velocity) * (0.5f * DeltaTime);
    FHitResult Hit;
    SafeMoveUpdatedComponent(Adjusted, Hit);
    if (!Hit.bBlockingHit || Hit.bStartPenetrating)
        return;
    // The time left after landing is dropped, and the landing mode takes over at the next update.
    if (IsValidLandingSpot(Hit))
    {
        ProcessLanded(Hit);
        return;
    }
    // A wall or a ceiling: lose the speed into it and slide along it.
    const FVector Normal = Hit.Normal.GetSafeNormal();
    // Negative when heading into the surface. A velocity of (300, 0, -100) against the normal (-1,
    // 0, 0) gives -300, and (0, 0, -100) remains; a velocity leading away is not touched.
    const float Into = Velocity | Normal;
    if (Into < 0.f)
        Velocity -= Normal * Into;
    // True means the slide itself ended on ground that can be stood on, and Hit now describes that
    // spot.
    if (SlideAlongSurface(Adjusted, 1.f - Hit.Time, Normal, Hit))
        ProcessLanded(Hit);
}

void UCharacterMovementComponent::PhysFlying(float DeltaTime)
{
    // No gravity is added, and Z is treated like X and Y, so friction and the speed limit act on
    // the whole velocity.
    CalcVelocity(DeltaTime, FlyingFriction, BrakingDecelerationFlying);
    const FVector OldLocation = UpdatedComponent->GetComponentLocation();
    const FVector Delta = Velocity * DeltaTime;
    FHitResult Hit;
    SafeMoveUpdatedComponent(Delta, Hit);
    if (Hit.bBlockingHit && !Hit.bStartPenetrating)
    {
        SlideAlongSurface(Delta, 1.f - Hit.Time, Hit.Normal, Hit);
        // Recomputed after a blocked move, so that speed into a wall does not build up from one
        // update to the next.
        Velocity = (UpdatedComponent->GetComponentLocation() - OldLocation) / DeltaTime;
    }
}

void UCharacterMovementComponent::PhysicsRotation(float DeltaTime)
{
    if (!bOrientRotationToMovement && !bUseControllerDesiredRotation)
        return;
    const ACharacter* Owner = GetCharacterOwner();
    if (!Owner)
        return;
    const FRotator Current = UpdatedComponent->GetComponentRotation();
    float DesiredYaw = Current.Yaw;
    if (bOrientRotationToMovement)
    {
        // Without horizontal input there is no direction to face, and the character keeps its
        // present one.
        if (Acceleration.SizeSquared2D() < KINDA_SMALL_NUMBER)
            return;
        DesiredYaw = Acceleration.GetSafeNormal2D().Rotation().Yaw;
    }
    else if (const AController* Controller = Owner->GetController())
        DesiredYaw = Controller->GetControlRotation().Yaw;
    else
        return;
    // Normalizing takes the shorter way round: from 170 to -170 the raw difference is -340, which
    // becomes 20.
    float DeltaYaw = FRotator::NormalizeAxis(DesiredYaw - Current.Yaw);
    // A negative rate means no limit, so the turn is completed at once. A rate of 360 over 0.1 s
    // allows 36 degrees.
    if (RotationRate.Yaw >= 0.f)
    {
        const float MaxStep = RotationRate.Yaw * DeltaTime;
        DeltaYaw = FMath::Clamp(DeltaYaw, -MaxStep, MaxStep);
    }
    // Pitch and roll are levelled even when the yaw already fits. If nothing would change, the
    // rotation is not written.
    if (FMath::Abs(DeltaYaw) > 1.e-3f || FMath::Abs(Current.Pitch) > 1.e-3f ||
        FMath::Abs(Current.Roll) > 1.e-3f)
        UpdatedComponent->SetWorldRotation(FRotator(0.f, Current.Yaw + DeltaYaw, 0.f));
}

void UCharacterMovementComponent::PerformMovement(float DeltaTime)
{
    ACharacter* Owner = GetCharacterOwner();
    if (!Owner || !UpdatedComponent || DeltaTime < MinTickTime || !IsActive() || IsPendingKill() ||
        Owner->IsPendingKill())
        return;
    if (!Owner->GetController() && !bRunPhysicsWithNoController)
    {
        // Nobody drives it: it stays where it is.
        Owner->ConsumeMovementInputVector();
        // Input and requests are dropped, so stale ones do not act once a controller takes over.
        // Pending impulses and launches stay until movement runs again.
        bHasRequestedVelocity = false;
        return;
    }

    // Input becomes acceleration; walking and falling accelerate in the horizontal plane only.
    FVector InputVector = Owner->ConsumeMovementInputVector();
    // A requested move replaces the player's input rather than adding to it. The input has been
    // consumed by then and does not carry over.
    if (bHasRequestedVelocity && !RequestedVelocity.IsNearlyZero())
        InputVector = RequestedVelocity.GetSafeNormal();
    if (IsMovingOnGround() || IsFalling())
        InputVector.Z = 0.f;
    // The clamp keeps (1, 1) on two axes from accelerating faster than one axis alone, while an
    // input of 0.5 still gives half the acceleration.
    Acceleration = InputVector.GetClampedToMaxSize(1.f) * MaxAcceleration;

    // Has to come before the mode is switched on below: a jump sets the vertical speed and turns
    // the mode to falling, so the character already rises in this update.
    Owner->CheckJumpInput(DeltaTime);

    // The sweeps, slides and floor adjustments below test what stands within reach of the capsule rather
    // than walking the world's broad phase each time, and look for overlaps once, at the end (while the
    // cache is still open: the scope closes first).
    FScopedProximityCache ProximityCache;
    UPrimitiveComponent* Capsule = Cast<UPrimitiveComponent>(UpdatedComponent);
    if (UWorld* World = GetWorld();
        World && Capsule && Capsule->HasShape() && Capsule->IsQueryCollisionEnabled())
    {
        // At a speed of 600 over 0.02 s, Travel is 12 and the first reach is 1.5 * 12 + 5 = 23.
        // The other two add the step height, which FindFloor and StepUp sweep vertically.
        const float Travel = FMath::Max(Velocity.Size(), GetMaxSpeed()) * DeltaTime;
        ProximityCache.Open(*World, *Capsule, 1.5f * Travel + ProximityMargin,
                            MaxStepHeight + MaxFloorDist + 1.5f * Travel + ProximityMargin,
                            MaxStepHeight + 1.5f * Travel + ProximityMargin);
    }
    const FScopedMovementUpdate MovementScope(UpdatedComponent);

    if (MovementMode != MOVE_None)
    {
        if (!PendingImpulseToApply.IsZero() || !PendingForceToApply.IsZero())
        {
            // An impulse acts once and in full, a force in proportion to the length of the update.
            const FVector Change = PendingImpulseToApply + PendingForceToApply * DeltaTime;
            PendingImpulseToApply = PendingForceToApply = FVector::ZeroVector;
            // The ground is left when the push beats gravity for this update. With -980 over 0.02
            // s that is 19.6, so an upward change of 10 keeps walking and one of 50 takes off.
            if (IsMovingOnGround() && Change.Z + GetGravityZ() * DeltaTime > SMALL_NUMBER)
                SetMovementMode(MOVE_Falling);
            Velocity += Change;
        }
        // Comes after the impulses and replaces the velocity, so a launch wins over them. A zero
        // vector stands for no launch pending.
        if (!PendingLaunchVelocity.IsZero())
        {
            Velocity = PendingLaunchVelocity;
            PendingLaunchVelocity = FVector::ZeroVector;
            SetMovementMode(MOVE_Falling);
        }
    }

    switch (MovementMode.GetValue())
    {
    case MOVE_Walking:
    case MOVE_NavWalking:
        PhysWalking(DeltaTime);
        break;
    case MOVE_Falling:
        PhysFalling(DeltaTime);
        break;
    case MOVE_Swimming:
    case MOVE_Flying:
        PhysFlying(DeltaTime);
        break;
    case MOVE_Custom:
        PhysCustom(DeltaTime);
        break;
    default:
        break;
    }
    if (MovementMode != MOVE_None)
        PhysicsRotation(DeltaTime);

    // Runs after the move, so the hold time grows by an update that has already used the jump
    // request.
    Owner->ClearJumpInput(DeltaTime);
    UpdatedComponent->ComponentVelocity = Velocity;
    bHasRequestedVelocity = false;
}
