#pragma once

#include "LightComponent.h"

// A light from a rectangle, facing along the component's forward axis.
class URectLightComponent : public ULocalLightComponent
{
    DECLARE_CLASS(URectLightComponent, ULocalLightComponent)
public:
    URectLightComponent() = default;

    float SourceWidth = 64.f;
    float SourceHeight = 64.f;
    float BarnDoorAngle = 88.f;
    float BarnDoorLength = 20.f;

    ELightComponentType GetLightType() const override { return LightType_Rect; }
};
