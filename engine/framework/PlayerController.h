#pragma once

#include "Controller.h"
#include "InputCoreTypes.h"

class AHUD;
class UInputComponent;
class UPlayerInput;

// The local player's controller. Each frame, first of all, TickPlayerInput turns the key states into
// the action and axis calls of the input stack (the pawn's input component, this controller's, then the
// pushed ones, the last having priority), then applies the look input to the control rotation, turns
// the pawn to it and points the pawn's camera along it.
class APlayerController : public AController
{
    DECLARE_CLASS(APlayerController, AController)
public:
    APlayerController();
    explicit APlayerController(const FObjectInitializer& ObjectInitializer);

    // A held key repeats after this delay, then at this interval (seconds).
    static constexpr float KeyRepeatDelay = 0.5f;
    static constexpr float KeyRepeatInterval = 0.1f;
    // The view pitch stays within these limits (degrees).
    static constexpr float ViewPitchMin = -89.9f;
    static constexpr float ViewPitchMax = 89.9f;

    // Look input scales: a yaw input of 1 turns the view by 2.5 degrees.
    float InputYawScale = 2.5f;
    float InputPitchScale = -2.5f;
    float InputRollScale = 1.f;

    // Look input of this frame, applied to the control rotation at the end of the input step.
    FRotator RotationInput = FRotator::ZeroRotator;

    AHUD* MyHUD = nullptr;
    UPlayerInput* PlayerInput = nullptr;

    void AddYawInput(float Val);
    void AddPitchInput(float Val);
    void AddRollInput(float Val);

    // Key changes from the host or a test, processed at the next TickPlayerInput. Unknown keys and
    // non-key events are refused with a log line.
    bool InputKey(FKey Key, EInputEvent EventType, float AmountDepressed = 1.f, bool bGamepad = false);
    bool PressKey(FKey Key) { return InputKey(Key, IE_Pressed); }
    bool ReleaseKey(FKey Key) { return InputKey(Key, IE_Released); }
    // The value of an analogue key (mouse or stick axis), held until set again.
    bool SetAnalogValue(FKey Key, float Value);
    // The state as of the last input step.
    bool IsInputKeyDown(FKey Key) const;
    bool WasInputKeyJustPressed(FKey Key) const;
    bool WasInputKeyJustReleased(FKey Key) const;
    float GetInputAnalogKeyState(FKey Key) const;
    float GetInputKeyTimeDown(FKey Key) const;
    void FlushPressedKeys();

    // The world's input step, at the start of each frame.
    void TickPlayerInput(float DeltaSeconds);

    // Creates the player input and this controller's own input component (once).
    void InitInputSystem();
    // Input components above the pawn's and this controller's, by priority (higher first; among equal
    // priorities the last pushed first).
    void PushInputComponent(UInputComponent* Input);
    bool PopInputComponent(UInputComponent* Input);
    // The stack, bottom first: what the input step processes from its end.
    void BuildInputStack(TArray<UInputComponent*>& OutInputStack) const;

    // Applies RotationInput to the control rotation (pitch within the view limits; every axis kept in
    // [0, 360)), turns the pawn and updates its camera.
    virtual void UpdateRotation(float DeltaTime);

    AHUD* GetHUD() const { return MyHUD; }
    // The pawn's camera when it has one, else the pawn's eyes; always the control rotation's direction
    // for a camera that uses it.
    void GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const override;

    bool IsPlayerController() const override { return true; }
    // A player keeps its controller when its pawn goes.
    void PawnPendingDestroy(APawn* InPawn) override;

protected:
    // Makes this controller's input component; subclasses bind their own inputs after the parent's.
    virtual void SetupInputComponent();
    // Sets up the new pawn's input: its native bindings, then its Blueprint class's input events.
    void OnPossess(APawn* InPawn) override;

private:
    TArray<TWeakObjectPtr<UInputComponent>> CurrentInputStack;
};
