/*
 * Registers the interface's five events for Blueprint and gives each a native default, so an
 * implementer overrides just those it needs. By default use is refused and the other events do
 * nothing.
 */
#include "Usable.h"

#include "Quobel.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UUsable, Quobel::PackageName)

void UUsable::RegisterClass(TClassBuilder<UUsable>& C)
{
    C.Flags(CLASS_Abstract | CLASS_Interface | CLASS_MinimalAPI).Config("Engine");
    C.Event(IUsable::Begin_Event(), FUNC_BlueprintCallable | FUNC_Public);
    C.Event(IUsable::CanUse_Event(), FUNC_BlueprintCallable | FUNC_Public);
    C.Event(IUsable::End_Event(), FUNC_BlueprintCallable | FUNC_Public);
    C.Event(IUsable::Tick_Event(), FUNC_BlueprintCallable | FUNC_Public);
    C.Event(IUsable::TryUse_Event(), FUNC_BlueprintCallable | FUNC_Public);
}

bool IUsable::CanUse_Implementation()
{
    return false;
}
void IUsable::End_Implementation() {}
void IUsable::Tick_Implementation() {}
void IUsable::Begin_Implementation() {}
// The default does not ask CanUse first.
void IUsable::TryUse_Implementation() {}
