/*
 * Exposes the rectangle's size and its barn door values to reflection, editable but read-only to
 * Blueprints, with no setters among them.
 */
#include "RectLightComponent.h"

#include "Reflection.h"

IMPLEMENT_CLASS(URectLightComponent, "/Script/Engine")
void URectLightComponent::RegisterClass(TClassBuilder<URectLightComponent>& C)
{
    C.Property(MEMBER(SourceWidth), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(SourceHeight), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(BarnDoorAngle), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(BarnDoorLength), CPF_EditAnywhere | CPF_BlueprintReadOnly);
}
