/*
 * Moves the AI to a goal read from a blackboard key and keeps the task running while the move is
 * under way. ExecuteTask and TickTask both go through PerformMoveTask, which builds the request,
 * starts the move and waits for the finish message with that move's ID. The node memory carries
 * the ID and the goal location between calls: AbortTask needs the ID to name the move to stop, and
 * TickTask compares the location with the key's present value.
 */
#include "BTTask_MoveTo.h"

#include "AIController.h"
#include "BehaviorTree.h"
#include "BehaviorTreeComponent.h"
#include "BlackboardComponent.h"
#include "PathFollowingComponent.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UBTTask_MoveTo, "/Script/AIModule")
void UBTTask_MoveTo::RegisterClass(TClassBuilder<UBTTask_MoveTo>& C)
{
    C.Property(MEMBER(BlackboardKey), CPF_EditAnywhere);
    C.Property(MEMBER(AcceptableRadius), CPF_EditAnywhere);
    C.Property(MEMBER(bStopOnOverlap), CPF_EditAnywhere);
    C.Property(MEMBER(bAllowStrafe), CPF_EditAnywhere);
    C.Property(MEMBER(bAllowPartialPath), CPF_EditAnywhere);
    C.Property(MEMBER(bUsePathfinding), CPF_EditAnywhere);
    C.Property(MEMBER(bObserveBlackboardValue), CPF_EditAnywhere);
    C.Property(MEMBER(ObservedBlackboardValueTolerance), CPF_EditAnywhere);
}

UBTTask_MoveTo::UBTTask_MoveTo()
{
    NodeName = FString("Move To");
    // TickTask is where a changed goal is noticed; it returns at once unless
    // bObserveBlackboardValue is set.
    bNotifyTick = true;
}

uint16 UBTTask_MoveTo::GetInstanceMemorySize() const
{
    return sizeof(FMemory);
}

void UBTTask_MoveTo::InitializeFromAsset(UBehaviorTree& Asset)
{
    if (Asset.BlackboardAsset)
        BlackboardKey.ResolveSelectedKey(*Asset.BlackboardAsset);
}

// False means there is no usable goal: no blackboard, an unknown key, an object that is gone or is
// no actor, an invalid location, or a value of another type. The caller then fails the task.
bool UBTTask_MoveTo::MakeRequest(UBehaviorTreeComponent& OwnerComp, FAIMoveRequest& OutRequest,
                                 FVector& OutGoal) const
{
    const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
    if (!Blackboard)
        return false;
    const FBlackboardValue* Value = Blackboard->GetValue(BlackboardKey.GetKeyID(*Blackboard));
    if (!Value)
        return false;
    if (const FWeakObjectPtr* Object = std::get_if<FWeakObjectPtr>(Value))
    {
        AActor* Goal = Cast<AActor>(Object->Get());
        if (!Goal)
            return false;
        OutRequest = FAIMoveRequest(Goal);
        // An actor goal has no fixed location to compare with, and the invalid marker makes
        // TickTask skip its check.
        OutGoal = FAISystem::InvalidLocation;
    }
    else if (const FVector* Location = std::get_if<FVector>(Value);
             Location && FAISystem::IsValidLocation(*Location))
    {
        OutRequest = FAIMoveRequest(*Location);
        OutGoal = *Location;
    }
    else
        return false;
    // The options are set last because assigning a fresh request above would overwrite them.
    OutRequest.AcceptanceRadius = AcceptableRadius;
    OutRequest.bStopOnOverlap = bStopOnOverlap;
    OutRequest.bCanStrafe = bAllowStrafe;
    OutRequest.bAllowPartialPath = bAllowPartialPath;
    OutRequest.bUsePathfinding = bUsePathfinding;
    return true;
}

EBTNodeResult::Type UBTTask_MoveTo::PerformMoveTask(UBehaviorTreeComponent& OwnerComp, FMemory& Memory)
{
    AAIController* Controller = OwnerComp.GetAIOwner();
    FAIMoveRequest Request;
    FVector Goal;
    if (!Controller || !MakeRequest(OwnerComp, Request, Goal))
        return EBTNodeResult::Failed;
    // A new move ends the old one: its message must not end this task.
    StopWaitingForMessages(OwnerComp);
    const FPathFollowingRequestResult Result = Controller->MoveTo(Request);
    // Stored on each attempt, so TickTask measures later changes from the newest goal and
    // AbortTask names the newest move.
    Memory.GoalLocation = Goal;
    Memory.MoveRequestID = Result.MoveId.GetID();
    switch (Result.Code)
    {
    case EPathFollowingRequestResult::AlreadyAtGoal:
        return EBTNodeResult::Succeeded;
    case EPathFollowingRequestResult::RequestSuccessful:
        // The wait is tied to this request's ID, so the finish of another move does not end the
        // task.
        WaitForMessage(OwnerComp, UBrainComponent::AIMessage_MoveFinished,
                       static_cast<int32>(Memory.MoveRequestID));
        return EBTNodeResult::InProgress;
    default:
        return EBTNodeResult::Failed;
    }
}

EBTNodeResult::Type UBTTask_MoveTo::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
    // The block may hold values from an earlier run of this task. Zeroed memory would not do
    // either, since a location of (0, 0, 0) counts as valid.
    FMemory* Memory = CastInstanceNodeMemory<FMemory>(NodeMemory);
    *Memory = FMemory{FAIRequestID::InvalidRequestID, FAISystem::InvalidLocation};
    return PerformMoveTask(OwnerComp, *Memory);
}

// The task ends here at once, without waiting for the move to report back.
EBTNodeResult::Type UBTTask_MoveTo::AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
    const FMemory* Memory = CastInstanceNodeMemory<FMemory>(NodeMemory);
    if (AAIController* Controller = OwnerComp.GetAIOwner())
        if (UPathFollowingComponent* PathFollowing = Controller->GetPathFollowingComponent())
            PathFollowing->AbortMove(*this, FPathFollowingResultFlags::OwnerFinished,
                                     FAIRequestID(Memory->MoveRequestID));
    return EBTNodeResult::Aborted;
}

void UBTTask_MoveTo::TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float)
{
    if (!bObserveBlackboardValue)
        return;
    FMemory* Memory = CastInstanceNodeMemory<FMemory>(NodeMemory);
    // Passes for location goals only; actor goals were stored as invalid.
    if (!FAISystem::IsValidLocation(Memory->GoalLocation))
        return;
    const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
    const FBlackboardValue* Value =
        Blackboard ? Blackboard->GetValue(BlackboardKey.GetKeyID(*Blackboard)) : nullptr;
    const FVector* Location = Value ? std::get_if<FVector>(Value) : nullptr;
    // A key that was cleared or no longer holds a valid location leaves the present move alone.
    // Distances are compared squared: with a tolerance of 50, a shift of (30, 40, 0) gives 2500,
    // which is not above 2500, while a shift of 60 gives 3600 and starts a new move. The shift
    // counts from the goal of the last request, so slow drift adds up until it passes the
    // tolerance.
    if (!Location || !FAISystem::IsValidLocation(*Location) ||
        FVector::DistSquared(*Location, Memory->GoalLocation) <=
            ObservedBlackboardValueTolerance * ObservedBlackboardValueTolerance)
        return;
    const EBTNodeResult::Type Result = PerformMoveTask(OwnerComp, *Memory);
    // InProgress means the new move has taken over and the task goes on. Otherwise there is no
    // message left to wait for, so the task ends here, with success if the AI already stands at
    // the new goal.
    if (Result != EBTNodeResult::InProgress)
        FinishLatentTask(OwnerComp, Result);
}
