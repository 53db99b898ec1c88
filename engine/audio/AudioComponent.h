#pragma once

#include "AudioRecorder.h"
#include "SceneComponent.h"
#include "SoundAttenuation.h"

class USoundBase;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnAudioFinished)

// Plays a sound at its location. Nothing is heard: a play lasts the sound's duration from its start
// time (until stopped, for a looping sound), and every play, stop and finish goes to the world's audio
// recorder with the time, the emitter, the sound and the location.
//
// As the engine's: Play on a playing component restarts it; SetSound on a playing component restarts it
// with the new sound; an auto-activating component (the default) plays its sound when it registers.
// OnAudioFinished is raised when a play ends by running out or by Stop (or FadeOut), not when a
// restart cuts it off or the component goes away.
class UAudioComponent : public USceneComponent
{
    DECLARE_CLASS(UAudioComponent, USceneComponent)
public:
    UAudioComponent();

    USoundBase* Sound = nullptr;
    // Attenuation asset or sub-object; used unless bOverrideAttenuation.
    USoundAttenuation* AttenuationSettings = nullptr;
    bool bOverrideAttenuation = false;
    FSoundAttenuationSettings AttenuationOverrides;
    bool bAllowSpatialization = true;
    bool bIsUISound = false;
    // Kept for the game to read; neither changes how long a play lasts.
    float VolumeMultiplier = 1.f;
    float PitchMultiplier = 1.f;

    FOnAudioFinished OnAudioFinished;

    void SetSound(USoundBase* NewSound);
    // Plays Sound from StartTime seconds into it; nothing without a sound.
    virtual void Play(float StartTime = 0.f);
    // Ends the play at once; nothing when silent.
    virtual void Stop();
    // From Play until the sound's duration (less the start time) has passed, unless it loops, or until
    // stopped.
    bool IsPlaying() const;
    // Plays as Play does (the volume ramp is not modelled).
    void FadeIn(float FadeInDuration, float FadeVolumeLevel = 1.f, float StartTime = 0.f);
    // Stops after FadeOutDuration seconds (at once for 0 or less), or when the sound ends if sooner.
    void FadeOut(float FadeOutDuration, float FadeVolumeLevel);
    void SetVolumeMultiplier(float NewVolumeMultiplier) { VolumeMultiplier = NewVolumeMultiplier; }
    void SetPitchMultiplier(float NewPitchMultiplier) { PitchMultiplier = NewPitchMultiplier; }
    // The overrides, else the component's attenuation asset, else the sound's; null for none.
    const FSoundAttenuationSettings* GetAttenuationSettingsToApply() const;

    void Activate(bool bReset = false) override;
    void Deactivate() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;
    void EndPlay(EEndPlayReason Reason) override;
    void OnUnregister() override;
    void BeginDestroy() override;

private:
    double Now() const;
    // Whether the current play has reached its end or its fade-out time.
    bool HasRunOut() const;
    EAudioRecordKind RunOutKind() const;
    // Closes a play that has run out but was not noticed yet: its finish (or fade stop) is recorded.
    void CloseIfRunOut();
    void EndPlayback(EAudioRecordKind Kind, bool bBroadcast);
    // Ends the play now: a finish (or fade stop) if it had run out, else a stop.
    void CloseNow(bool bBroadcast);
    // Ticks only while the play can run out by itself: a loop without a fade-out never does.
    void UpdateTicking();
    void Record(EAudioRecordKind Kind, USoundBase* PlayedSound, float StartTime) const;

    // Between a play and its stop or finish entry.
    bool bPlaying = false;
    TWeakObjectPtr<USoundBase> PlayingSound;
    double EndTime = 0.0;
    double FadeStopTime = 0.0;
};
