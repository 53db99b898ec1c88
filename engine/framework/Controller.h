#pragma once

#include "Actor.h"

class APawn;
class ACharacter;

// A non-physical actor that possesses a pawn and holds the rotation the pawn is controlled with. It does
// not attach to its pawn.
class AController : public AActor
{
    DECLARE_CLASS(AController, AActor)
public:
    AController();
    explicit AController(const FObjectInitializer& ObjectInitializer);

    bool bAttachToPawn = false;

    // Takes InPawn: the current pawn is let go, InPawn's old controller lets go of it, the links are set
    // both ways, the pawn's PossessedBy runs, then OnPossess. Possessing null lets go of the current pawn.
    void Possess(APawn* InPawn);
    void UnPossess();

    APawn* GetPawn() const { return Pawn; }
    template <typename T> T* GetPawn() const { return Cast<T>(Pawn); }
    ACharacter* GetCharacter() const { return Character; }

    virtual FRotator GetControlRotation() const { return ControlRotation; }
    virtual void SetControlRotation(const FRotator& NewRotation);

    // Stops the pawn's movement component at once.
    virtual void StopMovement();

    virtual bool IsPlayerController() const { return false; }
    // There is one machine: every controller is local.
    virtual bool IsLocalController() const { return true; }
    bool IsLocalPlayerController() const { return IsPlayerController() && IsLocalController(); }

    // Movement and look input can be switched off by nested requests (each true asks once more).
    void SetIgnoreMoveInput(bool bNewMoveInput);
    void ResetIgnoreMoveInput() { IgnoreMoveInput = 0; }
    bool IsMoveInputIgnored() const { return IgnoreMoveInput > 0; }
    void SetIgnoreLookInput(bool bNewLookInput);
    void ResetIgnoreLookInput() { IgnoreLookInput = 0; }
    bool IsLookInputIgnored() const { return IgnoreLookInput > 0; }

    // The eyes of the controller: its pawn's view location and the control rotation.
    virtual void GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const;

    // The pawn is being destroyed: let go of it, and go with it unless a player owns this controller.
    virtual void PawnPendingDestroy(APawn* InPawn);

    void Destroyed() override;

    // Blueprint events.
    IMPLEMENTABLE_EVENT(void, ReceivePossess, APawn*, PossessedPawn)
    IMPLEMENTABLE_EVENT(void, ReceiveUnPossess, APawn*, UnpossessedPawn)

protected:
    // Hooks around possession; the links are already made (OnPossess) or still there (OnUnPossess).
    virtual void OnPossess(APawn* InPawn) { (void)InPawn; }
    virtual void OnUnPossess() {}

    FRotator ControlRotation = FRotator::ZeroRotator;
    APawn* Pawn = nullptr;
    ACharacter* Character = nullptr;

private:
    uint8 IgnoreMoveInput = 0;
    uint8 IgnoreLookInput = 0;
};
