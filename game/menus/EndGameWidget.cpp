/*
 * Registers the end-of-game widget class under the game's package, exposing no members.
 */
#include "EndGameWidget.h"

#include "Quobel.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UEndGameWidget, Quobel::PackageName)
void UEndGameWidget::RegisterClass(TClassBuilder<UEndGameWidget>& C)
{
    C.Flags(CLASS_RequiredAPI);
}
