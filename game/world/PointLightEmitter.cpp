/*
 * Supplies the base emitter with a point light; the template call in the constructor fills
 * LightComponent.
 */
#include "PointLightEmitter.h"

#include "PointLightComponent.h"
#include "Quobel.h"
#include "Reflection.h"

IMPLEMENT_CLASS(APointLightEmitter, Quobel::PackageName)

void APointLightEmitter::RegisterClass(TClassBuilder<APointLightEmitter>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
}

APointLightEmitter::APointLightEmitter()
{
    CreateLight<UPointLightComponent>();
}
