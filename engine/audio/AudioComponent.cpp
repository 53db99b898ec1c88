/*
 * Models the playback of a sound on the world's clock and writes each start and end to the world's
 * audio recorder. Play works out when the sound will end, FadeOut may set an earlier stop, and
 * whichever comes first ends the playback. The tick notices that moment, but several calls can
 * come before it, so they settle a sound that has run out first. EndPlayback clears the state,
 * records the end and only then tells listeners.
 */
#include "AudioComponent.h"

#include "Actor.h"
#include "Reflection.h"
#include "SoundBase.h"
#include "World.h"

#include <limits>

IMPLEMENT_CLASS(UAudioComponent, "/Script/Engine")
IMPLEMENT_DELEGATE_SIGNATURE(FOnAudioFinished, "/Script/Engine")

namespace
{
// Infinity lies beyond every clock time, so a looping sound needs no special case in the
// comparisons.
constexpr double Never = std::numeric_limits<double>::infinity();
}

void UAudioComponent::RegisterClass(TClassBuilder<UAudioComponent>& C)
{
    C.Property(MEMBER(Sound), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(AttenuationSettings), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(bOverrideAttenuation), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(AttenuationOverrides), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(bAllowSpatialization), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(bIsUISound), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(VolumeMultiplier), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(PitchMultiplier), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(OnAudioFinished), CPF_BlueprintAssignable);
    C.Function(MEMBER(SetSound), FUNC_BlueprintCallable, {"NewSound"});
    C.Function(MEMBER(Play), FUNC_BlueprintCallable, {"StartTime"});
    C.Function(MEMBER(Stop), FUNC_BlueprintCallable);
    C.Function(MEMBER(IsPlaying), FUNC_BlueprintCallable);
    C.Function(MEMBER(FadeIn), FUNC_BlueprintCallable, {"FadeInDuration", "FadeVolumeLevel", "StartTime"});
    C.Function(MEMBER(FadeOut), FUNC_BlueprintCallable, {"FadeOutDuration", "FadeVolumeLevel"});
    C.Function(MEMBER(SetVolumeMultiplier), FUNC_BlueprintCallable, {"NewVolumeMultiplier"});
    C.Function(MEMBER(SetPitchMultiplier), FUNC_BlueprintCallable, {"NewPitchMultiplier"});
}

