#pragma once

#include "CoreStructs.h"
#include "CoreUObject.h"
#include "Reflection.h"

// How volume falls off between the inner radius and the falloff distance.
enum class EAttenuationDistanceModel : uint8
{
    Linear,
    Logarithmic,
    Inverse,
    LogReverse,
    NaturalSound,
    Custom,
};
DECLARE_ENUM(EAttenuationDistanceModel)

namespace EAttenuationShape
{
enum Type : uint8
{
    Sphere,
    Capsule,
    Box,
    Cone,
};
}

// How a sound is heard with distance and direction. Nothing is mixed here: the settings are kept for the
// game and tests to read. Defaults are the engine's.
struct FSoundAttenuationSettings
{
    bool bAttenuate = true;
    bool bSpatialize = true;
    bool bAttenuateWithLPF = false;
    bool bEnableListenerFocus = false;
    bool bEnableOcclusion = false;
    bool bEnableReverbSend = true;
    EAttenuationDistanceModel DistanceAlgorithm = EAttenuationDistanceModel::Linear;
    TEnumAsByte<EAttenuationShape::Type> AttenuationShape = EAttenuationShape::Sphere;
    // For a sphere, X is the radius inside which the sound is at full volume.
    FVector AttenuationShapeExtents = FVector(400.f, 0.f, 0.f);
    float ConeOffset = 0.f;
    // Distance beyond the shape over which the volume falls to silence.
    float FalloffDistance = 3600.f;
    float dBAttenuationAtMax = -60.f;
    // Radius below which a spatialised sound is heard from everywhere.
    float OmniRadius = 0.f;
    float StereoSpread = 200.f;
    float LPFRadiusMin = 3000.f;
    float LPFRadiusMax = 6000.f;
    float FocusAzimuth = 30.f;
    float NonFocusAzimuth = 60.f;
    float FocusDistanceScale = 1.f;
    float NonFocusDistanceScale = 1.f;
    float FocusVolumeAttenuation = 1.f;
    float NonFocusVolumeAttenuation = 1.f;

    bool operator==(const FSoundAttenuationSettings& Other) const = default;
};
DECLARE_STRUCT(FSoundAttenuationSettings)

// An attenuation asset, or a sub-object that an actor makes for its audio components.
class USoundAttenuation : public UObject
{
    DECLARE_CLASS(USoundAttenuation, UObject)
public:
    USoundAttenuation() = default;

    FSoundAttenuationSettings Attenuation;
};
