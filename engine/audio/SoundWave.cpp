/*
 * Registers the wave's loop flag, editable but read-only to Blueprints.
 */
#include "SoundWave.h"

#include "Reflection.h"

IMPLEMENT_CLASS(USoundWave, "/Script/Engine")
void USoundWave::RegisterClass(TClassBuilder<USoundWave>& C)
{
    C.Property(MEMBER(bLooping), CPF_EditAnywhere | CPF_BlueprintReadOnly);
}
