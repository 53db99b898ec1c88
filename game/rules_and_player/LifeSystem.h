#pragma once

#include "ActorComponent.h"
#include "CoreUObject.h"
#include "Delegate.h"

DECLARE_DELEGATE(FLifeDeathDelegate)

// The player's life: regenerates every frame, slowly while in combat; damage restarts the combat
// countdown, and life at or below zero runs the death delegate.
class ULifeSystem : public UActorComponent
{
    DECLARE_CLASS(ULifeSystem, UActorComponent)
public:
    ULifeSystem();

    bool DrawDebug = false;
    float HPMax = 100.f;
    float HPActual = 100.f;
    float HPRegenInCombat = 0.5f;
    float HPRegenOutCombat = 15.f;
    float TimeToExitCombat = 10.f;
    float ActualTimeToExitCombat = 0.f;
    bool IsInvincible = false;

    // Bound to Kill at construction; the survival game mode rebinds it to its EndGame.
    FLifeDeathDelegate DeathDelegate;

    void Kill();
    void TakeDamage(float Value, bool HideDebug);
    void TakeHeal(float Value, bool HideDebug);

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;
};
