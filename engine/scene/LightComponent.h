#pragma once

#include "Color.h"
#include "Reflection.h"
#include "SceneComponent.h"

enum ELightComponentType : uint8
{
    LightType_Directional = 0,
    LightType_Point,
    LightType_Spot,
    LightType_Rect,
    LightType_MAX,
};
DECLARE_ENUM(ELightComponentType)

// What every light has. Nothing is lit: the values are kept for the game (the light sensor reads them).
class ULightComponentBase : public USceneComponent
{
    DECLARE_CLASS(ULightComponentBase, USceneComponent)
public:
    ULightComponentBase();

    // Brightness; the field may be written directly, which (as in the engine) refreshes nothing.
    float Intensity = 3.1415926535897932f;
    FColor LightColor = FColor::White;
    bool bAffectsWorld = true;
    bool CastShadows = true;

    void SetCastShadows(bool bNewValue);
    FLinearColor GetLightColor() const { return FLinearColor(LightColor); }
};

// A light of one of the engine's kinds. The setters count the render-state refreshes they would cause:
// one each time a value actually changes, none when it is set to what it already is (as the engine
// skips the refresh then).
class ULightComponent : public ULightComponentBase
{
    DECLARE_CLASS(ULightComponent, ULightComponentBase)
public:
    ULightComponent() = default;

    void SetIntensity(float NewIntensity);
    void SetLightColor(FLinearColor NewLightColor, bool bSRGB = true);
    virtual ELightComponentType GetLightType() const { return LightType_MAX; }

    int32 GetRenderStateRefreshCount() const { return RenderStateRefreshCount; }

protected:
    void MarkRenderStateDirty() { ++RenderStateRefreshCount; }

private:
    int32 RenderStateRefreshCount = 0;
};

// A light with a position and a reach: point, spot and rectangular lights.
class ULocalLightComponent : public ULightComponent
{
    DECLARE_CLASS(ULocalLightComponent, ULightComponent)
public:
    ULocalLightComponent();

    // Distance beyond which the light reaches nothing.
    float AttenuationRadius = 1000.f;

    void SetAttenuationRadius(float NewRadius);
};
