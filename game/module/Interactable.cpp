/*
 * Registers the interface's two events for Blueprint and gives their native defaults: a class that
 * overrides neither refuses interaction, and does nothing when interacted with.
 */
#include "Interactable.h"

#include "Quobel.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UInteractable, Quobel::PackageName)

void UInteractable::RegisterClass(TClassBuilder<UInteractable>& C)
{
    C.Flags(CLASS_Abstract | CLASS_Interface | CLASS_MinimalAPI).Config("Engine");
    C.Event(IInteractable::CanInteract_Event(), FUNC_BlueprintCallable | FUNC_Public);
    C.Event(IInteractable::Interact_Event(), FUNC_BlueprintCallable | FUNC_Public);
}

bool IInteractable::CanInteract_Implementation(AActor*)
{
    return false;
}

void IInteractable::Interact_Implementation(AActor*) {}
