#pragma once

#include "Actor.h"
#include "CoreUObject.h"
#include "Interactable.h"

// A torch that sentinels light, from any distance, and the player puts out from close by. Content shows
// it through InstantiateTorch (first lighting) and SetActiveTorch (every change).
class ATorch : public AActor, public IInteractable
{
    DECLARE_CLASS(ATorch, AActor)
public:
    ATorch();

    FVector posOfActor = FVector::ZeroVector;

    NATIVE_EVENT_OVERRIDE(bool, CanInteract, AActor*, Caller)
    NATIVE_EVENT_OVERRIDE(void, Interact, AActor*, Caller)
    bool GetIsActivated() { return bIsActivated; }
    IMPLEMENTABLE_EVENT(void, InstantiateTorch)
    // For content; never raised natively.
    IMPLEMENTABLE_EVENT(void, InteractBP)
    IMPLEMENTABLE_EVENT(void, SetActiveTorch, bool, value)

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

protected:
    bool bIsActivated = false;
    bool bIsInstantiated = false;
    float RangeInteraction = 500.f;
};
