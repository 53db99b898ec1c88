/*
 * Supplies the base emitter with a spot light, created and attached by CreateLight during
 * construction.
 */
#include "SpotLightEmitter.h"

#include "Quobel.h"
#include "Reflection.h"
#include "SpotLightComponent.h"

IMPLEMENT_CLASS(ASpotLightEmitter, Quobel::PackageName)

void ASpotLightEmitter::RegisterClass(TClassBuilder<ASpotLightEmitter>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
}

ASpotLightEmitter::ASpotLightEmitter()
{
    CreateLight<USpotLightComponent>();
}
