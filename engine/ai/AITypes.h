#pragma once

#include "Actor.h"
#include "CoreTypes.h"
#include "Rotator.h"
#include "Vector.h"
#include "WeakObjectPtr.h"

#include <cfloat>

// Markers for "no location" and "no rotation", as AI values that may be unset use them.
struct FAISystem
{
    static constexpr FVector InvalidLocation = FVector(FLT_MAX, FLT_MAX, FLT_MAX);
    static constexpr FRotator InvalidRotation = FRotator(FLT_MAX, FLT_MAX, FLT_MAX);
    static bool IsValidLocation(const FVector& Location)
    {
        return Location.X != FLT_MAX && Location.Y != FLT_MAX && Location.Z != FLT_MAX &&
               !Location.ContainsNaN();
    }
    static bool IsValidRotation(const FRotator& Rotation)
    {
        return Rotation.Pitch != FLT_MAX && Rotation.Yaw != FLT_MAX && Rotation.Roll != FLT_MAX &&
               !Rotation.ContainsNaN();
    }
};

// Identifies one move request of a path-following component.
struct FAIRequestID
{
    static constexpr uint32 InvalidRequestID = 0;
    static constexpr uint32 AnyRequestID = 1;
    static constexpr uint32 CurrentRequestID = 2;
    static constexpr uint32 FirstRequestID = 3;

    constexpr FAIRequestID(uint32 InID = InvalidRequestID) : RequestID(InID) {}

    // Whether this ID stands for Other (the any-request ID stands for every valid one).
    bool IsEquivalent(FAIRequestID Other) const
    {
        return IsValid() && Other.IsValid() &&
               (RequestID == Other.RequestID || RequestID == AnyRequestID || Other.RequestID == AnyRequestID);
    }
    bool IsValid() const { return RequestID != InvalidRequestID; }
    uint32 GetID() const { return RequestID; }
    bool operator==(const FAIRequestID& Other) const { return RequestID == Other.RequestID; }
    bool operator!=(const FAIRequestID& Other) const { return RequestID != Other.RequestID; }

    static const FAIRequestID AnyRequest;
    static const FAIRequestID CurrentRequest;
    static const FAIRequestID InvalidRequest;

private:
    uint32 RequestID;
};
inline constexpr FAIRequestID FAIRequestID::AnyRequest{FAIRequestID::AnyRequestID};
inline constexpr FAIRequestID FAIRequestID::CurrentRequest{FAIRequestID::CurrentRequestID};
inline constexpr FAIRequestID FAIRequestID::InvalidRequest{FAIRequestID::InvalidRequestID};

// Who asked for the controller to look somewhere; the highest priority that is set wins.
namespace EAIFocusPriority
{
enum Type : uint8
{
    Default,
    Move,
    Gameplay,
    MAX,
};
}

// What a move asks of path following: a goal actor or a goal location, and how near is near enough.
struct FAIMoveRequest
{
    FAIMoveRequest() = default;
    explicit FAIMoveRequest(AActor* InGoalActor) : GoalActor(InGoalActor), bMoveToActor(true) {}
    explicit FAIMoveRequest(const FVector& InGoalLocation) : GoalLocation(InGoalLocation) {}

    bool IsMoveToActorRequest() const { return bMoveToActor; }
    AActor* GetGoalActor() const { return GoalActor.Get(); }
    const FVector& GetGoalLocation() const { return GoalLocation; }
    bool IsValid() const
    {
        return bMoveToActor ? GoalActor.IsValid() : FAISystem::IsValidLocation(GoalLocation);
    }

    // Negative: the path-following component's default.
    float AcceptanceRadius = -1.f;
    // Near enough also counts the agent's collision radius (and a goal actor's).
    bool bStopOnOverlap = true;
    // False moves straight at the goal with no navigation involved.
    bool bUsePathfinding = true;
    bool bProjectGoalOnNavigation = true;
    // False makes the controller face where it walks.
    bool bCanStrafe = false;
    // A goal beyond the navigation is approached as near as the navigation goes.
    bool bAllowPartialPath = true;

private:
    TWeakObjectPtr<AActor> GoalActor;
    FVector GoalLocation = FAISystem::InvalidLocation;
    bool bMoveToActor = false;
};
