#pragma once

#include "PointLightComponent.h"

// A point light that shines in a cone along the component's forward axis.
class USpotLightComponent : public UPointLightComponent
{
    DECLARE_CLASS(USpotLightComponent, UPointLightComponent)
public:
    USpotLightComponent() = default;

    // Full brightness inside the inner cone, fading to nothing at the outer cone. Half-angles, in
    // degrees.
    float InnerConeAngle = 0.f;
    float OuterConeAngle = 44.f;

    void SetInnerConeAngle(float NewInnerConeAngle);
    void SetOuterConeAngle(float NewOuterConeAngle);
    // The outer cone's half-angle in radians, as the light uses it: kept just above the inner cone
    // (itself within 0 to 89 degrees) and at most a little over 89 degrees.
    float GetHalfConeAngle() const;
    float GetCosHalfConeAngle() const;

    ELightComponentType GetLightType() const override { return LightType_Spot; }
};
