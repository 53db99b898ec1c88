#include "SampleSounds.h"

#include "Engine.h"
#include "SoundWave.h"

void RegisterSampleSounds(FEngine& Engine)
{
    if (USoundWave* Ambience = Engine.CreateAsset<USoundWave>(SampleContentPaths::AmbienceSound))
    {
        Ambience->Duration = 12.f;
        Ambience->bLooping = true;
    }
    if (USoundWave* Chime = Engine.CreateAsset<USoundWave>(SampleContentPaths::ChimeSound))
        Chime->Duration = 1.5f;
}
