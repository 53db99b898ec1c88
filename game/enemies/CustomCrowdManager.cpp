/*
 * The limit is set in the constructor, so the class defaults and each new manager start from 250
 * agents.
 */
#include "CustomCrowdManager.h"

#include "Quobel.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UCustomCrowdManager, Quobel::PackageName)

void UCustomCrowdManager::RegisterClass(TClassBuilder<UCustomCrowdManager>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
}

UCustomCrowdManager::UCustomCrowdManager()
{
    MaxAgents = 250;
}
