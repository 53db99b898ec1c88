/*
 * Gives a sentinel Blueprint its sound component and turns what happens to a sentinel into cues
 * for it. Add sets the component up while the Blueprint is built; the other functions find it
 * again by class on a live sentinel and pass it a cue. The component's current interaction is the
 * state they share, and it decides whether a cue goes through.
 */
#include "SentinelSounds.h"

#include "BlueprintBuilder.h"
#include "Enemy_SoundManager.h"
#include "SampleSounds.h"
#include "SoundBase.h"

namespace
{
const char* const ComponentName = "SoundManager";

USoundBase* Sound(const char* Path)
{
    return Cast<USoundBase>(FEngine::Get().FindAsset(FString(Path)));
}

// Null for a null sentinel or one without the component; the callers then drop the cue.
UEnemy_SoundManager* Voice(ASentinel_AI* Sentinel)
{
    return Sentinel ? Sentinel->FindComponentByClass<UEnemy_SoundManager>() : nullptr;
}

// A cue once, not again while it stands.
void Signal(ASentinel_AI* Sentinel, InteractionTypes Cue)
{
    // A second DetectedBip is dropped while DetectedBip is still current, and no cue passes once
    // Death is.
    if (UEnemy_SoundManager* Sounds = Voice(Sentinel))
        if (Sounds->GetCurrentInteraction() != Cue && Sounds->GetCurrentInteraction() != Death)
            Sounds->EnemyInteractionSound(Cue);
}
} // namespace

namespace SentinelSounds
{
void Add(FBlueprintBuilder& Sentinel)
{
    using namespace SampleContentPaths;
    const TArray<USoundBase*> Patrols = {Sound(SentinelPatrolHum), Sound(SentinelPatrolClick),
                                         Sound(SentinelPatrolWhistle)};
    Sentinel.AddComponent<UEnemy_SoundManager>(ComponentName)
        .SubobjectDefault(ComponentName, "ActiveSound", true)
        .SubobjectDefault(ComponentName, "SoundsRandomPatrol", Patrols)
        .SubobjectDefault(ComponentName, "SoundWalk", Sound(SentinelStepsSound))
        .SubobjectDefault(ComponentName, "SoundDetectedBip", Sound(SentinelDetectedSound))
        .SubobjectDefault(ComponentName, "SoundLostBip", Sound(SentinelLostSound))
        .SubobjectDefault(ComponentName, "SoundAttack", Sound(SentinelAttackSound))
        .SubobjectDefault(ComponentName, "SoundShutdown", Sound(SentinelShutdownSound))
        .SubobjectDefault(ComponentName, "SoundDeath", Sound(SentinelDeathSound));
}

void SeesPlayer(ASentinel_AI* Sentinel)
{
    Signal(Sentinel, DetectedBip);
}

void LosesPlayer(ASentinel_AI* Sentinel)
{
    Signal(Sentinel, LostBip);
}

void Attacks(ASentinel_AI* Sentinel)
{
    Signal(Sentinel, Attack);
}

void StateAdded(ASentinel_AI* Sentinel, ESentinelBuffEnum State)
{
    // Death calls DeathSound instead of going through Signal, so it repeats the Death test itself:
    // DeadFront after DeadBack adds nothing once Death is current.
    if (State == ESentinelBuffEnum::ESE_Stun)
        Signal(Sentinel, Stun);
    else if (State == ESentinelBuffEnum::ESE_DeadBack || State == ESentinelBuffEnum::ESE_DeadFront)
        if (UEnemy_SoundManager* Sounds = Voice(Sentinel); Sounds && Sounds->GetCurrentInteraction() != Death)
            Sounds->DeathSound();
}

void StateLifted(ASentinel_AI* Sentinel, ESentinelBuffEnum State)
{
    // Other states end without a cue, and Signal keeps a dead sentinel from returning to Patrol.
    if (State == ESentinelBuffEnum::ESE_Stun)
        Signal(Sentinel, Patrol);
}
} // namespace SentinelSounds
