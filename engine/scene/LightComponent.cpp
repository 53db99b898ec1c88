/*
 * Registers the light kinds and the three abstract light classes with reflection, and implements
 * the setters their concrete lights share. A setter on ULightComponent or ULocalLightComponent
 * compares first, then stores, then calls MarkRenderStateDirty, so the refresh count follows real
 * changes only. Writing a field directly bypasses that path and leaves the count alone.
 */
#include "LightComponent.h"

#include "Reflection.h"

IMPLEMENT_ENUM(ELightComponentType, "/Script/Engine", false, {"LightType_Directional", LightType_Directional},
               {"LightType_Point", LightType_Point}, {"LightType_Spot", LightType_Spot},
               {"LightType_Rect", LightType_Rect}, {"LightType_MAX", LightType_MAX})

IMPLEMENT_CLASS(ULightComponentBase, "/Script/Engine")
void ULightComponentBase::RegisterClass(TClassBuilder<ULightComponentBase>& C)
{
    C.Flags(CLASS_Abstract);
    C.Property(MEMBER(Intensity), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(LightColor), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(bAffectsWorld), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(CastShadows), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Function(MEMBER(SetCastShadows), FUNC_BlueprintCallable, {"bNewValue"});
    C.Function(MEMBER(GetLightColor), FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

ULightComponentBase::ULightComponentBase() = default;

void ULightComponentBase::SetCastShadows(bool bNewValue)
{
    // No refresh is counted here: the counter belongs to ULightComponent, one level below this
    // class.
    CastShadows = bNewValue;
}

IMPLEMENT_CLASS(ULightComponent, "/Script/Engine")
void ULightComponent::RegisterClass(TClassBuilder<ULightComponent>& C)
{
    C.Flags(CLASS_Abstract);
    C.Function(MEMBER(SetIntensity), FUNC_BlueprintCallable, {"NewIntensity"});
    C.Function(MEMBER(SetLightColor), FUNC_BlueprintCallable, {"NewLightColor", "bSRGB"});
}

void ULightComponent::SetIntensity(float NewIntensity)
{
    // The comparison is exact, so even a tiny difference counts as a change.
    if (Intensity == NewIntensity)
        return;
    Intensity = NewIntensity;
    MarkRenderStateDirty();
}

void ULightComponent::SetLightColor(FLinearColor NewLightColor, bool bSRGB)
{
    // Converted before comparing because the stored colour is an FColor: two linear colours that
    // convert to the same FColor count as no change. bSRGB affects the conversion, so the same
    // linear input can store another colour.
    const FColor NewColor = NewLightColor.ToFColor(bSRGB);
    if (LightColor == NewColor)
        return;
    LightColor = NewColor;
    MarkRenderStateDirty();
}

IMPLEMENT_CLASS(ULocalLightComponent, "/Script/Engine")
void ULocalLightComponent::RegisterClass(TClassBuilder<ULocalLightComponent>& C)
{
    C.Flags(CLASS_Abstract);
    C.Property(MEMBER(AttenuationRadius), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Function(MEMBER(SetAttenuationRadius), FUNC_BlueprintCallable, {"NewRadius"});
}

ULocalLightComponent::ULocalLightComponent()
{
    // Runs after the base members are initialised, so it replaces the default from
    // ULightComponentBase.
    Intensity = 5000.f;
}

void ULocalLightComponent::SetAttenuationRadius(float NewRadius)
{
    if (AttenuationRadius == NewRadius)
        return;
    AttenuationRadius = NewRadius;
    MarkRenderStateDirty();
}
