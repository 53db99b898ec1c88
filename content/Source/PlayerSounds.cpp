#include "PlayerSounds.h"

#include "HookComponent.h"

#include "AudioComponent.h"
#include "BlueprintBuilder.h"
#include "CharacterMovementComponent.h"
#include "Character_SoundManager.h"
#include "FirstPersonCharacter.h"
#include "SampleSounds.h"
#include "SoundBase.h"

namespace
{
const char* const ComponentName = "SoundManager";
// Slower than this is standing still, for the footsteps.
constexpr float StepSpeed = 10.f;

USoundBase* Sound(const char* Path)
{
    return Cast<USoundBase>(FEngine::Get().FindAsset(FString(Path)));
}

bool IsPlaying(UAudioComponent* Emitter, const USoundBase* Wanted)
{
    return Emitter && Emitter->IsPlaying() && Emitter->Sound == Wanted;
}

// The component gives its emitters the sounds it holds while constructed, before these defaults: give
// them here, and let them follow the player.
void SetUpEmitters(AFirstPersonCharacter* Self)
{
    UCharacter_SoundManager* Sounds = Self->FindComponentByClass<UCharacter_SoundManager>();
    if (!Sounds)
        return;
    Sounds->characterOwner = Self;
    for (UAudioComponent* Emitter :
         {Sounds->audioEmitterWalk, Sounds->audioEmitterSlowMo, Sounds->audioEmitterEffects})
        if (Emitter && Self->GetRootComponent())
            Emitter->AttachToComponent(Self->GetRootComponent(),
                                       FAttachmentTransformRules::SnapToTargetNotIncludingScale);
    if (Sounds->audioEmitterWalk)
        Sounds->audioEmitterWalk->SetSound(Sounds->SoundWalk);
    if (Sounds->audioEmitterSlowMo)
        Sounds->audioEmitterSlowMo->SetSound(Sounds->SoundSlowmotion);
}

// Footsteps while walking; the jump cue when leaving the ground upwards, the footsteps back on landing
// (a walk-emitter cue keeps its sound otherwise).
void VoiceMovement(AFirstPersonCharacter* Self, float)
{
    UCharacter_SoundManager* Sounds = Self->FindComponentByClass<UCharacter_SoundManager>();
    UCharacterMovementComponent* Movement = Self->GetCharacterMovement();
    // While the hook pulls, its cue plays on.
    if (!Sounds || !Movement || !Sounds->audioEmitterWalk ||
        (Self->HookComponent && Self->HookComponent->IsHolding()))
        return;
    UAudioComponent* Walk = Sounds->audioEmitterWalk;
    const FVector Velocity = Self->GetVelocity();
    if (Movement->IsFalling())
    {
        // A jump from the ground; a climb or a hook's pull keeps its own cue.
        if (Velocity.Z > 0.f && Walk->Sound == Sounds->SoundWalk)
            Sounds->InteractionSound(Jump);
        return;
    }
    if (Walk->Sound != Sounds->SoundWalk)
    {
        Walk->Stop();
        Walk->SetSound(Sounds->SoundWalk);
    }
    if (Velocity.Size2D() > StepSpeed)
        Sounds->PlayWalkSound(true);
    else if (IsPlaying(Walk, Sounds->SoundWalk))
        Sounds->StopWalkSound();
}
} // namespace

void AddPlayerSounds(FBlueprintBuilder& Player)
{
    Player.AddComponent<UCharacter_SoundManager>(ComponentName)
        .SubobjectDefault(ComponentName, "SoundWalk", Sound(SampleContentPaths::PlayerStepsSound))
        .SubobjectDefault(ComponentName, "SoundSlowmotion", Sound(SampleContentPaths::PlayerSlowMoSound))
        .SubobjectDefault(ComponentName, "SoundFalling", Sound(SampleContentPaths::PlayerLandSound))
        .SubobjectDefault(ComponentName, "JumpSound", Sound(SampleContentPaths::PlayerJumpSound))
        .SubobjectDefault(ComponentName, "ClimbSound", Sound(SampleContentPaths::PlayerClimbSound))
        .SubobjectDefault(ComponentName, "InteractSound", Sound(SampleContentPaths::PlayerInteractSound))
        .SubobjectDefault(ComponentName, "GrapnelSound", Sound(SampleContentPaths::PlayerGrapnelSound))
        .Function("ReceiveBeginPlay", &SetUpEmitters)
        .Function("ReceiveTick", &VoiceMovement)
        // Climb steps and jump-offs launch the player (the hook's pull has its own cue).
        .Function("OnLaunched",
                  [](AFirstPersonCharacter* Self, FVector, bool, bool)
                  {
                      if (!Self->HookComponent || !Self->HookComponent->IsHolding())
                          PlayPlayerCue(Self, Climb);
                  });
}

void PlayPlayerCue(AFirstPersonCharacter* Player, InteractionPlayerTypes Cue)
{
    if (UCharacter_SoundManager* Sounds = Player->FindComponentByClass<UCharacter_SoundManager>())
        Sounds->InteractionSound(Cue);
}

void PlayInteractionCue(AFirstPersonCharacter* Player)
{
    PlayPlayerCue(Player, Interaction);
}
