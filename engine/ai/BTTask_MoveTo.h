#pragma once

#include "AITypes.h"
#include "BTTaskNode.h"
#include "BlackboardKeySelector.h"

struct FAIMoveRequest;

// Moves the AI's pawn to the location or the actor held in BlackboardKey. It runs until the move ends:
// success when the pawn gets there (at once when it is there already), failure when the key holds
// nothing to go to, the move cannot start, or it ends any other way.
class UBTTask_MoveTo : public UBTTaskNode
{
    DECLARE_CLASS(UBTTask_MoveTo, UBTTaskNode)
public:
    UBTTask_MoveTo();

    // A vector key or an object key holding an actor.
    FBlackboardKeySelector BlackboardKey;
    float AcceptableRadius = 5.f;
    // Near enough also counts the pawn's collision radius and a goal actor's.
    bool bStopOnOverlap = true;
    // False: the pawn faces where it walks.
    bool bAllowStrafe = false;
    bool bAllowPartialPath = true;
    bool bUsePathfinding = true;
    // A vector goal that moves further than ObservedBlackboardValueTolerance, while the task runs, sends
    // the pawn to the new place.
    bool bObserveBlackboardValue = false;
    float ObservedBlackboardValueTolerance = 4.75f;

    EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
    EBTNodeResult::Type AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
    void TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;
    uint16 GetInstanceMemorySize() const override;
    void InitializeFromAsset(UBehaviorTree& Asset) override;

private:
    struct FMemory
    {
        uint32 MoveRequestID;
        FVector GoalLocation;
    };
    // Starts the move; InProgress, Succeeded (there already) or Failed.
    EBTNodeResult::Type PerformMoveTask(UBehaviorTreeComponent& OwnerComp, FMemory& Memory);
    bool MakeRequest(UBehaviorTreeComponent& OwnerComp, FAIMoveRequest& OutRequest, FVector& OutGoal) const;
};
