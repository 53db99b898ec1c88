/*
 * A behavior tree task that asks the target in TargetKey whether the controller's pawn may
 * interact with it, and turns the answer into success or failure without interacting.
 */
#include "CanInteract.h"

#include "Actor.h"
#include "Interactable.h"
#include "Pawn.h"
#include "Quobel.h"
#include "Reflection.h"
#include "SentinelTask.h"
#include "Sentinel_AIController.h"

IMPLEMENT_CLASS(UCanInteract, Quobel::PackageName)

void UCanInteract::RegisterClass(TClassBuilder<UCanInteract>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Game");
    C.Property(MEMBER(TargetKey), CPF_EditAnywhere);
}

EBTNodeResult::Type UCanInteract::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
    Super::ExecuteTask(OwnerComp, NodeMemory);
    FSentinelTaskContext Context;
    if (!Context.Resolve(OwnerComp, TargetKey))
        return EBTNodeResult::Failed;
    AActor* Target = Cast<AActor>(Context.Target);
    APawn* Pawn = Context.Controller->GetPawn();
    // A target without the interface fails just like a refusal, so the tree cannot tell the two
    // apart.
    if (!Target || !Cast<IInteractable>(Target) || !Pawn)
        return EBTNodeResult::Failed;
    return IInteractable::Execute_CanInteract(Target, Pawn) ? EBTNodeResult::Succeeded
                                                            : EBTNodeResult::Failed;
}
