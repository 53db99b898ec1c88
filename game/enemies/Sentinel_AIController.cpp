/*
 * Drives a sentinel from possession to removal: it starts the behaviour tree, walks the patrol
 * route and destroys the pawn some time after death. OnPossess ties controller and sentinel
 * together in both directions. SetPath chooses the starting point and direction, and
 * GetNextPatrolLocation steps on from there, so a path has to be set before patrol leads anywhere.
 * ActualPointInPath and bForward carry the progress between those calls. Die only stops the
 * sentinel and clears its targets; a timer does the destruction.
 */
#include "Sentinel_AIController.h"

#include "AIManager.h"
#include "BehaviorTree.h"
#include "BlackboardComponent.h"
#include "BlackboardData.h"
#include "CrowdFollowingComponent.h"
#include "Quobel.h"
#include "Reflection.h"
#include "Sentinel_AI.h"
#include "SplineComponent.h"
#include "SplinePath.h"
#include "TargetType.h"
#include "TimerManager.h"
#include "UnrealMathUtility.h"

IMPLEMENT_ENUM(ESentinelState, Quobel::PackageName, true, {"ESS_Patrol", 0}, {"ESS_Alert", 1},
               {"ESS_PlayerFollow", 2}, {"ESS_PlayerAttack", 3}, {"ESS_PlayerLost", 4})
IMPLEMENT_ENUM(ESentinelType, Quobel::PackageName, true, {"EST_Tutorial", 0}, {"EST_Patrouilleur", 1},
               {"EST_Sniper", 2})
IMPLEMENT_CLASS(ASentinel_AIController, Quobel::PackageName)

void ASentinel_AIController::RegisterClass(TClassBuilder<ASentinel_AIController>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
    C.Property(MEMBER(BTAsset), CPF_EditAnywhere | CPF_Protected);
    C.Property(MEMBER(BBAsset), CPF_EditAnywhere | CPF_Protected);
    C.Function(MEMBER(SetAIManager), FUNC_None, {"_AIManager"});
    C.Function(MEMBER(GetAIManager));
    C.Function(MEMBER(SetAIType), FUNC_BlueprintCallable, {"_typeOfSentinel"});
    C.Function(MEMBER(GetAIType), FUNC_BlueprintCallable);
    C.Function(MEMBER(SetSentinelState), FUNC_BlueprintCallable, {"_sentinelState"});
    C.Function(MEMBER(GetSentinelState), FUNC_BlueprintCallable);
    C.Function(MEMBER(SetPath), FUNC_None, {"_path"});
    C.Function(MEMBER(GetPath), FUNC_BlueprintCallable);
    C.Function(MEMBER(GetNextPatrolLocation), FUNC_BlueprintCallable);
    C.Function(MEMBER(GetActualPointInPath), FUNC_BlueprintCallable);
    C.Function(MEMBER(SetActualPointInPath), FUNC_BlueprintCallable, {"_pointIndex"});
    C.Function(MEMBER(Die), FUNC_BlueprintCallable);
    C.Function(MEMBER(DestroyAI));
    C.Function(MEMBER(AddTarget), FUNC_BlueprintCallable, {"_targetActor"});
    C.Function(MEMBER(ChangeTarget), FUNC_None, {"_newTargetActor", "_targetType"});
    C.Function(MEMBER(GetTarget), FUNC_BlueprintCallable);
    C.Function(MEMBER(RemoveCurrentTarget), FUNC_BlueprintCallable);
    C.Function(MEMBER(RemoveTargetFromList), FUNC_None, {"_targetToRemove"});
    C.Function(MEMBER(HaveATarget), FUNC_BlueprintCallable);
    C.Function(MEMBER(GetActualTarget));
}

namespace
{
// Must match the name of a vector key in the blackboard asset, since SetPath writes through it.
const FName NAME_PatrolLocation("PatrolLocation");
} // namespace

// Path following goes through the crowd simulation.
ASentinel_AIController::ASentinel_AIController(const FObjectInitializer& ObjectInitializer)
    : AAIController(ObjectInitializer.SetDefaultSubobjectClass<UCrowdFollowingComponent>(
          TEXT("PathFollowingComponent")))
{
}

void ASentinel_AIController::BeginPlay()
{
    Super::BeginPlay();
    if (BTAsset)
        RunBehaviorTree(BTAsset);
    if (BBAsset)
    {
        // UseBlackboard requires this output argument; the rest of the class goes through the
        // inherited Blackboard member instead.
        UBlackboardComponent* Board = nullptr;
        UseBlackboard(BBAsset, Board);
    }
}

