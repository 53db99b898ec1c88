#pragma once

#include "ActorComponent.h"
#include "CoreUObject.h"
#include "InteractionTypes.h"

class UAudioComponent;
class USoundAttenuation;
class USoundBase;

// Voices a sentinel: footsteps on one emitter; on a spatialised voice emitter the cues content signals
// and, while it patrols, a random patrol sound every so often. Both emitters follow the owner.
class UEnemy_SoundManager : public UActorComponent
{
    DECLARE_CLASS(UEnemy_SoundManager, UActorComponent)
public:
    UEnemy_SoundManager();

    TArray<USoundBase*> SoundsRandomPatrol;
    USoundBase* SoundWalk = nullptr;
    USoundBase* SoundDeath = nullptr;
    USoundBase* SoundDetectedBip = nullptr;
    USoundBase* SoundDetectedQuote = nullptr;
    USoundBase* SoundLostBip = nullptr;
    USoundBase* SoundLostQuote = nullptr;
    // Never played natively.
    USoundBase* SoundFalling = nullptr;
    USoundBase* SoundAttack = nullptr;
    USoundBase* SoundSleep = nullptr;
    USoundBase* SoundShutdown = nullptr;
    float delayBetweenPatrolSound = 20.f;
    bool ActiveSound = false;
    UAudioComponent* audioEmitterVoice = nullptr;
    UAudioComponent* audioEmitterWalk = nullptr;

    // Makes types the current cue and voices it; the length of the voice started, or 0.
    float EnemyInteractionSound(TEnumAsByte<InteractionTypes> types);
    // EnemyInteractionSound(Death) without the result.
    void DeathSound();

    USoundAttenuation* GetAttenuationFilter() const { return attenuationFilter; }
    // Any byte that content signalled, also one outside the cues.
    int32 GetCurrentInteraction() const { return currentInteraction; }
    float GetPatrolSoundCountdown() const { return patrolSoundCountdown; }
    AActor* GetOwnerActor() const { return ownerActor.Get(); }

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    void PlayVoice(USoundBase* Sound);

    USoundAttenuation* attenuationFilter = nullptr;
    // Held as a number, so that a value outside the cues stays what it was.
    int32 currentInteraction = Patrol;
    // Weak: the owner may go before a call that content still makes.
    TWeakObjectPtr<AActor> ownerActor;
    float patrolSoundCountdown = 0.f;
};
