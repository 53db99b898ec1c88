#pragma once

#include "Character.h"
#include "CoreUObject.h"
#include "Reflection.h"

class ASentinel_AIController;
class UBlackboardComponent;

// The states a sentinel receives.
enum class ESentinelBuffEnum : uint8
{
    ESE_None = 0,
    ESE_Stun = 1,
    ESE_DeadFront = 2,
    ESE_DeadBack = 3,
};
DECLARE_ENUM(ESentinelBuffEnum)

// The enemy character: records the states it receives, mirrors stun and death into its controller's
// blackboard, lifts a stun after a fixed time, and leaves the wave manager's list when it dies.
class ASentinel_AI : public ACharacter
{
    DECLARE_CLASS(ASentinel_AI, ACharacter)
public:
    ASentinel_AI();

    static constexpr float StunDuration = 3.f;

    void AddState(ESentinelBuffEnum _stateToAdd);
    // False once the sentinel holds a death.
    bool CanBeAttacked();
    // Lifts every stun; the stun timer calls it.
    void DebuffStun();
    ASentinel_AIController* GetAIController();
    TArray<ESentinelBuffEnum> GetStates() { return buffsSentinel; }
    void SetController(ASentinel_AIController* _AIController);

    IMPLEMENTABLE_EVENT(void, OnAddBuffBP, ESentinelBuffEnum, _stateToAdd)
    IMPLEMENTABLE_EVENT(void, OnDeBuffBP, ESentinelBuffEnum, _stateToAdd)

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

protected:
    TArray<ESentinelBuffEnum> buffsSentinel;

private:
    TWeakObjectPtr<UBlackboardComponent> CachedBlackboard;
    TWeakObjectPtr<ASentinel_AIController> AIController;
};
