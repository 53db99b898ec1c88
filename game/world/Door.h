#pragma once

#include "Actor.h"
#include "AreaName.h"
#include "CoreUObject.h"
#include "Interactable.h"
#include "QuobelDelegates.h"

// A door between two areas that the player opens by paying mana. Content supplies its components and
// broadcasts OnOpened when it has opened; the areas it joins unlock then.
class ADoor : public AActor, public IInteractable
{
    DECLARE_CLASS(ADoor, AActor)
public:
    ADoor();

    bool bIsActivate = false;
    float ManaCost = 300.f;
    FOnOpenedSignature OnOpened;
    float RangeInteraction = 150.f;

    NATIVE_EVENT_OVERRIDE(bool, CanInteract, AActor*, Caller)
    NATIVE_EVENT_OVERRIDE(void, Interact, AActor*, Caller)
    IMPLEMENTABLE_EVENT(void, OpenDoor)

    TEnumAsByte<EAreaName> GetArea1() { return Area1; }
    TEnumAsByte<EAreaName> GetArea2() { return Area2; }

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

private:
    TEnumAsByte<EAreaName> Area1 = Area_1;
    TEnumAsByte<EAreaName> Area2 = Area_1;
};
