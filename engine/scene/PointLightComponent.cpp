/*
 * Exposes the point light's falloff and source-size fields to reflection, editable but read-only
 * to Blueprints. The setters for intensity, colour and attenuation radius are registered by its
 * base classes.
 */
#include "PointLightComponent.h"

#include "Reflection.h"

IMPLEMENT_CLASS(UPointLightComponent, "/Script/Engine")
void UPointLightComponent::RegisterClass(TClassBuilder<UPointLightComponent>& C)
{
    C.Property(MEMBER(bUseInverseSquaredFalloff), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(LightFalloffExponent), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(SourceRadius), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(SoftSourceRadius), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(SourceLength), CPF_EditAnywhere | CPF_BlueprintReadOnly);
}
