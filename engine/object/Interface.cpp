/*
 * Registers UInterface as an abstract interface class under /Script/CoreUObject.
 */
#include "Interface.h"

#include "Reflection.h"

IMPLEMENT_CLASS(UInterface, "/Script/CoreUObject")

void UInterface::RegisterClass(TClassBuilder<UInterface>& C)
{
    C.Flags(CLASS_Abstract | CLASS_Interface);
}
