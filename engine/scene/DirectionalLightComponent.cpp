/*
 * Registers the directional light class without reflected members of its own and starts it at
 * intensity 10.
 */
#include "DirectionalLightComponent.h"

#include "Reflection.h"

IMPLEMENT_CLASS(UDirectionalLightComponent, "/Script/Engine")
void UDirectionalLightComponent::RegisterClass(TClassBuilder<UDirectionalLightComponent>&) {}

UDirectionalLightComponent::UDirectionalLightComponent()
{
    Intensity = 10.f;
}
