#pragma once

#include "ActorComponent.h"
#include "CoreUObject.h"

// The player's mana: regenerates like life, pays for doors and traps. A price is affordable only while
// it stays strictly below the mana held.
class UManaSystem : public UActorComponent
{
    DECLARE_CLASS(UManaSystem, UActorComponent)
public:
    UManaSystem();

    bool DrawDebug = false;
    float MPMax = 100.f;
    float MPActual = 100.f;
    float MPRegenInCombat = 0.5f;
    float MPRegenOutCombat = 15.f;
    float TimeToExitCombat = 10.f;
    float ActualTimeToExitCombat = 0.f;

    bool CheckMinMPRequired(float MinMP);
    void GainMana(float Value, bool HideDebug);
    // Takes Value when what is left stays above zero (and restarts the combat countdown).
    bool SpendMana(float Value, bool HideDebug);

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;
};
