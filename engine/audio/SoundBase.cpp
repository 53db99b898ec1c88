/*
 * Registers the abstract sound asset class; Blueprints may read its fields but not write them.
 */
#include "SoundBase.h"

#include "Reflection.h"
#include "SoundAttenuation.h"

IMPLEMENT_CLASS(USoundBase, "/Script/Engine")
void USoundBase::RegisterClass(TClassBuilder<USoundBase>& C)
{
    C.Flags(CLASS_Abstract);
    C.Property(MEMBER(Duration), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(AttenuationSettings), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    // Virtual, so a looping wave answers 10000 here whatever its Duration.
    C.Function(MEMBER(GetDuration), FUNC_BlueprintCallable);
}
