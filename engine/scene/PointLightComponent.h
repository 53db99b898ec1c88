/*
 * Declares a local light with falloff and source-size values; these are plain fields without
 * setters, so changing them counts no render-state refresh.
 */
#pragma once

#include "LightComponent.h"

// A light shining every way from a point.
class UPointLightComponent : public ULocalLightComponent
{
    DECLARE_CLASS(UPointLightComponent, ULocalLightComponent)
public:
    UPointLightComponent() = default;

    bool bUseInverseSquaredFalloff = true;
    float LightFalloffExponent = 8.f;
    float SourceRadius = 0.f;
    float SoftSourceRadius = 0.f;
    float SourceLength = 0.f;

    ELightComponentType GetLightType() const override { return LightType_Point; }
};
