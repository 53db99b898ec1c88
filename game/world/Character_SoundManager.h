#pragma once

#include "ActorComponent.h"
#include "CoreUObject.h"
#include "InteractionPlayerTypes.h"

class APawn;
class UAudioComponent;
class USoundBase;

// Plays the player's sounds when content signals them: footsteps, slow motion and one cue per action.
// It decides nothing by itself.
class UCharacter_SoundManager : public UActorComponent
{
    DECLARE_CLASS(UCharacter_SoundManager, UActorComponent)
public:
    UCharacter_SoundManager();

    // For content; no native code reads or writes it.
    APawn* characterOwner = nullptr;
    USoundBase* SoundWalk = nullptr;
    USoundBase* SoundSlowmotion = nullptr;
    USoundBase* SoundFalling = nullptr;
    USoundBase* JumpSound = nullptr;
    USoundBase* CrouchSound = nullptr;
    USoundBase* GrabSound = nullptr;
    USoundBase* ThrowSound = nullptr;
    USoundBase* ClimbSound = nullptr;
    USoundBase* VerifManaSound = nullptr;
    USoundBase* DavuRageSound = nullptr;
    USoundBase* InteractSound = nullptr;
    USoundBase* GrapnelSound = nullptr;
    UAudioComponent* audioEmitterWalk = nullptr;
    UAudioComponent* audioEmitterSlowMo = nullptr;
    UAudioComponent* audioEmitterEffects = nullptr;

    // Cuts off the cue's emitter and plays the cue from the start; its length, or 0 for no sound.
    float InteractionSound(TEnumAsByte<InteractionPlayerTypes> types);
    // Plays the walk emitter's current sound unless it already plays; walk is not used.
    void PlayWalkSound(bool walk);
    void StopWalkSound();
    void PlaySlowMoSound();
    void StopSlowMoSound();

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;
};
