#pragma once

#include "SoundBase.h"

// A recorded sound: what content creates for each sound of the game,
//   USoundWave* Step = Engine.CreateAsset<USoundWave>("/Game/Sounds/S_Footstep");
//   Step->Duration = 0.4f;
class USoundWave : public USoundBase
{
    DECLARE_CLASS(USoundWave, USoundBase)
public:
    USoundWave() = default;

    // Plays again from the start when it reaches its end, until stopped.
    bool bLooping = false;

    float GetDuration() const override { return bLooping ? INDEFINITELY_LOOPING_DURATION : Duration; }
    bool IsLooping() const override { return bLooping; }
};
