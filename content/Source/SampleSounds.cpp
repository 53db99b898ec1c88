/*
 * Creates one sound wave asset for each row of a table and sets its length and looping. The assets
 * can then be found by path, so this has to run before code that looks them up while building its
 * classes.
 */
#include "SampleSounds.h"

#include "Engine.h"
#include "SoundWave.h"

void RegisterSampleSounds(FEngine& Engine)
{
    using namespace SampleContentPaths;
    const struct
    {
        const char* Path;
        float Duration;
        // A looping sound goes on until it is stopped, as VoiceMovement does with the footsteps
        // when the player stands still.
        bool bLooping;
    } Sounds[] = {
        {AmbienceSound, 12.f, true},
        {ChimeSound, 1.5f, false},
        {PursuitSound, 8.f, true},
        {SanctuarySound, 10.f, true},
        {PlayerStepsSound, 0.6f, true},
        {PlayerJumpSound, 0.5f, false},
        {PlayerLandSound, 0.3f, false},
        {PlayerClimbSound, 0.9f, false},
        {PlayerInteractSound, 0.4f, false},
        {PlayerGrapnelSound, 1.1f, false},
        {PlayerSlowMoSound, 4.f, true},
        {SentinelStepsSound, 0.8f, true},
        {SentinelPatrolHum, 2.f, false},
        {SentinelPatrolClick, 0.7f, false},
        {SentinelPatrolWhistle, 1.4f, false},
        {SentinelDetectedSound, 0.5f, false},
        {SentinelLostSound, 0.6f, false},
        {SentinelAttackSound, 0.9f, false},
        {SentinelShutdownSound, 1.2f, false},
        {SentinelDeathSound, 1.8f, false},
        {RockFallSound, 6.f, false},
    };
    // A row whose asset could not be created is skipped and the rest still register.
    for (const auto& Sound : Sounds)
        if (USoundWave* Wave = Engine.CreateAsset<USoundWave>(Sound.Path))
        {
            Wave->Duration = Sound.Duration;
            Wave->bLooping = Sound.bLooping;
        }
}
