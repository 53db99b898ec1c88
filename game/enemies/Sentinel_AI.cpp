/*
 * Takes the states given to a sentinel and passes stun and death on to its controller's
 * blackboard. SetController has to run first, because AddState does nothing without a controller.
 * AddState also caches the blackboard, and the stun timer later clears the stun flag through that
 * cached pointer. Nothing here takes a death state out of the list again, and CanBeAttacked relies
 * on that.
 */
#include "Sentinel_AI.h"

#include "AIManager.h"
#include "BlackboardComponent.h"
#include "Quobel.h"
#include "Reflection.h"
#include "Sentinel_AIController.h"
#include "TimerManager.h"

IMPLEMENT_ENUM(ESentinelBuffEnum, Quobel::PackageName, true, {"ESE_None", 0}, {"ESE_Stun", 1},
               {"ESE_DeadFront", 2}, {"ESE_DeadBack", 3})
IMPLEMENT_CLASS(ASentinel_AI, Quobel::PackageName)

void ASentinel_AI::RegisterClass(TClassBuilder<ASentinel_AI>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Game");
    C.Property(MEMBER(buffsSentinel), CPF_EditAnywhere | CPF_BlueprintReadWrite | CPF_Protected);
    C.Function(MEMBER(AddState), FUNC_BlueprintCallable, {"_stateToAdd"});
    C.Function(MEMBER(CanBeAttacked), FUNC_BlueprintCallable);
    C.Function(MEMBER(DebuffStun));
    C.Function(MEMBER(GetAIController));
    C.Function(MEMBER(GetStates));
    C.Function(MEMBER(SetController), FUNC_None, {"_AIController"});
    C.Event(EVENT(OnAddBuffBP));
    C.Event(EVENT(OnDeBuffBP));
}

namespace
{
const FName NAME_isStun("isStun");
const FName NAME_isDeadFront("isDeadFront");
const FName NAME_isDeadBack("isDeadBack");

bool IsDeath(ESentinelBuffEnum State)
{
    return State == ESentinelBuffEnum::ESE_DeadFront || State == ESentinelBuffEnum::ESE_DeadBack;
}
} // namespace

ASentinel_AI::ASentinel_AI()
{
    PrimaryActorTick.bCanEverTick = true;
}

void ASentinel_AI::BeginPlay()
{
    Super::BeginPlay();
}

void ASentinel_AI::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
}

void ASentinel_AI::AddState(ESentinelBuffEnum _stateToAdd)
{
    ASentinel_AIController* Controller = AIController.Get();
    if (!Controller)
        return;
    CachedBlackboard = Controller->Blackboard;
    UBlackboardComponent* Board = CachedBlackboard.Get();
    if (_stateToAdd == ESentinelBuffEnum::ESE_Stun)
    {
        buffsSentinel.Add(_stateToAdd);
        if (Board)
        {
            Controller->StopMovement();
            Board->SetValueAsBool(NAME_isStun, true);
            // Each stun has a timer of its own, never cleared or restarted.
            FTimerHandle Handle;
            // The timer runs on without its local handle. With stuns at 0 s and 2 s, the first
            // timer fires at 3 s and lifts both; the second fires at 5 s, finds no entry left and
            // still raises OnDeBuffBP.
            GetWorldTimerManager().SetTimer(Handle, this, &ASentinel_AI::DebuffStun, StunDuration, false);
        }
    }
    else if (IsDeath(_stateToAdd))
    {
        buffsSentinel.Add(_stateToAdd);
        if (Board)
        {
            Board->SetValueAsBool(
                _stateToAdd == ESentinelBuffEnum::ESE_DeadFront ? NAME_isDeadFront : NAME_isDeadBack, true);
            // The manager is reached through the controller; without one, the death is still
            // recorded and written to the blackboard.
            if (UAIManager* Manager = Controller->GetAIManager())
                Manager->RemoveAIFromList(this);
        }
    }
    // ESE_None reaches this event too, though it is neither recorded nor mirrored.
    OnAddBuffBP(_stateToAdd);
}

ASentinel_AIController* ASentinel_AI::GetAIController()
{
    return AIController.Get();
}

void ASentinel_AI::SetController(ASentinel_AIController* _AIController)
{
    AIController = _AIController;
}

bool ASentinel_AI::CanBeAttacked()
{
    // A stun does not stop attacks, and an empty list gives true.
    return !buffsSentinel.ContainsByPredicate(IsDeath);
}

void ASentinel_AI::DebuffStun()
{
    // Remove takes out all equal entries, so stacked stuns go together.
    buffsSentinel.Remove(ESentinelBuffEnum::ESE_Stun);
    if (UBlackboardComponent* Board = CachedBlackboard.Get())
        Board->SetValueAsBool(NAME_isStun, false);
    OnDeBuffBP(ESentinelBuffEnum::ESE_Stun);
}
