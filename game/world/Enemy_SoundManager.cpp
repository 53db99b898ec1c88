/*
 * Gives an enemy a voice and footsteps through two emitters that follow its owner.
 * EnemyInteractionSound records the enemy's current state and plays the matching voice, while
 * TickComponent reads that state and speaks a random patrol line at intervals as long as it is
 * Patrol. Every voice goes through PlayVoice and one emitter, so a new line replaces the old one.
 * DeathSound does the work of the Death state for callers that need no length.
 */
#include "Enemy_SoundManager.h"

#include "Actor.h"
#include "AudioComponent.h"
#include "Quobel.h"
#include "Reflection.h"
#include "SoundAttenuation.h"
#include "SoundBase.h"

IMPLEMENT_CLASS(UEnemy_SoundManager, Quobel::PackageName)

void UEnemy_SoundManager::RegisterClass(TClassBuilder<UEnemy_SoundManager>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
    C.Property(MEMBER(SoundsRandomPatrol), CPF_EditAnywhere);
    C.Property(MEMBER(SoundWalk), CPF_EditAnywhere);
    C.Property(MEMBER(SoundDeath), CPF_EditAnywhere);
    C.Property(MEMBER(SoundDetectedBip), CPF_EditAnywhere);
    C.Property(MEMBER(SoundDetectedQuote), CPF_EditAnywhere);
    C.Property(MEMBER(SoundLostBip), CPF_EditAnywhere);
    C.Property(MEMBER(SoundLostQuote), CPF_EditAnywhere);
    C.Property(MEMBER(SoundFalling), CPF_EditAnywhere);
    C.Property(MEMBER(SoundAttack), CPF_EditAnywhere);
    C.Property(MEMBER(SoundSleep), CPF_EditAnywhere);
    C.Property(MEMBER(SoundShutdown), CPF_EditAnywhere);
    C.Property(MEMBER(delayBetweenPatrolSound), CPF_EditAnywhere);
    C.Property(MEMBER(ActiveSound), CPF_EditAnywhere);
    C.Property(MEMBER(audioEmitterVoice), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(audioEmitterWalk), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Function(MEMBER(EnemyInteractionSound), FUNC_BlueprintCallable, {"types"});
    C.Function(MEMBER(DeathSound), FUNC_BlueprintCallable);
}

UEnemy_SoundManager::UEnemy_SoundManager()
{
    PrimaryComponentTick.bCanEverTick = true;
    attenuationFilter = CreateDefaultSubobject<USoundAttenuation>(FName("AttenuationFilter"));
    audioEmitterVoice = CreateDefaultSubobject<UAudioComponent>(FName("AudioEmitterVoice"));
    audioEmitterWalk = CreateDefaultSubobject<UAudioComponent>(FName("AudioEmitterWalk"));
    // Spatializing and attenuating make the voice come from a place and fade with distance. The
    // constructor gives these settings to the voice emitter only.
    attenuationFilter->Attenuation.bSpatialize = true;
    attenuationFilter->Attenuation.bAttenuate = true;
    audioEmitterVoice->AttenuationSettings = attenuationFilter;
    ownerActor = GetOwner();
    // Each sentinel starts with its own delay, so a wave does not speak in chorus.
    patrolSoundCountdown = FMath::FRandRange(5.f, 15.f);
}

void UEnemy_SoundManager::BeginPlay()
{
    Super::BeginPlay();
    if (SoundWalk && ActiveSound && audioEmitterWalk)
    {
        // The walk emitter gets its sound here; the Patrol state later restarts it without setting
        // one.
        audioEmitterWalk->SetSound(SoundWalk);
        audioEmitterWalk->Play(0.f);
    }
}

void UEnemy_SoundManager::TickComponent(float DeltaTime, ELevelTick TickType,
                                        FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // Without an owner the emitters stay where they are.
    if (AActor* Owner = ownerActor.Get())
    {
        // This class attaches the emitters to nothing, so they are carried to the owner's position
        // each frame, whatever state the enemy is in.
        const FVector Location = Owner->GetActorLocation();
        if (audioEmitterWalk)
            audioEmitterWalk->SetWorldLocation(Location, false, nullptr, ETeleportType::None);
        if (audioEmitterVoice)
            audioEmitterVoice->SetWorldLocation(Location, false, nullptr, ETeleportType::None);
    }
    if (currentInteraction != Patrol)
        return;
    // The countdown runs only in Patrol. With a delay of 10 and 0.02 seconds left, a 0.05 second
    // frame brings it to -0.03, a line is due, and it restarts at 10.
    patrolSoundCountdown -= DeltaTime;
    if (patrolSoundCountdown > 0.f)
        return;
    // The overshoot is dropped, and the countdown restarts even when the sentinel is silent.
    patrolSoundCountdown = delayBetweenPatrolSound;
    if (!ActiveSound || !audioEmitterVoice)
        return;
    if (audioEmitterVoice->IsPlaying())
        audioEmitterVoice->Stop();
    // With three lines the index is 0, 1 or 2. With none RandHelper gives 0, which is not a valid
    // index, so the voice gets no sound.
    const int32 Index = FMath::RandHelper(SoundsRandomPatrol.Num());
    PlayVoice(SoundsRandomPatrol.IsValidIndex(Index) ? SoundsRandomPatrol[Index] : nullptr);
}

void UEnemy_SoundManager::PlayVoice(USoundBase* Sound)
{
    if (!audioEmitterVoice)
        return;
    audioEmitterVoice->SetSound(Sound);
    audioEmitterVoice->Play(0.f);
}

// Returns the voice's length in seconds so the caller can wait for it, or 0 when the state has no
// voice or its sound is not set.
float UEnemy_SoundManager::EnemyInteractionSound(TEnumAsByte<InteractionTypes> types)
{
    // Stored before the switch, so even a value without a case ends the patrol lines and, with the
    // stop below, silences the voice.
    currentInteraction = types.GetIntValue();
    if (audioEmitterVoice)
        audioEmitterVoice->Stop();
    USoundBase* Voice = nullptr;
    switch (currentInteraction)
    {
    case Patrol:
        if (audioEmitterWalk)
            audioEmitterWalk->Play(0.f);
        // A return to Patrol waits a full delay before the first line, replacing whatever was left
        // of the countdown.
        patrolSoundCountdown = delayBetweenPatrolSound;
        return 0.f;
    case DetectedBip:
        Voice = SoundDetectedBip;
        break;
    case DetectedQuote:
        Voice = SoundDetectedQuote;
        break;
    case Attack:
        Voice = SoundAttack;
        break;
    case LostBip:
        Voice = SoundLostBip;
        break;
    case LostQuote:
        Voice = SoundLostQuote;
        break;
    // Stun has no voice: the current line was stopped above and the footsteps stop here. Only a
    // later Patrol starts them again.
    case Stun:
        if (audioEmitterWalk)
            audioEmitterWalk->Stop();
        return 0.f;
    case ShutDown:
        if (audioEmitterWalk)
            audioEmitterWalk->Stop();
        Voice = SoundShutdown;
        break;
    case Rest:
        Voice = SoundSleep;
        break;
    case Death:
        if (audioEmitterWalk)
            audioEmitterWalk->Stop();
        if (audioEmitterVoice)
            audioEmitterVoice->Stop();
        Voice = SoundDeath;
        break;
    default:
        return 0.f;
    }
    // Reached by the states that have a voice; the others have already returned.
    PlayVoice(Voice);
    return Voice ? Voice->GetDuration() : 0.f;
}

void UEnemy_SoundManager::DeathSound()
{
    if (audioEmitterWalk)
        audioEmitterWalk->Stop();
    if (audioEmitterVoice)
        audioEmitterVoice->Stop();
    // Leaves Patrol, so TickComponent does not cut off the death sound with a patrol line.
    currentInteraction = Death;
    PlayVoice(SoundDeath);
}
