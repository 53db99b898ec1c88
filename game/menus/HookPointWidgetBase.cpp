/*
 * Registers the hook point widget class under the game's package, exposing no members.
 */
#include "HookPointWidgetBase.h"

#include "Quobel.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UHookPointWidgetBase, Quobel::PackageName)
void UHookPointWidgetBase::RegisterClass(TClassBuilder<UHookPointWidgetBase>& C)
{
    C.Flags(CLASS_RequiredAPI);
}
