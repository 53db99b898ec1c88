/*
 * Behaviour tree task that looks its target up through the blackboard and takes a fixed amount of
 * life from it when it is a player character. It finishes within the one call, as a success or a
 * failure.
 */
#include "TaskAttack.h"

#include "FirstPersonCharacter.h"
#include "LifeSystem.h"
#include "Quobel.h"
#include "Reflection.h"
#include "SentinelTask.h"
#include "Sentinel_AIController.h"

IMPLEMENT_CLASS(UTaskAttack, Quobel::PackageName)

void UTaskAttack::RegisterClass(TClassBuilder<UTaskAttack>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Game");
    C.Property(MEMBER(TargetKey), CPF_EditAnywhere);
    C.Property(MEMBER(DamageKey), CPF_EditAnywhere);
}

EBTNodeResult::Type UTaskAttack::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
    Super::ExecuteTask(OwnerComp, NodeMemory);
    FSentinelTaskContext Context;
    if (!Context.Resolve(OwnerComp, TargetKey))
        return EBTNodeResult::Failed;
    AFirstPersonCharacter* Player = Cast<AFirstPersonCharacter>(Context.Target);
    // A controller that possesses no pawn has no body to strike with, so the task fails.
    if (!Player || !Context.Controller->GetPawn())
        return EBTNodeResult::Failed;
    ULifeSystem* Life = Player->FindComponentByClass<ULifeSystem>();
    if (!Life)
        return EBTNodeResult::Failed;
    // This method tests neither distance nor delay: each execution that gets here takes 5.
    Life->TakeDamage(Damage, false);
    return EBTNodeResult::Succeeded;
}
