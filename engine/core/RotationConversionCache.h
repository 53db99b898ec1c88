#pragma once

#include "Quat.h"
#include "Rotator.h"

// Remembers the last rotator turned into a quaternion: a component whose rotation stays put while it moves
// converts it once, not on every move (each conversion takes three sines and cosines).
class FRotationConversionCache
{
public:
    const FQuat& ToQuat(const FRotator& Rotator)
    {
        // Compared by value: a rotator equal to the last gives the same quaternion (the first pair, zero and
        // identity, is one too).
        if (Rotator != CachedRotator)
        {
            CachedRotator = Rotator;
            CachedQuat = Rotator.Quaternion();
        }
        return CachedQuat;
    }

private:
    FRotator CachedRotator = FRotator::ZeroRotator;
    FQuat CachedQuat = FQuat::Identity;
};
