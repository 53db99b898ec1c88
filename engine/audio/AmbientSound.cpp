/*
 * Places a sound in the level as an actor that hands its playback calls on to one audio component,
 * which the constructor creates and makes the root.
 */
#include "AmbientSound.h"

#include "AudioComponent.h"
#include "Reflection.h"

IMPLEMENT_CLASS(AAmbientSound, "/Script/Engine")
void AAmbientSound::RegisterClass(TClassBuilder<AAmbientSound>& C)
{
    C.Property(MEMBER(AudioComponent), CPF_VisibleAnywhere | CPF_BlueprintReadOnly | CPF_Private);
    C.Function(MEMBER(Play), FUNC_BlueprintCallable, {"StartTime"});
    C.Function(MEMBER(Stop), FUNC_BlueprintCallable);
    C.Function(MEMBER(FadeIn), FUNC_BlueprintCallable, {"FadeInDuration", "FadeVolumeLevel"});
    C.Function(MEMBER(FadeOut), FUNC_BlueprintCallable, {"FadeOutDuration", "FadeVolumeLevel"});
}

AAmbientSound::AAmbientSound()
{
    AudioComponent = CreateDefaultSubobject<UAudioComponent>(FName("AudioComponent0"));
    // As the root, the component gives the actor its transform, so moving the actor moves the
    // sound's location.
    RootComponent = AudioComponent;
}

void AAmbientSound::Play(float StartTime)
{
    // This and the calls below do nothing when there is no component.
    if (AudioComponent)
        AudioComponent->Play(StartTime);
}

void AAmbientSound::Stop()
{
    if (AudioComponent)
        AudioComponent->Stop();
}

void AAmbientSound::FadeIn(float FadeInDuration, float FadeVolumeLevel)
{
    if (AudioComponent)
        AudioComponent->FadeIn(FadeInDuration, FadeVolumeLevel);
}

void AAmbientSound::FadeOut(float FadeOutDuration, float FadeVolumeLevel)
{
    if (AudioComponent)
        AudioComponent->FadeOut(FadeOutDuration, FadeVolumeLevel);
}
