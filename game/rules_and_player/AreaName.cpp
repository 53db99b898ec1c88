/*
 * Registers the enumeration's two values by name under the game's package.
 */
#include "AreaName.h"

#include "Quobel.h"

IMPLEMENT_ENUM(EAreaName, Quobel::PackageName, false, {"Area_1", Area_1}, {"Area_2", Area_2})
