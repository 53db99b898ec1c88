/*
 * Exposes a spot light's two cone angles to reflection and derives from them the half-angle the
 * light uses. The setters store whatever they are given and mark the render state dirty only on a
 * change. Limits are applied when GetHalfConeAngle is read, so the fields may hold values outside
 * the usable range.
 */
#include "SpotLightComponent.h"

#include "Reflection.h"
#include <cmath>

IMPLEMENT_CLASS(USpotLightComponent, "/Script/Engine")
void USpotLightComponent::RegisterClass(TClassBuilder<USpotLightComponent>& C)
{
    C.Property(MEMBER(InnerConeAngle), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(OuterConeAngle), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Function(MEMBER(SetInnerConeAngle), FUNC_BlueprintCallable, {"NewInnerConeAngle"});
    C.Function(MEMBER(SetOuterConeAngle), FUNC_BlueprintCallable, {"NewOuterConeAngle"});
}

void USpotLightComponent::SetInnerConeAngle(float NewInnerConeAngle)
{
    if (InnerConeAngle == NewInnerConeAngle)
        return;
    InnerConeAngle = NewInnerConeAngle;
    MarkRenderStateDirty();
}

void USpotLightComponent::SetOuterConeAngle(float NewOuterConeAngle)
{
    if (OuterConeAngle == NewOuterConeAngle)
        return;
    OuterConeAngle = NewOuterConeAngle;
    MarkRenderStateDirty();
}

float USpotLightComponent::GetHalfConeAngle() const
{
    // With inner 50 and outer 44, the outer is raised to 50 degrees plus 0.001 radians, about
    // 0.8737. The same 0.001 on the upper limit keeps the range valid when inner is 89.
    const float ClampedInner = FMath::DegreesToRadians(FMath::Clamp(InnerConeAngle, 0.f, 89.f));
    return FMath::Clamp(FMath::DegreesToRadians(OuterConeAngle), ClampedInner + 0.001f,
                        FMath::DegreesToRadians(89.f) + 0.001f);
}

float USpotLightComponent::GetCosHalfConeAngle() const
{
    return std::cos(GetHalfConeAngle());
}
