/*
 * A behavior tree task that resolves the controller and the target from TargetKey, then makes the
 * controller's pawn interact with the target if it is a torch.
 */
#include "ActivateTorch.h"

#include "Interactable.h"
#include "Pawn.h"
#include "Quobel.h"
#include "Reflection.h"
#include "SentinelTask.h"
#include "Sentinel_AIController.h"
#include "Torch.h"

IMPLEMENT_CLASS(UActivateTorch, Quobel::PackageName)

void UActivateTorch::RegisterClass(TClassBuilder<UActivateTorch>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Game");
    C.Property(MEMBER(TargetKey), CPF_EditAnywhere);
}

EBTNodeResult::Type UActivateTorch::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
    Super::ExecuteTask(OwnerComp, NodeMemory);
    FSentinelTaskContext Context;
    if (!Context.Resolve(OwnerComp, TargetKey))
        return EBTNodeResult::Failed;
    // The cast gives null for any other kind of target, which fails the task below.
    ATorch* Torch = Cast<ATorch>(Context.Target);
    APawn* Pawn = Context.Controller->GetPawn();
    // A controller may possess no pawn, and the interaction needs one as its actor.
    if (!Torch || !Pawn || !Cast<IInteractable>(Torch))
        return EBTNodeResult::Failed;
    // The torch decides what lighting does; the task succeeds whatever it did.
    IInteractable::Execute_Interact(Torch, Pawn);
    return EBTNodeResult::Succeeded;
}
