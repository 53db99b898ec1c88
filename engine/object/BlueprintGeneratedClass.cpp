#include "BlueprintGeneratedClass.h"

#include "Reflection.h"

IMPLEMENT_CLASS(UBlueprintGeneratedClass, "/Script/Engine")

void UBlueprintGeneratedClass::RegisterClass(TClassBuilder<UBlueprintGeneratedClass>&) {}
