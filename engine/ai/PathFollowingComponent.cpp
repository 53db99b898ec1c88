/*
 * Drives a controller's pawn along a straight line to a goal by feeding it movement input.
 * RequestMove checks a request, ends the move it replaces, stores the new one and gives the first
 * input. From then on TickComponent looks up the goal again, tests for arrival, for leaving the
 * navigation and for being stuck, and adds input only when none of these ended the move. Endings
 * go through OnPathFinished, which makes the component idle before it tells anyone, so a listener
 * may start another move from inside that call.
 */
#include "PathFollowingComponent.h"

#include "AIController.h"
#include "BrainComponent.h"
#include "CharacterMovementComponent.h"
#include "NavigationSystem.h"
#include "Pawn.h"
#include "PrimitiveComponent.h"
#include "Reflection.h"
#include "World.h"

IMPLEMENT_CLASS(UPathFollowingComponent, "/Script/AIModule")
void UPathFollowingComponent::RegisterClass(TClassBuilder<UPathFollowingComponent>& C)
{
    C.Property(MEMBER(DefaultAcceptanceRadius), CPF_EditAnywhere);
    C.Property(MEMBER(bUseBlockDetection), CPF_EditAnywhere);
    C.Property(MEMBER(BlockDetectionDistance), CPF_EditAnywhere);
    C.Property(MEMBER(BlockDetectionInterval), CPF_EditAnywhere);
    C.Property(MEMBER(BlockDetectionSampleCount), CPF_EditAnywhere);
    C.Function(MEMBER(GetPathDestination), FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

namespace
{
// The collision cylinder of an agent or goal: its root capsule's, nothing for other roots.
void GetCollisionCylinder(const AActor* Actor, float& OutRadius, float& OutHalfHeight)
{
    // Zeroed first because a null actor is allowed: HasReachedGoal passes the goal actor, which is
    // null for a move to a plain location.
    OutRadius = 0.f;
    OutHalfHeight = 0.f;
    if (const UCapsuleComponent* Capsule =
            Actor ? Cast<UCapsuleComponent>(Actor->GetRootComponent()) : nullptr)
    {
        OutRadius = Capsule->GetScaledCapsuleRadius();
        OutHalfHeight = Capsule->GetScaledCapsuleHalfHeight();
    }
}
} // namespace

UPathFollowingComponent::UPathFollowingComponent()
{
    // Following happens in TickComponent; without ticking, a move would get only the single input
    // that RequestMove gives.
    PrimaryComponentTick.bCanEverTick = true;
}

AController* UPathFollowingComponent::GetOwnerController() const
{
    return Cast<AController>(GetOwner());
}

APawn* UPathFollowingComponent::GetPawn() const
{
    const AController* Controller = GetOwnerController();
    APawn* Pawn = Controller ? Controller->GetPawn() : nullptr;
    // A pawn being destroyed counts as no pawn, so TickComponent ends the move instead of driving
    // it.
    return IsValid(Pawn) && !Pawn->IsActorBeingDestroyed() ? Pawn : nullptr;
}

const UNavigationSystemV1* UPathFollowingComponent::GetNavigation() const
{
    return FNavigationSystem::GetCurrent<UNavigationSystemV1>(GetWorld());
}

// ---- Requests ----

FPathFollowingRequestResult UPathFollowingComponent::RequestMove(const FAIMoveRequest& Request)
{
    FPathFollowingRequestResult Result;
    APawn* Pawn = GetPawn();
    // Result starts out as Failed. The rejections down to ResolveGoal return before the running
    // move is touched, so a bad request leaves that move going.
    if (!Pawn || !Request.IsValid() || !IsRegistered())
        return Result;
    if (Request.bUsePathfinding)
    {
        // A straight path inside the walkable area: the pawn must stand on it.
        float AgentRadius = 0.f;
        float AgentHalfHeight = 0.f;
        GetCollisionCylinder(Pawn, AgentRadius, AgentHalfHeight);
        const UNavigationSystemV1* Navigation = GetNavigation();
        // For a pawn whose root is no capsule the half height is 0, so its feet and its centre are
        // the same point here.
        if (!Navigation || !Navigation->IsAgentOnNavigation(Pawn->GetActorLocation(), AgentHalfHeight))
            return Result;
    }
    // Resolved into a local: GoalLocation still belongs to the running move until that one has
    // been ended.
    FVector Goal;
    if (!ResolveGoal(Request.GetGoalActor(), Request.IsMoveToActorRequest(), Request.GetGoalLocation(),
                     Request.bUsePathfinding, Request.bAllowPartialPath, Goal))
        return Result;

    // The new request replaces the old one, which ends as aborted.
    if (Status != EPathFollowingStatus::Idle)
        OnPathFinished(
            FPathFollowingResult(EPathFollowingResult::Aborted, FPathFollowingResultFlags::UserAbort |
                                                                    FPathFollowingResultFlags::NewRequest));
    // The old move's listeners may have let the pawn go.
    if (GetPawn() != Pawn)
        return Result;

    GoalActor = Request.GetGoalActor();
    bMoveToActor = Request.IsMoveToActorRequest();
    GoalLocation = Goal;
    // A negative radius asks for the default: -1 becomes 5 unless DefaultAcceptanceRadius was
    // changed, while 0 is kept as 0.
    AcceptanceRadius = Request.AcceptanceRadius < 0.f ? DefaultAcceptanceRadius : Request.AcceptanceRadius;
    bStopOnOverlap = Request.bStopOnOverlap;
    bUsePathfinding = Request.bUsePathfinding;
    bAllowPartialPath = Request.bAllowPartialPath;
    bCanStrafe = Request.bCanStrafe;
    // Each accepted move takes the next number, which lets AbortMove tell the current move from
    // one that was replaced.
    CurrentRequestId = FAIRequestID(NextRequestId++);
    Result.MoveId = CurrentRequestId;
    Status = EPathFollowingStatus::Moving;
    // The sample window starts empty, so positions from the previous move cannot make this one
    // look blocked.
    NumBlockSamples = 0;
    NextBlockSample = 0;
    TimeSinceBlockSample = 0.f;
    // A time step of 0 switches off the one-step widening, so only the acceptance radius and the
    // overlap decide here.
    if (HasReachedGoal(*Pawn, 0.f))
    {
        // Code and MoveId are filled in before the finish is announced. Listeners run inside that
        // call, so they hear of the end before the caller has received the id.
        Result.Code = EPathFollowingRequestResult::AlreadyAtGoal;
        OnPathFinished(FPathFollowingResult(EPathFollowingResult::Success,
                                            FPathFollowingResultFlags::Success |
                                                FPathFollowingResultFlags::AlreadyAtGoal));
        return Result;
    }
    Result.Code = EPathFollowingRequestResult::RequestSuccessful;
    // Input for this frame's movement too, when the request comes before it.
    FollowPathSegment(*Pawn);
    return Result;
}

void UPathFollowingComponent::AbortMove(const UObject&, uint16 AbortFlags, FAIRequestID RequestID)
{
    // Nothing runs, so there is nothing to report; a second abort sends no second finish.
    if (Status == EPathFollowingStatus::Idle)
        return;
    // Naming an id protects a newer move: if the caller's move was already replaced, its id no
    // longer matches and the running move goes on.
    if (RequestID != FAIRequestID::CurrentRequest && !RequestID.IsEquivalent(CurrentRequestId))
        return;
    OnPathFinished(FPathFollowingResult(EPathFollowingResult::Aborted,
                                        FPathFollowingResultFlags::UserAbort | AbortFlags));
}

void UPathFollowingComponent::OnPathFinished(const FPathFollowingResult& Result)
{
    // Copied because a listener may request a new move, which overwrites CurrentRequestId while
    // later listeners still need the finished id.
    const FAIRequestID FinishedId = CurrentRequestId;
    Status = EPathFollowingStatus::Idle;
    GoalActor = nullptr;
    NumBlockSamples = 0;
    AController* Controller = GetOwnerController();
    AAIController* AI = Cast<AAIController>(Controller);
    // Mirrors FollowPathSegment, which sets the move focus only for moves that may not strafe; a
    // strafing move leaves that focus alone.
    if (AI && !bCanStrafe)
        AI->ClearFocus(EAIFocusPriority::Move);
    // Only success halts the pawn. An aborted move leaves its velocity as it is, so a replacing
    // request carries on from the current speed.
    if (Result.IsSuccess())
        if (APawn* Pawn = GetPawn())
            if (UMovementComponent* Movement = Pawn->GetMovementComponent())
                Movement->StopMovementImmediately();
    // Everyone is told once the component is idle, so any of them may start the next move.
    FAIMessage::Send(Controller,
                     FAIMessage(UBrainComponent::AIMessage_MoveFinished, FinishedId, Result.IsSuccess()));
    if (OnRequestFinished.IsBound())
        OnRequestFinished.Broadcast(FinishedId, Result);
    // The controller hears last, so a listener above may already have started another move by now;
    // FinishedId still names the one that ended.
    if (AI)
        AI->OnMoveCompleted(FinishedId, Result);
}

void UPathFollowingComponent::EndPlay(EEndPlayReason Reason)
{
    // A move cut off by the end of play still reports its end, so whoever waits for it is not left
    // waiting.
    if (Status != EPathFollowingStatus::Idle)
        OnPathFinished(
            FPathFollowingResult(EPathFollowingResult::Aborted, FPathFollowingResultFlags::OwnerFinished));
    UActorComponent::EndPlay(Reason);
}

// ---- Following ----

bool UPathFollowingComponent::ResolveGoal(const AActor* InGoalActor, bool bInMoveToActor,
                                          const FVector& InGoalLocation, bool bInUsePathfinding,
                                          bool bInAllowPartialPath, FVector& OutGoal) const
{
    // A destroyed goal actor arrives here as null, just as a plain location move does; the flag
    // tells the two apart.
    if (bInMoveToActor && !InGoalActor)
        return false;
    const FVector Wanted = bInMoveToActor ? InGoalActor->GetActorLocation() : InGoalLocation;
    if (!FAISystem::IsValidLocation(Wanted))
        return false;
    // Without pathfinding the goal keeps its own height, such as an actor's centre; with it, the
    // goal is a point on the floor.
    if (!bInUsePathfinding)
    {
        OutGoal = Wanted;
        return true;
    }
    const UNavigationSystemV1* Navigation = GetNavigation();
    // Checked up front because GetNearestFloorPoint returns a bare point and has no way to report
    // that there is no area.
    if (!Navigation || !Navigation->HasWalkableArea())
        return false;
    FNavLocation Projected;
    // Uses the default extent, 50 horizontally. With the area ending at X = 1000, a goal at X =
    // 1040 moves to the edge, but one at 1080 is too far and needs the partial path.
    if (Navigation->ProjectPointToNavigation(Wanted, Projected))
        OutGoal = Projected.Location;
    else if (bInAllowPartialPath)
        OutGoal = Navigation->GetNearestFloorPoint(Wanted); // as near as the area goes
    else
        return false;
    return true;
}

// Tests horizontal distance and height separately. The step widening matters for fast pawns: at
// speed 600 and a 0.1 second step the radius is at least 60, even if the request asked for 5.
bool UPathFollowingComponent::HasReachedGoal(const APawn& Pawn, float DeltaTime) const
{
    float AgentRadius = 0.f;
    float AgentHalfHeight = 0.f;
    GetCollisionCylinder(&Pawn, AgentRadius, AgentHalfHeight);
    float GoalRadius = 0.f;
    float GoalHalfHeight = 0.f;
    GetCollisionCylinder(GoalActor.Get(), GoalRadius, GoalHalfHeight);
    // With an acceptance radius of 5 and two capsules of radius 34, stopping on overlap gives 73;
    // without it the radius stays 5.
    float Radius = AcceptanceRadius + (bStopOnOverlap ? AgentRadius + GoalRadius : 0.f);
    // A pawn that covers more than the radius in one step would step over the goal: one step is near enough.
    Radius = FMath::Max(Radius, Pawn.GetVelocity().Size2D() * DeltaTime);
    const FVector AgentLocation = Pawn.GetActorLocation();
    // An agent of half height 88 going to a plain location may be up to 138 above or below it.
    const float HeightTolerance = AgentHalfHeight + GoalHalfHeight + ReachHeightSlack;
    return FVector::DistSquared2D(AgentLocation, GoalLocation) <= Radius * Radius &&
           FMath::Abs(AgentLocation.Z - GoalLocation.Z) <= HeightTolerance;
}

void UPathFollowingComponent::FollowPathSegment(APawn& Pawn)
{
    // Straight above or below the goal the flattened direction is zero, so no input is given.
    const FVector Direction = (GoalLocation - Pawn.GetActorLocation()).GetSafeNormal2D();
    if (!Direction.IsZero())
        ApplyPathInput(Pawn, Direction);
    // Set again on each call because the goal of a move to an actor can shift.
    if (!bCanStrafe)
        if (AAIController* AI = Cast<AAIController>(GetOwnerController()))
            AI->SetFocalPoint(GoalLocation, EAIFocusPriority::Move);
}

void UPathFollowingComponent::ApplyPathInput(APawn& Pawn, const FVector& Direction)
{
    Pawn.AddMovementInput(Direction, 1.f);
}

bool UPathFollowingComponent::UpdateBlockDetection(const APawn& Pawn, float DeltaTime)
{
    // An interval of zero or less turns detection off; it would otherwise take a sample on every
    // tick.
    if (!bUseBlockDetection || BlockDetectionInterval <= 0.f)
        return false;
    TimeSinceBlockSample += DeltaTime;
    // The small allowance absorbs float rounding: steps that should add up to 0.5 may fall just
    // short and would delay the sample by a tick.
    if (TimeSinceBlockSample + 1e-5f < BlockDetectionInterval)
        return false;
    TimeSinceBlockSample = 0.f;
    // The upper limit keeps the index inside BlockSamples. The lower one is needed because a lone
    // sample is its own centre and would count as blocked at once.
    const int32 SampleCount = FMath::Clamp(BlockDetectionSampleCount, 2, MaxBlockDetectionSamples);
    BlockSamples[NextBlockSample] = Pawn.GetActorLocation();
    // The array is used as a ring: with 10 samples, slot 9 is followed by slot 0, which holds the
    // oldest position.
    NextBlockSample = (NextBlockSample + 1) % SampleCount;
    NumBlockSamples = FMath::Min(NumBlockSamples + 1, SampleCount);
    // No verdict before the window is full. With the defaults the tenth sample falls 5 seconds
    // into the move.
    if (NumBlockSamples < SampleCount)
        return false;
    FVector Center = FVector::ZeroVector;
    for (int32 Index = 0; Index < SampleCount; ++Index)
        Center += BlockSamples[Index];
    Center /= static_cast<float>(SampleCount);
    // One sample far enough from the average proves progress. At 100 units per second, samples 0.5
    // seconds apart spread over 450 units, so the outermost lie 225 from the centre, well beyond
    // 10.
    for (int32 Index = 0; Index < SampleCount; ++Index)
        if (FVector::DistSquared(BlockSamples[Index], Center) >
            BlockDetectionDistance * BlockDetectionDistance)
            return false;
    return true;
}

void UPathFollowingComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                            FActorComponentTickFunction* ThisTickFunction)
{
    UActorComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (Status != EPathFollowingStatus::Moving)
        return;
    APawn* Pawn = GetPawn();
    if (!Pawn)
    {
        OnPathFinished(
            FPathFollowingResult(EPathFollowingResult::Aborted, FPathFollowingResultFlags::OwnerFinished));
        return;
    }
    // GoalLocation is both input and output, which works because ResolveGoal copies it before
    // writing. A goal actor's position is read afresh here, which is how the move follows it.
    if (!ResolveGoal(GoalActor.Get(), bMoveToActor, GoalLocation, bUsePathfinding, bAllowPartialPath,
                     GoalLocation))
    {
        OnPathFinished(
            FPathFollowingResult(EPathFollowingResult::Invalid, FPathFollowingResultFlags::InvalidPath));
        return;
    }
    // Arrival is tested before the navigation and block checks, so a pawn at its goal ends with
    // success even if it stands still or off the area.
    if (HasReachedGoal(*Pawn, DeltaTime))
    {
        OnPathFinished(
            FPathFollowingResult(EPathFollowingResult::Success, FPathFollowingResultFlags::Success));
        return;
    }
    if (bUsePathfinding)
    {
        // Off the area (it fell or was pushed off): the straight path no longer holds. A pawn in the air
        // is given the time to land.
        const UCharacterMovementComponent* Movement =
            Cast<UCharacterMovementComponent>(Pawn->GetMovementComponent());
        float AgentRadius = 0.f;
        float AgentHalfHeight = 0.f;
        GetCollisionCylinder(Pawn, AgentRadius, AgentHalfHeight);
        const UNavigationSystemV1* Navigation = GetNavigation();
        // Falling only suspends this check; block detection and input below go on. A pawn without
        // a character movement component is checked on every tick.
        if ((!Movement || !Movement->IsFalling()) &&
            (!Navigation || !Navigation->IsAgentOnNavigation(Pawn->GetActorLocation(), AgentHalfHeight)))
        {
            OnPathFinished(
                FPathFollowingResult(EPathFollowingResult::OffPath, FPathFollowingResultFlags::OffPath));
            return;
        }
    }
    if (UpdateBlockDetection(*Pawn, DeltaTime))
    {
        OnPathFinished(
            FPathFollowingResult(EPathFollowingResult::Blocked, FPathFollowingResultFlags::Blocked));
        return;
    }
    FollowPathSegment(*Pawn);
}
