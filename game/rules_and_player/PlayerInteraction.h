#pragma once

#include "ActorComponent.h"
#include "CoreUObject.h"
#include "WeakObjectPtr.h"

class ACharacter;
class UCameraComponent;

// Traces along the player's view every frame and remembers the last actor hit. Interact only asks whether
// that actor is interactable: doors, traps, torches and hook points are used through the calls content
// and the enemies make themselves.
class UPlayerInteraction : public UActorComponent
{
    DECLARE_CLASS(UPlayerInteraction, UActorComponent)
public:
    UPlayerInteraction();

    float Range = 300.f;
    bool DrawDebug = false;

    virtual void Interact();
    // Not reflected, so content cannot read it; for native callers and tests.
    AActor* GetHitActor() const { return HitActor.Get(); }

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    TWeakObjectPtr<AActor> OwnerActor;
    TWeakObjectPtr<ACharacter> OwnerCharacter;
    TWeakObjectPtr<UCameraComponent> OwnerCamera;
    TWeakObjectPtr<AActor> HitActor;
};
