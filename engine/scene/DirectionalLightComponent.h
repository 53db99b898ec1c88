#pragma once

#include "LightComponent.h"

// Light from far away (the sun), along the component's forward axis.
class UDirectionalLightComponent : public ULightComponent
{
    DECLARE_CLASS(UDirectionalLightComponent, ULightComponent)
public:
    UDirectionalLightComponent();

    ELightComponentType GetLightType() const override { return LightType_Directional; }
};
