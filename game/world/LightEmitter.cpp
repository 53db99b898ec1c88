/*
 * Base for placeable lights: it owns the emitter component that deals with the player's sensor,
 * while a subclass constructor creates the actual light through CreateLight. Until that has run
 * the light pointer is null.
 */
#include "LightEmitter.h"

#include "LightComponent.h"
#include "LightEmitterComponent.h"
#include "Quobel.h"
#include "Reflection.h"

IMPLEMENT_CLASS(ALightEmitter, Quobel::PackageName)

const FName ALightEmitter::LightComponentName("Light");

void ALightEmitter::RegisterClass(TClassBuilder<ALightEmitter>& C)
{
    C.Flags(CLASS_RequiredAPI | CLASS_Abstract).Config("Engine");
    C.Property(MEMBER(LightComponent), CPF_VisibleAnywhere | CPF_BlueprintReadOnly | CPF_Protected);
    C.Property(MEMBER(EmitterComponent), CPF_VisibleAnywhere | CPF_BlueprintReadOnly | CPF_Protected);
    C.Function(MEMBER(SetLightIntensity), FUNC_BlueprintCallable | FUNC_Final, {"value"});
}

ALightEmitter::ALightEmitter()
{
    PrimaryActorTick.bCanEverTick = true;
    EmitterComponent = CreateDefaultSubobject<ULightEmitterComponent>(FName("Emitter"));
}

void ALightEmitter::SetLightIntensity(float value)
{
    // A class that never called CreateLight has no light, and the call then does nothing.
    if (LightComponent)
        LightComponent->SetIntensity(value);
}
