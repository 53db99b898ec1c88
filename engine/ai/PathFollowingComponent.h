#pragma once

#include "ActorComponent.h"
#include "Delegate.h"
#include "PathFollowingTypes.h"

#include <array>

class AController;
class APawn;
class UNavigationSystemV1;

// Moves its owner controller's pawn to a goal: each tick it feeds the pawn movement input along the
// straight path to the goal (the pawn's movement component does the walking), and the move ends when the
// pawn is near enough, gets stuck, leaves the navigation or loses its goal. The owner is a controller.
class UPathFollowingComponent : public UActorComponent
{
    DECLARE_CLASS(UPathFollowingComponent, UActorComponent)
public:
    UPathFollowingComponent();
    explicit UPathFollowingComponent(const FObjectInitializer&) : UPathFollowingComponent() {}

    // Near enough, when a request leaves it to the component.
    float DefaultAcceptanceRadius = 5.f;
    // A move that stays within BlockDetectionDistance over BlockDetectionSampleCount samples, taken every
    // BlockDetectionInterval seconds, ends as blocked.
    bool bUseBlockDetection = true;
    float BlockDetectionDistance = 10.f;
    float BlockDetectionInterval = 0.5f;
    int32 BlockDetectionSampleCount = 10;
    static constexpr int32 MaxBlockDetectionSamples = 16;
    // The goal is reached when the pawn's centre is also within this of it vertically, beyond the two
    // half heights (the navigation's points lie on the floor, the pawn's centre above it).
    static constexpr float ReachHeightSlack = 50.f;

    // Starts a move: the current one, if any, ends as aborted first. A goal already reached finishes
    // the new request at once, with success.
    FPathFollowingRequestResult RequestMove(const FAIMoveRequest& Request);
    // Ends the move (RequestID: the current one, or the one that must still be current) as aborted.
    void AbortMove(const UObject& Instigator, uint16 AbortFlags,
                   FAIRequestID RequestID = FAIRequestID::CurrentRequest);

    EPathFollowingStatus::Type GetStatus() const { return Status; }
    FAIRequestID GetCurrentRequestId() const { return CurrentRequestId; }
    // Where the current move goes (its goal actor's location follows the actor).
    FVector GetPathDestination() const { return GoalLocation; }
    AActor* GetMoveGoal() const { return GoalActor.Get(); }
    bool HasValidPath() const { return Status == EPathFollowingStatus::Moving; }

    // Every move that ends, with its request.
    using FMoveComplete = TMulticastDelegate<void(FAIRequestID, const FPathFollowingResult&)>;
    FMoveComplete OnRequestFinished;

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;
    void EndPlay(EEndPlayReason Reason) override;

protected:
    virtual void OnPathFinished(const FPathFollowingResult& Result);
    // Drives the pawn along the horizontal unit Direction for this frame: full input by default.
    virtual void ApplyPathInput(APawn& Pawn, const FVector& Direction);

    AController* GetOwnerController() const;
    APawn* GetPawn() const;

private:
    // Where a goal is now, on the navigation when the move uses it; false when it cannot be reached.
    bool ResolveGoal(const AActor* InGoalActor, bool bInMoveToActor, const FVector& InGoalLocation,
                     bool bInUsePathfinding, bool bInAllowPartialPath, FVector& OutGoal) const;
    bool HasReachedGoal(const APawn& Pawn, float DeltaTime) const;
    void FollowPathSegment(APawn& Pawn);
    // True when the pawn has not moved for the whole sample window.
    bool UpdateBlockDetection(const APawn& Pawn, float DeltaTime);
    const UNavigationSystemV1* GetNavigation() const;

    EPathFollowingStatus::Type Status = EPathFollowingStatus::Idle;
    FAIRequestID CurrentRequestId;
    uint32 NextRequestId = FAIRequestID::FirstRequestID;
    TWeakObjectPtr<AActor> GoalActor;
    FVector GoalLocation = FAISystem::InvalidLocation;
    float AcceptanceRadius = 0.f;
    bool bStopOnOverlap = true;
    bool bUsePathfinding = true;
    bool bAllowPartialPath = true;
    bool bCanStrafe = true;
    bool bMoveToActor = false;
    std::array<FVector, MaxBlockDetectionSamples> BlockSamples{};
    int32 NumBlockSamples = 0;
    int32 NextBlockSample = 0;
    float TimeSinceBlockSample = 0.f;
};