void ASentinel_AIController::OnPossess(APawn* InPawn)
{
    Super::OnPossess(InPawn);
    ASentinel_AI* Sentinel = Cast<ASentinel_AI>(InPawn);
    // A pawn of another class leaves this null and replaces any earlier link.
    ControlledSentinel = Sentinel;
    if (Sentinel)
        Sentinel->SetController(this);
}

void ASentinel_AIController::SetAIManager(UAIManager* _AIManager)
{
    AIManager = _AIManager;
}

UAIManager* ASentinel_AIController::GetAIManager()
{
    return AIManager.Get();
}

ASplinePath* ASentinel_AIController::GetPath()
{
    return Path.Get();
}

ASentinel_AI* ASentinel_AIController::GetControlledSentinel() const
{
    return ControlledSentinel.Get();
}

FVector ASentinel_AIController::GetPawnLocation() const
{
    const APawn* Possessed = GetPawn();
    // Without a pawn the result is the world's origin, so callers get a location but cannot tell
    // the two cases apart.
    return Possessed ? Possessed->GetActorLocation() : FVector::ZeroVector;
}

void ASentinel_AIController::SetPath(ASplinePath* _path)
{
    // A null path keeps the current route, direction and point.
    if (!_path)
        return;
    Path = _path;
    // RandHelper(2) yields 0 or 1, so both directions are equally likely.
    bForward = FMath::RandHelper(2) == 1;
    const FVector PawnLocation = GetPawnLocation();
    // Stays the pawn's own location when the path has no spline or no points, so the sentinel is
    // not sent elsewhere.
    FVector Chosen = PawnLocation;
    if (USplineComponent* Spline = _path->GetSpline())
    {
        // -1 stands for no point chosen yet. If the path has no points it remains, and
        // GetNextPatrolLocation then rejects it as an invalid index.
        ActualPointInPath = -1;
        float Best = 0.f;
        for (int32 Index = 0; Index < _path->GetSplinePointsCount(); ++Index)
        {
            const FVector Point = Spline->GetLocationAtSplinePoint(Index, ESplineCoordinateSpace::World);
            const float Distance = FVector::Dist(PawnLocation, Point);
            // The first point is taken whatever Best holds; later ones must be strictly nearer.
            // Distances of 500, 300 and 300 therefore choose index 1.
            if (ActualPointInPath == -1 || Distance < Best)
            {
                ActualPointInPath = Index;
                Best = Distance;
                Chosen = Point;
            }
        }
    }
    // The sentinel walks to the nearest point first; the next call of GetNextPatrolLocation steps
    // on from it.
    if (Blackboard)
        Blackboard->SetValueAsVector(NAME_PatrolLocation, Chosen);
}

FVector ASentinel_AIController::GetNextPatrolLocation()
{
    ASplinePath* Route = Path.Get();
    // Without a point to walk from, the sentinel stays where it is (never sent to the world's origin).
    if (!Route || !Route->IsValidIndex(ActualPointInPath))
        return GetPawnLocation();
    // Kept so that a step past the end can be undone. On a route of 4 points walked forward from
    // index 3, the step gives 4, which is invalid: a loop goes on to 0, while an open route turns
    // round to 2.
    const int32 Old = ActualPointInPath;
    ActualPointInPath = bForward ? Old + 1 : Old - 1;
    if (!Route->IsValidIndex(ActualPointInPath))
    {
        if (Route->bLoop)
            ActualPointInPath = bForward ? 0 : Route->GetSplinePointsCount() - 1;
        else
        {
            // Steps back from the old point rather than repeating it, and the flipped direction
            // holds for the following calls.
            ActualPointInPath = bForward ? Old - 1 : Old + 1;
            bForward = !bForward;
            // A route of one point: stay on it.
            if (!Route->IsValidIndex(ActualPointInPath))
                ActualPointInPath = Old;
        }
    }
    USplineComponent* Spline = Route->GetSpline();
    return Spline ? Spline->GetLocationAtSplinePoint(ActualPointInPath, ESplineCoordinateSpace::World)
                  : GetPawnLocation();
}

void ASentinel_AIController::Die()
{
    StopMovement();
    ActualTarget = nullptr;
    Targets.Empty();
    FTimerHandle Handle;
    // The controller owns this one-shot timer, which needs no stored handle. A second call of Die
    // starts a second timer, which DestroyAI tolerates.
    GetWorldTimerManager().SetTimer(Handle, this, &ASentinel_AIController::DestroyAI, DestroyDelay, false);
}

void ASentinel_AIController::DestroyAI()
{
    // The weak pointer is null if the sentinel has already gone, and the check below avoids a
    // second Destroy on one that is on its way out. Only the pawn is destroyed here, not the
    // controller.
    ASentinel_AI* Sentinel = ControlledSentinel.Get();
    if (Sentinel && !Sentinel->IsActorBeingDestroyed())
        Sentinel->Destroy();
}
