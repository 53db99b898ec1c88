/*
 * Drives a pawn by connecting three parts: a brain component running a behaviour tree, a
 * blackboard holding its data, and a path-following component carrying out moves. RunBehaviorTree
 * prepares the blackboard before it starts the tree, and both move functions pack their arguments
 * into one request for MoveTo. Separately, each tick turns the control rotation, and the pawn with
 * it, towards the highest-priority focus that is set. Letting the pawn go ends the move first,
 * then the logic, then the movement focus.
 */
#include "AIController.h"

#include "BehaviorTree.h"
#include "BehaviorTreeComponent.h"
#include "BlackboardComponent.h"
#include "BlackboardData.h"
#include "Logging.h"
#include "NavigationQueryFilter.h"
#include "PathFollowingComponent.h"
#include "Pawn.h"
#include "Reflection.h"

IMPLEMENT_CLASS(AAIController, "/Script/AIModule")
void AAIController::RegisterClass(TClassBuilder<AAIController>& C)
{
    C.Config("Engine");
    C.Property(MEMBER(BrainComponent), CPF_BlueprintReadWrite);
    C.Property(MEMBER(Blackboard), CPF_BlueprintReadOnly);
    C.Property(MEMBER(PathFollowingComponent), CPF_VisibleDefaultsOnly | CPF_Protected);
    C.Property(MEMBER(bSetControlRotationFromPawnOrientation), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(bStopAILogicOnUnposses), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    // The names follow the order of the C++ parameters, so a changed signature needs its list
    // changed too.
    C.Function(MEMBER(RunBehaviorTree), FUNC_BlueprintCallable, {"BTAsset"});
    C.Function(MEMBER(UseBlackboard), FUNC_BlueprintCallable, {"BlackboardAsset", "BlackboardComponent"});
    C.Function(MEMBER(MoveToLocation), FUNC_BlueprintCallable,
               {"Dest", "AcceptanceRadius", "bStopOnOverlap", "bUsePathfinding",
                "bProjectDestinationToNavigation", "bCanStrafe", "FilterClass", "bAllowPartialPath"});
    C.Function(MEMBER(MoveToActor), FUNC_BlueprintCallable,
               {"Goal", "AcceptanceRadius", "bStopOnOverlap", "bUsePathfinding", "bCanStrafe", "FilterClass",
                "bAllowPartialPath"});
    C.Function(MEMBER(GetBlackboardComponent), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(GetPathFollowingComponent), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(GetFocusActor), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    // These K2_ wrappers take no priority: what they set or clear is the Gameplay slot.
    C.Function(MEMBER(K2_SetFocus), FUNC_BlueprintCallable, {"NewFocus"});
    C.Function(MEMBER(K2_SetFocalPoint), FUNC_BlueprintCallable, {"FP"});
    C.Function(MEMBER(K2_ClearFocus), FUNC_BlueprintCallable);
}

const FName AAIController::PathFollowingComponentName("PathFollowingComponent");

AAIController::AAIController()
{
    // A subclass may give this sub-object another class (SetDefaultSubobjectClass).
    PathFollowingComponent = CreateDefaultSubobject<UPathFollowingComponent>(PathFollowingComponentName);
}

// Delegates to the default constructor so that both ways of construction create the same
// sub-object; the initializer itself is not read here.
AAIController::AAIController(const FObjectInitializer&) : AAIController() {}

// ---- Logic ----

bool AAIController::RunBehaviorTree(UBehaviorTree* BTAsset)
{
    if (!BTAsset)
    {
        UE_LOG(LogEngine, Warning, TEXT("%s: RunBehaviorTree was given no tree"), *GetName());
        return false;
    }
    bool bSuccess = true;
    // A blackboard that already fits the tree is kept with its values, so switching between trees
    // that share an asset loses nothing. A tree without a blackboard asset skips this step and
    // leaves the current blackboard alone.
    if (BTAsset->BlackboardAsset && (!Blackboard || !Blackboard->IsCompatibleWith(BTAsset->BlackboardAsset)))
    {
        UBlackboardComponent* BlackboardComp = nullptr;
        bSuccess = UseBlackboard(BTAsset->BlackboardAsset, BlackboardComp);
    }
    if (!bSuccess)
        return false;
    // The component is made on the first run and reused afterwards, so a later call starts its
    // tree on the same component.
    UBehaviorTreeComponent* TreeComponent = Cast<UBehaviorTreeComponent>(BrainComponent);
    if (!TreeComponent)
    {
        TreeComponent = NewObject<UBehaviorTreeComponent>(this, FName("BTComponent"));
        TreeComponent->RegisterComponent();
        BrainComponent = TreeComponent;
    }
    // Starting the tree links it with the blackboard.
    return TreeComponent->StartTree(*BTAsset);
}

bool AAIController::UseBlackboard(UBlackboardData* BlackboardAsset,
                                  UBlackboardComponent*& BlackboardComponent)
{
    if (!BlackboardAsset)
    {
        UE_LOG(LogEngine, Log, TEXT("%s: UseBlackboard was given no blackboard asset"), *GetName());
        return false;
    }
    bool bSuccess = true;
    // A blackboard component already on the actor is adopted before a new one is considered, which
    // avoids having two.
    if (!Blackboard)
        Blackboard = FindComponentByClass<UBlackboardComponent>();
    if (!Blackboard)
    {
        Blackboard = NewObject<UBlackboardComponent>(this, FName("BlackboardComponent"));
        // The new component gets its asset before it is registered, so it is never registered
        // without one having been applied.
        bSuccess = InitializeBlackboard(*Blackboard, *BlackboardAsset);
        Blackboard->RegisterComponent();
    }
    else if (Blackboard->GetBlackboardAsset() != BlackboardAsset)
        bSuccess = InitializeBlackboard(*Blackboard, *BlackboardAsset);
    // Reached with the same asset too, where nothing is initialised again and the values stay. It
    // is also set when initialisation failed, so callers must go by the return value and not by
    // the pointer.
    BlackboardComponent = Blackboard;
    return bSuccess;
}

bool AAIController::InitializeBlackboard(UBlackboardComponent& BlackboardComp,
                                         UBlackboardData& BlackboardAsset)
{
    const bool bSuccess = BlackboardComp.InitializeBlackboard(BlackboardAsset);
    // Each side stores the other, so the link has to be made in both directions. On a first
    // RunBehaviorTree there may be no brain yet; the link is then left to the start of the tree.
    if (BrainComponent)
    {
        BrainComponent->CacheBlackboardComponent(&BlackboardComp);
        BlackboardComp.CacheBrainComponent(*BrainComponent);
    }
    return bSuccess;
}

// ---- Moves ----

EPathFollowingRequestResult::Type
AAIController::MoveToLocation(const FVector& Dest, float AcceptanceRadius, bool bStopOnOverlap,
                              bool bUsePathfinding, bool bProjectDestinationToNavigation, bool bCanStrafe,
                              TSubclassOf<UNavigationQueryFilter>, bool bAllowPartialPath)
{
    // Only the result code is returned; a caller that needs the request's ID can ask
    // GetCurrentMoveRequestID. Going through the virtual MoveTo lets a subclass handle point and
    // actor moves in one override.
    FAIMoveRequest Request(Dest);
    Request.AcceptanceRadius = AcceptanceRadius;
    Request.bStopOnOverlap = bStopOnOverlap;
    Request.bUsePathfinding = bUsePathfinding;
    Request.bProjectGoalOnNavigation = bProjectDestinationToNavigation;
    Request.bCanStrafe = bCanStrafe;
    Request.bAllowPartialPath = bAllowPartialPath;
    return MoveTo(Request).Code;
}

EPathFollowingRequestResult::Type
AAIController::MoveToActor(AActor* Goal, float AcceptanceRadius, bool bStopOnOverlap, bool bUsePathfinding,
                           bool bCanStrafe, TSubclassOf<UNavigationQueryFilter>, bool bAllowPartialPath)
{
    // There is no projection argument here, so bProjectGoalOnNavigation keeps the request's own
    // default.
    FAIMoveRequest Request(Goal);
    Request.AcceptanceRadius = AcceptanceRadius;
    Request.bStopOnOverlap = bStopOnOverlap;
    Request.bUsePathfinding = bUsePathfinding;
    Request.bCanStrafe = bCanStrafe;
    Request.bAllowPartialPath = bAllowPartialPath;
    return MoveTo(Request).Code;
}

FPathFollowingRequestResult AAIController::MoveTo(const FAIMoveRequest& MoveRequest)
{
    if (!PathFollowingComponent)
    {
        UE_LOG(LogEngine, Warning, TEXT("%s: no path-following component to move with"), *GetName());
        return FPathFollowingRequestResult();
    }
    return PathFollowingComponent->RequestMove(MoveRequest);
}

EPathFollowingStatus::Type AAIController::GetMoveStatus() const
{
    return PathFollowingComponent ? PathFollowingComponent->GetStatus() : EPathFollowingStatus::Idle;
}

FAIRequestID AAIController::GetCurrentMoveRequestID() const
{
    return PathFollowingComponent ? PathFollowingComponent->GetCurrentRequestId()
                                  : FAIRequestID::InvalidRequest;
}

void AAIController::StopMovement()
{
    // The path-following move is aborted before the base class stops the movement, so no active
    // request is left to drive the pawn on. The flags record that the stop was forced by a call
    // and did not come from reaching the goal.
    if (PathFollowingComponent)
        PathFollowingComponent->AbortMove(*this, FPathFollowingResultFlags::MovementStop |
                                                     FPathFollowingResultFlags::ForcedScript);
    AController::StopMovement();
}

// Empty by default: a hook for subclasses that want to react when a move ends.
void AAIController::OnMoveCompleted(FAIRequestID, const FPathFollowingResult&) {}

// ---- Possession ----

void AAIController::OnPossess(APawn* InPawn)
{
    AController::OnPossess(InPawn);
    // An already assigned brain is kept; the search only serves a controller that has a brain
    // component but has not run a tree through RunBehaviorTree.
    if (!BrainComponent)
        BrainComponent = FindComponentByClass<UBrainComponent>();
}

void AAIController::OnUnPossess()
{
    // Move and logic are ended before the base class handles the release, while the controller
    // still has its pawn.
    if (PathFollowingComponent)
        PathFollowingComponent->AbortMove(*this, FPathFollowingResultFlags::OwnerFinished);
    if (bStopAILogicOnUnposses && BrainComponent)
        BrainComponent->StopLogic(FString("Unpossessed"));
    // Only the Move slot is emptied. A focus set at another priority, such as Gameplay, survives
    // and applies again with the next pawn.
    ClearFocus(EAIFocusPriority::Move);
    AController::OnUnPossess();
}

// ---- Focus ----

void AAIController::SetFocus(AActor* NewFocus, EAIFocusPriority::Type InPriority)
{
    // The priority is used as an array index, so MAX and above are refused.
    if (InPriority >= EAIFocusPriority::MAX)
        return;
    // A slot holds either an actor or a point, so setting one wipes the other. A null actor
    // therefore leaves the slot empty, just as ClearFocus does.
    FocusInformation[InPriority].Actor = NewFocus;
    FocusInformation[InPriority].Position = FAISystem::InvalidLocation;
}

void AAIController::SetFocalPoint(FVector NewFocus, EAIFocusPriority::Type InPriority)
{
    if (InPriority >= EAIFocusPriority::MAX)
        return;
    FocusInformation[InPriority].Actor = nullptr;
    FocusInformation[InPriority].Position = NewFocus;
}

void AAIController::ClearFocus(EAIFocusPriority::Type InPriority)
{
    if (InPriority < EAIFocusPriority::MAX)
        FocusInformation[InPriority] = FFocusItem();
}

AActor* AAIController::GetFocusActor() const
{
    // Searches from the highest priority down. A valid point in a higher slot ends the search with
    // null even if a lower slot holds an actor, so that the answer agrees with GetFocalPoint,
    // which would return that point.
    for (int32 Priority = EAIFocusPriority::MAX - 1; Priority >= 0; --Priority)
    {
        const FFocusItem& Item = FocusInformation[Priority];
        if (AActor* Actor = Item.Actor.Get())
            return Actor;
        if (FAISystem::IsValidLocation(Item.Position))
            return nullptr;
    }
    return nullptr;
}

FVector AAIController::GetFocalPointForPriority(EAIFocusPriority::Type InPriority) const
{
    if (InPriority >= EAIFocusPriority::MAX)
        return FAISystem::InvalidLocation;
    const FFocusItem& Item = FocusInformation[InPriority];
    // The actor's location is read afresh on each call, so the focal point follows a moving actor.
    // The reference is weak: once the actor is destroyed, the invalid Position is returned and
    // lower priorities take over.
    if (const AActor* Actor = Item.Actor.Get())
        return Actor->GetActorLocation();
    return Item.Position;
}

FVector AAIController::GetFocalPoint() const
{
    for (int32 Priority = EAIFocusPriority::MAX - 1; Priority >= 0; --Priority)
    {
        const FVector Point = GetFocalPointForPriority(static_cast<EAIFocusPriority::Type>(Priority));
        if (FAISystem::IsValidLocation(Point))
            return Point;
    }
    return FAISystem::InvalidLocation;
}

void AAIController::UpdateControlRotation(float DeltaTime, bool bUpdatePawn)
{
    APawn* const MyPawn = GetPawn();
    if (!MyPawn)
        return;
    FRotator NewControlRotation = GetControlRotation();
    const FVector FocalPoint = GetFocalPoint();
    if (FAISystem::IsValidLocation(FocalPoint))
    {
        // Measured from the view location, not the actor's origin, so that the pitch towards
        // another pawn is right for the eyes.
        const FVector Direction = FocalPoint - MyPawn->GetPawnViewLocation();
        // Level, unless it looks at another pawn.
        const bool bLevel = !Cast<APawn>(GetFocusActor());
        // For a Direction of (0, 100, 50), a level look gives pitch 0 and yaw 90, while looking at
        // a pawn gives yaw 90 and a pitch of about 26.6. A focal point at the eyes themselves
        // gives no direction, so the old yaw is kept.
        if (!Direction.IsNearlyZero())
            NewControlRotation =
                bLevel ? FRotator(0.f, FMath::RadiansToDegrees(FMath::Atan2(Direction.Y, Direction.X)), 0.f)
                       : Direction.Rotation();
        // Matters when Direction was nearly zero: the rotation kept from before may still be
        // pitched.
        if (bLevel)
            NewControlRotation.Pitch = 0.f;
    }
    else if (bSetControlRotationFromPawnOrientation)
        NewControlRotation = MyPawn->GetActorRotation();
    // Differences within a thousandth of a degree are ignored, so a steady gaze does not set the
    // rotation again each tick.
    if (!NewControlRotation.Equals(GetControlRotation(), 1.e-3f))
        SetControlRotation(NewControlRotation);
    // Reads the rotation back from the controller, so the pawn faces the stored value even if
    // SetControlRotation was skipped or overridden.
    if (bUpdatePawn)
        MyPawn->FaceRotation(GetControlRotation(), DeltaTime);
}

void AAIController::Tick(float DeltaSeconds)
{
    // The base tick runs first, so the rotation is worked out from the state it leaves behind.
    AController::Tick(DeltaSeconds);
    UpdateControlRotation(DeltaSeconds);
}
