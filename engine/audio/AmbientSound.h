#pragma once

#include "Actor.h"

class UAudioComponent;

// A sound placed in a level: its audio component "AudioComponent0" is the root and, auto-activating,
// plays the sound that the level or the content gives it from the start of the level.
class AAmbientSound : public AActor
{
    DECLARE_CLASS(AAmbientSound, AActor)
public:
    AAmbientSound();

    UAudioComponent* GetAudioComponent() const { return AudioComponent; }

    void Play(float StartTime = 0.f);
    void Stop();
    void FadeIn(float FadeInDuration, float FadeVolumeLevel = 1.f);
    void FadeOut(float FadeOutDuration, float FadeVolumeLevel);

private:
    UAudioComponent* AudioComponent = nullptr;
};
