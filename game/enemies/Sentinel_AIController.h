#pragma once

#include "AIController.h"
#include "CoreUObject.h"
#include "Reflection.h"

class ASentinel_AI;
class ASplinePath;
class UAIManager;
class UBehaviorTree;
class UBlackboardData;
class UTargetType;

// What a sentinel is doing, kept for content.
enum class ESentinelState : uint8
{
    ESS_Patrol = 0,
    ESS_Alert = 1,
    ESS_PlayerFollow = 2,
    ESS_PlayerAttack = 3,
    ESS_PlayerLost = 4,
};
DECLARE_ENUM(ESentinelState)

enum class ESentinelType : uint8
{
    EST_Tutorial = 0,
    EST_Patrouilleur = 1,
    EST_Sniper = 2,
};
DECLARE_ENUM(ESentinelType)

// The AI controller of every sentinel: runs its behaviour tree, links itself with its sentinel, walks it
// along its patrol path, keeps its ranked targets (one sentinel at a time on a single-focus target), and
// destroys it some time after its death.
class ASentinel_AIController : public AAIController
{
    DECLARE_CLASS(ASentinel_AIController, AAIController)
public:
    explicit ASentinel_AIController(const FObjectInitializer& ObjectInitializer);

    static constexpr float DestroyDelay = 5.f;

    // Targets, in order of arrival; they do not keep their actors alive.
    TArray<TWeakObjectPtr<AActor>> Targets;
    TWeakObjectPtr<AActor> ActualTarget;

    void BeginPlay() override;
    void OnPossess(APawn* InPawn) override;

    void SetAIManager(UAIManager* _AIManager);
    UAIManager* GetAIManager();
    void SetAIType(ESentinelType _typeOfSentinel) { AIType = _typeOfSentinel; }
    ESentinelType GetAIType() { return AIType; }
    void SetSentinelState(ESentinelState _sentinelState) { SentinelState = _sentinelState; }
    ESentinelState GetSentinelState() { return SentinelState; }
    // Takes a patrol path: a random direction and the path's point nearest to the pawn.
    void SetPath(ASplinePath* _path);
    ASplinePath* GetPath();
    // Moves on to the next point of the path and returns its location.
    FVector GetNextPatrolLocation();
    int32 GetActualPointInPath() { return ActualPointInPath; }
    void SetActualPointInPath(int32 _pointIndex) { ActualPointInPath = _pointIndex; }
    void Die();
    void DestroyAI();

    // Targets.
    void AddTarget(AActor* _targetActor);
    void ChangeTarget(AActor* _newTargetActor, UTargetType* _targetType);
    // The best target of the list, dropping those that cannot be pursued; changes nothing else.
    AActor* GetTarget();
    void RemoveCurrentTarget();
    void RemoveTargetFromList(AActor* _targetToRemove);
    bool HaveATarget() { return !Targets.IsEmpty(); }
    AActor* GetActualTarget() { return ActualTarget.Get(); }

    ASentinel_AI* GetControlledSentinel() const;
    bool GetForward() const { return bForward; }

protected:
    UBehaviorTree* BTAsset = nullptr;
    UBlackboardData* BBAsset = nullptr;

private:
    TWeakObjectPtr<ASplinePath> Path;
    int32 ActualPointInPath = -1;
    bool bForward = true;
    TWeakObjectPtr<UAIManager> AIManager;
    TWeakObjectPtr<ASentinel_AI> ControlledSentinel;
    ESentinelType AIType = ESentinelType::EST_Tutorial;
    ESentinelState SentinelState = ESentinelState::ESS_Patrol;

    FVector GetPawnLocation() const;
    bool IsHeld(AActor* Actor);
    bool IsUsableTorch(AActor* Actor);
    void WriteTargetToBlackboard();
};
