#pragma once

#include "AITypes.h"
#include "Controller.h"
#include "PathFollowingTypes.h"
#include "SubclassOf.h"

class UBehaviorTree;
class UBlackboardComponent;
class UBlackboardData;
class UBrainComponent;
class UNavigationQueryFilter;
class UPathFollowingComponent;

// A controller driven by code: it runs a behaviour tree on a blackboard, moves its pawn with its
// path-following component and turns it towards what it focuses on.
class AAIController : public AController
{
    DECLARE_CLASS(AAIController, AController)
public:
    AAIController();
    explicit AAIController(const FObjectInitializer& ObjectInitializer);

    // The path-following sub-object's name, for SetDefaultSubobjectClass in a subclass's constructor.
    static const FName PathFollowingComponentName;

    // The logic: the behaviour tree component once RunBehaviorTree ran.
    UBrainComponent* BrainComponent = nullptr;
    // The blackboard, made by UseBlackboard (RunBehaviorTree calls it with the tree's asset).
    UBlackboardComponent* Blackboard = nullptr;
    // Without a focus, the control rotation follows the pawn.
    bool bSetControlRotationFromPawnOrientation = true;
    // The logic stops when the pawn is let go.
    bool bStopAILogicOnUnposses = true;

    // Runs BTAsset (the blackboard set up from the tree's own blackboard asset first); the tree's first
    // step runs at the next tick. False for a null or broken tree.
    bool RunBehaviorTree(UBehaviorTree* BTAsset);
    // Sets up the blackboard component with BlackboardAsset (made on first use; a different asset starts
    // it afresh) and hands it back. False, with BlackboardComponent untouched, for a null asset.
    bool UseBlackboard(UBlackboardData* BlackboardAsset, UBlackboardComponent*& BlackboardComponent);
    virtual bool InitializeBlackboard(UBlackboardComponent& BlackboardComp, UBlackboardData& BlackboardAsset);

    UBlackboardComponent* GetBlackboardComponent() const { return Blackboard; }
    UBrainComponent* GetBrainComponent() const { return BrainComponent; }
    UPathFollowingComponent* GetPathFollowingComponent() const { return PathFollowingComponent; }

    // Moves. A negative acceptance radius takes the path-following component's default. The filter class
    // is accepted and has no effect (the navigation has nothing to filter).
    EPathFollowingRequestResult::Type MoveToLocation(const FVector& Dest, float AcceptanceRadius = -1.f,
                                                     bool bStopOnOverlap = true, bool bUsePathfinding = true,
                                                     bool bProjectDestinationToNavigation = false,
                                                     bool bCanStrafe = true,
                                                     TSubclassOf<UNavigationQueryFilter> FilterClass = {},
                                                     bool bAllowPartialPath = true);
    EPathFollowingRequestResult::Type MoveToActor(AActor* Goal, float AcceptanceRadius = -1.f,
                                                  bool bStopOnOverlap = true, bool bUsePathfinding = true,
                                                  bool bCanStrafe = true,
                                                  TSubclassOf<UNavigationQueryFilter> FilterClass = {},
                                                  bool bAllowPartialPath = true);
    virtual FPathFollowingRequestResult MoveTo(const FAIMoveRequest& MoveRequest);
    EPathFollowingStatus::Type GetMoveStatus() const;
    FAIRequestID GetCurrentMoveRequestID() const;
    // Aborts the move, then stops the pawn at once.
    void StopMovement() override;
    // Every move that ends (the path-following component calls it).
    virtual void OnMoveCompleted(FAIRequestID RequestID, const FPathFollowingResult& Result);

    // Focus: what the controller looks at, by priority (the highest that is set wins).
    void SetFocus(AActor* NewFocus, EAIFocusPriority::Type InPriority = EAIFocusPriority::Gameplay);
    void SetFocalPoint(FVector NewFocus, EAIFocusPriority::Type InPriority = EAIFocusPriority::Gameplay);
    void ClearFocus(EAIFocusPriority::Type InPriority);
    AActor* GetFocusActor() const;
    FVector GetFocalPoint() const;
    FVector GetFocalPointForPriority(EAIFocusPriority::Type InPriority) const;
    // The control rotation towards the focal point (level unless the focus is a pawn), else the pawn's;
    // the pawn turns with it when bUpdatePawn.
    virtual void UpdateControlRotation(float DeltaTime, bool bUpdatePawn = true);

    void Tick(float DeltaSeconds) override;

protected:
    void OnPossess(APawn* InPawn) override;
    void OnUnPossess() override;

    UPathFollowingComponent* PathFollowingComponent = nullptr;

private:
    void K2_SetFocus(AActor* NewFocus) { SetFocus(NewFocus); }
    void K2_SetFocalPoint(FVector FP) { SetFocalPoint(FP); }
    void K2_ClearFocus() { ClearFocus(EAIFocusPriority::Gameplay); }

    struct FFocusItem
    {
        TWeakObjectPtr<AActor> Actor;
        FVector Position = FAISystem::InvalidLocation;
    };
    FFocusItem FocusInformation[EAIFocusPriority::MAX];
};
