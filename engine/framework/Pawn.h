#pragma once

#include "Actor.h"

class AController;
class UInputComponent;
class UMovementComponent;

// Which local player, if any, possesses a pawn placed in the level when play starts.
namespace EAutoReceiveInput
{
enum Type : uint8
{
    Disabled,
    Player0,
    Player1,
    Player2,
    Player3,
    Player4,
    Player5,
    Player6,
    Player7,
};
}
DECLARE_ENUM(EAutoReceiveInput::Type)

// When a pawn gets an AI controller of its own.
enum class EAutoPossessAI : uint8
{
    Disabled,
    PlacedInWorld,
    Spawned,
    PlacedInWorldOrSpawned,
};
DECLARE_ENUM(EAutoPossessAI)

// An actor that a controller possesses: it gathers movement input for its movement component and turns
// look input into the controller's rotation.
class APawn : public AActor
{
    DECLARE_CLASS(APawn, AActor)
public:
    APawn();
    explicit APawn(const FObjectInitializer& ObjectInitializer);

    // The pawn's rotation follows these axes of the controller's rotation (see FaceRotation).
    bool bUseControllerRotationPitch = false;
    bool bUseControllerRotationYaw = true;
    bool bUseControllerRotationRoll = false;
    // Height of the eyes above the pawn's location.
    float BaseEyeHeight = 64.f;

    TEnumAsByte<EAutoReceiveInput::Type> AutoPossessPlayer = EAutoReceiveInput::Disabled;
    EAutoPossessAI AutoPossessAI = EAutoPossessAI::PlacedInWorld;
    // The controller that SpawnDefaultController makes.
    TSubclassOf<AController> AIControllerClass;

    // Movement input: accumulated over a frame, consumed by the movement component.
    void AddMovementInput(FVector WorldDirection, float ScaleValue = 1.f, bool bForce = false);
    FVector GetPendingMovementInputVector() const { return ControlInputVector; }
    FVector GetLastMovementInputVector() const { return LastControlInputVector; }
    FVector ConsumeMovementInputVector();
    bool IsMoveInputIgnored() const;

    // Look input for a locally controlled player: scaled by the player controller's input scales.
    virtual void AddControllerPitchInput(float Val);
    virtual void AddControllerYawInput(float Val);
    virtual void AddControllerRollInput(float Val);

    // The controller's rotation, zero without a controller.
    FRotator GetControlRotation() const;
    // Where the pawn looks: the controller's rotation, or the pawn's own without a controller.
    virtual FRotator GetViewRotation() const;
    virtual FVector GetPawnViewLocation() const;
    FRotator GetBaseAimRotation() const { return GetViewRotation(); }
    // Turns the pawn to the controller's rotation on the axes that bUseControllerRotation* select.
    virtual void FaceRotation(FRotator NewControlRotation, float DeltaTime = 0.f);

    // Possession.
    AController* GetController() const { return Controller; }
    template <typename T> T* GetController() const { return Cast<T>(Controller); }
    virtual void PossessedBy(AController* NewController);
    virtual void UnPossessed();
    bool IsControlled() const { return Controller != nullptr; }
    bool IsPlayerControlled() const;
    bool IsLocallyControlled() const;
    // Spawns AIControllerClass in the pawn's world and lets it possess the pawn (no-op when controlled).
    AController* SpawnDefaultController();

    // Input. The possessing player controller creates the input component, calls SetupPlayerInputComponent
    // and then binds the Blueprint class's input events into the same component.
    virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
    {
        (void)PlayerInputComponent;
    }
    virtual void PawnClientRestart();
    virtual UInputComponent* CreatePlayerInputComponent();
    void DestroyPlayerInputComponent();

    virtual UMovementComponent* GetMovementComponent() const;

    void PostInitializeComponents() override;
    void Destroyed() override;

    // Blueprint events.
    IMPLEMENTABLE_EVENT(void, ReceivePossessed, AController*, NewController)
    IMPLEMENTABLE_EVENT(void, ReceiveUnpossessed, AController*, OldController)

protected:
    AController* Controller = nullptr;

private:
    FVector ControlInputVector = FVector::ZeroVector;
    FVector LastControlInputVector = FVector::ZeroVector;
};
