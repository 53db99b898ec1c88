#pragma once

#include "ActorComponent.h"
#include "CoreUObject.h"
#include "Delegate.h"
#include "Rotator.h"
#include "WeakObjectPtr.h"

class ACharacter;
class ASentinel_AI;
class UCameraComponent;

// From which side the player comes at a target.
enum class EAttackSide : uint8
{
    ATKS_Front = 0,
    ATKS_Side = 1,
    ATKS_Back = 2,
};
DECLARE_ENUM(EAttackSide)

DECLARE_DELEGATE(FPlayerAttackDelegate)

// The player's attack, for content: strike a sentinel, tell the side of an approach, run a native
// callback. No native code of the game calls it.
class UPlayerAttack : public UActorComponent
{
    DECLARE_CLASS(UPlayerAttack, UActorComponent)
public:
    UPlayerAttack();

    bool DrawDebug = false;
    bool IsAttacking = false;
    // Not reflected: only native code can bind it.
    FPlayerAttackDelegate DelegateAttack;

    // Kills at once from behind, whatever side the attack came from.
    void AttackTarget(ASentinel_AI* Target);
    EAttackSide GetAttackSide(FRotator TargetRotator);
    void UseDelegateAttack();

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    TWeakObjectPtr<AActor> OwnerActor;
    TWeakObjectPtr<ACharacter> OwnerCharacter;
    TWeakObjectPtr<UCameraComponent> OwnerCamera;
};