UAudioComponent::UAudioComponent()
{
    bAutoActivate = true;
    // Ticks only while playing, to notice the end of the sound.
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

double UAudioComponent::Now() const
{
    const UWorld* World = GetWorld();
    return World ? World->GetTimeSecondsDouble() : 0.0;
}

bool UAudioComponent::HasRunOut() const
{
    return Now() >= FMath::Min(EndTime, FadeStopTime);
}

EAudioRecordKind UAudioComponent::RunOutKind() const
{
    // A tie counts as a finish: with the end at 10, a fade stopping at 8 gives Stop, one stopping
    // at 10 gives Finish.
    return FadeStopTime < EndTime ? EAudioRecordKind::Stop : EAudioRecordKind::Finish;
}

bool UAudioComponent::IsPlaying() const
{
    // bPlaying stays set until the next tick or call closes the playback, so the clock is asked as
    // well.
    return bPlaying && !HasRunOut();
}

void UAudioComponent::CloseIfRunOut()
{
    if (bPlaying && HasRunOut())
        EndPlayback(RunOutKind(), true);
}

void UAudioComponent::SetSound(USoundBase* NewSound)
{
    // A sound that has already run out is closed as finished first; otherwise the new sound would
    // be started as if the old one were still playing.
    CloseIfRunOut();
    const bool bWasPlaying = bPlaying;
    if (bWasPlaying)
        EndPlayback(EAudioRecordKind::Stop, false);
    Sound = NewSound;
    if (bWasPlaying)
        Play();
}

void UAudioComponent::Play(float StartTime)
{
    if (IsTemplate())
        return;
    CloseIfRunOut();
    // A listener of the finish above may have started a play of its own: a restart cuts it off too.
    if (bPlaying)
        EndPlayback(EAudioRecordKind::Stop, false);
    if (!Sound)
        return;
    const double Start = Now();
    // A 3 second sound started at 1 has 2 seconds left; started at 5 it has 0 and has run out at
    // once. A negative start counts as 0.
    const float Remaining = FMath::Max(0.f, Sound->Duration - FMath::Max(0.f, StartTime));
    bPlaying = true;
    PlayingSound = Sound;
    EndTime = Sound->IsLooping() ? Never : Start + Remaining;
    FadeStopTime = Never;
    // The base version is called because this class's own Activate would call Play again.
    Super::Activate(true);
    UpdateTicking();
    Record(EAudioRecordKind::Play, Sound, StartTime);
}

void UAudioComponent::Stop()
{
    if (!bPlaying)
        return;
    // A sound that ran out but was not yet closed still gets here, and CloseNow records it by how
    // it ran out.
    CloseNow(true);
}

void UAudioComponent::FadeIn(float FadeInDuration, float FadeVolumeLevel, float StartTime)
{
    (void)FadeInDuration;
    (void)FadeVolumeLevel;
    Play(StartTime);
}

void UAudioComponent::FadeOut(float FadeOutDuration, float FadeVolumeLevel)
{
    (void)FadeVolumeLevel;
    CloseIfRunOut();
    if (!bPlaying)
        return;
    if (FadeOutDuration <= 0.f)
    {
        Stop();
        return;
    }
    // A later fade cannot postpone an earlier stop: 5 seconds asked at time 10 stop at 15, even if
    // 8 seconds are asked at 11.
    FadeStopTime = FMath::Min(FadeStopTime, Now() + FadeOutDuration);
    // A looping sound has not been ticking until now; with a stop time it must.
    UpdateTicking();
}

void UAudioComponent::EndPlayback(EAudioRecordKind Kind, bool bBroadcast)
{
    // Read before the reset below, since the record still needs the sound.
    USoundBase* Played = PlayingSound.Get();
    bPlaying = false;
    PlayingSound.Reset();
    Record(Kind, Played, 0.f);
    Super::Deactivate();
    // Comes last because a listener may call Play, and any clean-up after this point would undo
    // the new playback.
    if (bBroadcast)
        OnAudioFinished.Broadcast();
}

void UAudioComponent::CloseNow(bool bBroadcast)
{
    EndPlayback(HasRunOut() ? RunOutKind() : EAudioRecordKind::Stop, bBroadcast);
}

void UAudioComponent::UpdateTicking()
{
    // Without a finite end there is nothing to watch for, so a looping sound does not tick until
    // it fades out.
    SetComponentTickEnabled(bPlaying && FMath::Min(EndTime, FadeStopTime) != Never);
}

void UAudioComponent::Record(EAudioRecordKind Kind, USoundBase* PlayedSound, float StartTime) const
{
    UWorld* World = GetWorld();
    if (!World || World->HasAnyFlags(RF_BeginDestroyed))
        return;
    FAudioRecord Entry;
    Entry.Kind = Kind;
    Entry.Time = World->GetTimeSecondsDouble();
    Entry.Emitter = const_cast<UAudioComponent*>(this);
    Entry.Owner = GetOwner();
    Entry.Sound = PlayedSound;
    Entry.EmitterName = GetFName();
    Entry.OwnerName = GetOwner() ? GetOwner()->GetFName() : NAME_None;
    Entry.SoundName = PlayedSound ? PlayedSound->GetFName() : NAME_None;
    Entry.Location = GetComponentLocation();
    Entry.StartTime = StartTime;
    World->GetAudioRecorder().Record(Entry);
}

const FSoundAttenuationSettings* UAudioComponent::GetAttenuationSettingsToApply() const
{
    // The component's own overrides win, then its shared settings, then those of the sound; null
    // means that none are set.
    if (bOverrideAttenuation)
        return &AttenuationOverrides;
    if (AttenuationSettings)
        return &AttenuationSettings->Attenuation;
    if (Sound && Sound->AttenuationSettings)
        return &Sound->AttenuationSettings->Attenuation;
    return nullptr;
}

void UAudioComponent::Activate(bool bReset)
{
    // Activating an active component without a reset leaves its sound running instead of
    // restarting it.
    if (bReset || !IsActive())
        Play();
}

void UAudioComponent::Deactivate()
{
    Stop();
    // Stop returns early when nothing plays, so the base call is still needed to make the
    // component inactive.
    Super::Deactivate();
}

void UAudioComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                    FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    CloseIfRunOut();
}

void UAudioComponent::EndPlay(EEndPlayReason Reason)
{
    // The owner or the level is going: the sound goes with it, without the finish event.
    if (bPlaying)
        CloseNow(false);
    Super::EndPlay(Reason);
}

void UAudioComponent::OnUnregister()
{
    // EndPlay may have closed the playback already; the flag prevents a second record.
    if (bPlaying)
        CloseNow(false);
    Super::OnUnregister();
}

void UAudioComponent::BeginDestroy()
{
    // Freed by the collection pass or with the engine: nothing is recorded from a dying object.
    bPlaying = false;
    PlayingSound.Reset();
    Super::BeginDestroy();
}
