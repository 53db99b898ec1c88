/*
 * Registers the attenuation settings, their distance-model enum and the asset class that holds
 * them with the reflection system. There is no behaviour here: each entry gives a C++ member and
 * the flags that open it to the editor and to Blueprints. The struct's registration feeds the
 * class's, whose one property is a whole settings struct.
 */
#include "SoundAttenuation.h"

#include "Reflection.h"

// The numbers repeat the order of the enumerators in the header, which gives no explicit values,
// so reordering there means renumbering here.
IMPLEMENT_ENUM(EAttenuationDistanceModel, "/Script/Engine", true, {"Linear", 0}, {"Logarithmic", 1},
               {"Inverse", 2}, {"LogReverse", 3}, {"NaturalSound", 4}, {"Custom", 5})

IMPLEMENT_STRUCT(FSoundAttenuationSettings, "/Script/Engine")
{
    // The list covers every field of the struct. A new field needs its own line: the defaulted
    // operator== compares it without one, but reflection learns only what is named here.
    S.Property(MEMBER(bAttenuate), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    S.Property(MEMBER(bSpatialize), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    S.Property(MEMBER(bAttenuateWithLPF), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    S.Property(MEMBER(bEnableListenerFocus), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    S.Property(MEMBER(bEnableOcclusion), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    S.Property(MEMBER(bEnableReverbSend), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    S.Property(MEMBER(DistanceAlgorithm), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    S.Property(MEMBER(AttenuationShape), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    S.Property(MEMBER(AttenuationShapeExtents), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    S.Property(MEMBER(ConeOffset), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    // Measured from the shape's edge, not its centre: with the defaults, a sphere's falloff ends
    // at 400 + 3600 = 4000.
    S.Property(MEMBER(FalloffDistance), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    S.Property(MEMBER(dBAttenuationAtMax), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    S.Property(MEMBER(OmniRadius), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    S.Property(MEMBER(StereoSpread), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    S.Property(MEMBER(LPFRadiusMin), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    S.Property(MEMBER(LPFRadiusMax), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    S.Property(MEMBER(FocusAzimuth), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    S.Property(MEMBER(NonFocusAzimuth), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    S.Property(MEMBER(FocusDistanceScale), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    S.Property(MEMBER(NonFocusDistanceScale), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    S.Property(MEMBER(FocusVolumeAttenuation), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    S.Property(MEMBER(NonFocusVolumeAttenuation), CPF_EditAnywhere | CPF_BlueprintReadWrite);
}

IMPLEMENT_CLASS(USoundAttenuation, "/Script/Engine")
void USoundAttenuation::RegisterClass(TClassBuilder<USoundAttenuation>& C)
{
    C.Property(MEMBER(Attenuation), CPF_EditAnywhere | CPF_BlueprintReadWrite);
}
