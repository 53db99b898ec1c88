#include "Quobel.h"

#include "Reflection.h"

// The package exists from start-up, whatever lives in it; every class, enumeration, structure and
// delegate signature of the module registers under it.
IMPLEMENT_PACKAGE(Quobel, Quobel::PackageName)

IMPLEMENT_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, Quobel, "Quobel")
