#pragma once

#include "CoreUObject.h"

class USoundAttenuation;

// What the duration of a looping sound reads: long enough to stand for "until stopped".
inline constexpr float INDEFINITELY_LOOPING_DURATION = 10000.f;

// A sound asset: content makes its subclasses (USoundWave) under a "/Game/..." path, and levels and
// properties refer to them by that path. Nothing is decoded or mixed: a sound is its name, its length and
// whether it loops.
class USoundBase : public UObject
{
    DECLARE_CLASS(USoundBase, UObject)
public:
    USoundBase() = default;

    // Length of one pass through the sound, in seconds.
    float Duration = 0.f;
    // Used by audio components that have no attenuation of their own.
    USoundAttenuation* AttenuationSettings = nullptr;

    // Seconds that a play lasts: INDEFINITELY_LOOPING_DURATION for a looping sound.
    virtual float GetDuration() const { return Duration; }
    virtual bool IsLooping() const { return false; }
};
