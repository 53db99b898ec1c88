#pragma once

#include "Character.h"
#include "CoreUObject.h"
#include "Reflection.h"

class UCameraComponent;
class UClimbing;
class UHookComponent;
class ULifeSystem;
class UPlayerAttack;
class UPlayerInteraction;
class ULightSensorComponent;
class UManaSystem;

// How the player moves; kept for content, never read by native code.
enum class EQuobelMovementType : uint8
{
    QB_Walk = 0,
    QB_Run = 1,
    QB_Crouch = 2,
};
DECLARE_ENUM(EQuobelMovementType)

// The player's first-person pawn: turns the named input actions and axes into movement, look, jump and
// climb, and carries the player's components. Other classes recognise the player by this class.
class AFirstPersonCharacter : public ACharacter
{
    DECLARE_CLASS(AFirstPersonCharacter, ACharacter)
public:
    AFirstPersonCharacter();

    UCameraComponent* CameraComponent = nullptr;
    UClimbing* ClimbingComponent = nullptr;
    UPlayerInteraction* PlayerInteractionComponent = nullptr;
    UPlayerAttack* PlayerAttackComponent = nullptr;
    ULifeSystem* LifeSystemComponent = nullptr;
    UManaSystem* ManaSystemComponent = nullptr;
    ULightSensorComponent* LightSensorComponent = nullptr;
    UHookComponent* HookComponent = nullptr;
    EQuobelMovementType MovementType = EQuobelMovementType::QB_Walk;
    bool CanMoveCharacter = true;
    bool CanMoveCamera = true;

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;
    void PossessedBy(AController* NewController) override;
    void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;
    // Look input passes only while CanMoveCamera holds, whoever asks.
    void AddControllerPitchInput(float Val) override;
    void AddControllerYawInput(float Val) override;
    void Jump() override;
    void StopJumping() override;

    static const FName CameraComponentName;
    static const FName ClimbingComponentName;
    static const FName PlayerInteractionComponentName;
    static const FName PlayerAttackComponentName;
    static const FName LifeSystemComponentName;
    static const FName ManaSystemComponentName;
    static const FName LightSensorComponentName;
    static const FName HookComponentName;

protected:
    float baseTurnRate = 45.f;
    float baseLookAtRate = 45.f;

    // One climb step; the held jump input repeats it.
    void Climb();
    void MoveForward(float value);
    void MoveRight(float value);
    void TurnAtRate(float value);
    void LookUpAtRate(float value);

private:
    void ForceKillPlayer();
};
