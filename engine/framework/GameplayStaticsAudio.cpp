// The sound functions of UGameplayStatics, apart from the rest: they need the audio classes.
#include "GameplayStatics.h"

#include "SoundBase.h"

// Describes the play as an FAudioRecord stamped with world time and hands it to the world's
// recorder. The record receives the sound, its name, the location and the start time.
void UGameplayStatics::PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound,
                                           FVector Location, FRotator Rotation, float VolumeMultiplier,
                                           float PitchMultiplier, float StartTime,
                                           USoundAttenuation* AttenuationSettings)
{
    (void)Rotation;
    (void)VolumeMultiplier;
    (void)PitchMultiplier;
    (void)AttenuationSettings;
    UWorld* World = GetWorldFromContextObject(WorldContextObject);
    // A null sound or a missing world leaves no record and logs nothing.
    if (!Sound || !World)
        return;
    FAudioRecord Entry;
    Entry.Kind = EAudioRecordKind::Play;
    // Read in double precision because a float near 20000 seconds moves in steps of about 0.002
    // seconds, which would blur the order of close plays.
    Entry.Time = World->GetTimeSecondsDouble();
    Entry.Sound = Sound;
    Entry.SoundName = Sound->GetFName();
    Entry.Location = Location;
    Entry.StartTime = StartTime;
    World->GetAudioRecorder().Record(Entry);
}

void UGameplayStatics::PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound,
                                           FVector Location, float VolumeMultiplier, float PitchMultiplier,
                                           float StartTime, USoundAttenuation* AttenuationSettings)
{
    // The FRotator as fourth argument selects the other overload, so this call does not recurse.
    PlaySoundAtLocation(WorldContextObject, Sound, Location, FRotator::ZeroRotator, VolumeMultiplier,
                        PitchMultiplier, StartTime, AttenuationSettings);
}
