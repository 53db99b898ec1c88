#pragma once

#include "Actor.h"
#include "CoreUObject.h"
#include "Interactable.h"
#include "Reflection.h"

class UAudioComponent;
class UBoxComponent;
class UPrimitiveComponent;
class USkeletalMeshComponent;
class USoundAttenuation;
class USoundBase;
struct FHitResult;

// What an attack does to a sentinel.
enum class ETrapType : uint8
{
    ETT_Stun = 0,
    ETT_Death = 1,
};
DECLARE_ENUM(ETrapType)

// Which of the trap's sounds to play.
enum EInteractionTypesTrap
{
    EAttackTrap = 0,
    ERechargeTrap = 1,
    EActivateTrap = 2,
};
DECLARE_ENUM(EInteractionTypesTrap)

// A trap the player arms with mana: while armed it stuns or kills every sentinel that enters its
// collider; some time after an attack it disarms, recharges, and can be armed again.
class ATrap : public AActor, public IInteractable
{
    DECLARE_CLASS(ATrap, AActor)
public:
    ATrap();

    bool isActivated = false;
    bool isRecharging = false;
    float attackTime = 2.5f;
    float rechargingTime = 30.f;
    float ManaCost = 0.f;
    float RangeInteraction = 200.f;
    UBoxComponent* OverlapCollider = nullptr;
    USkeletalMeshComponent* mesh = nullptr;
    ETrapType trapType = ETrapType::ETT_Stun;
    USoundBase* SoundAttack = nullptr;
    USoundBase* SoundRecharge = nullptr;
    USoundBase* SoundActivate = nullptr;
    UAudioComponent* audioEmitterTrap = nullptr;

    // Arms the trap without payment.
    void ActivateTrap();
    NATIVE_EVENT_OVERRIDE(bool, CanInteract, AActor*, Caller)
    NATIVE_EVENT_OVERRIDE(void, Interact, AActor*, Caller)
    // Ends the recharge.
    void DeactivateTrap();
    void EnemyInteractionSound(TEnumAsByte<EInteractionTypesTrap> types);
    // Disarms the trap and starts the recharge.
    void RechargeTrap();
    void TriggerBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                             UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                             const FHitResult& SweepResult);

    IMPLEMENTABLE_EVENT(void, OnActivation)
    IMPLEMENTABLE_EVENT(void, OnAttack)
    IMPLEMENTABLE_EVENT(void, OnDesactivation)
    IMPLEMENTABLE_EVENT(void, OnRecharging)

    USoundAttenuation* GetAttenuationFilter() const;

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

private:
    TWeakObjectPtr<USoundAttenuation> attenuationFilter;
};
