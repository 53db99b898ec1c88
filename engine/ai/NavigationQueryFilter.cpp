/*
 * Registers a navigation filter class that adds no properties of its own.
 */
#include "NavigationQueryFilter.h"

#include "Reflection.h"

IMPLEMENT_CLASS(UNavigationQueryFilter, "/Script/NavigationSystem")
void UNavigationQueryFilter::RegisterClass(TClassBuilder<UNavigationQueryFilter>&) {}
