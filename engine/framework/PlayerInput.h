#pragma once

#include "InputSettings.h"

class UInputComponent;

// A local player's key states and the mapping from keys to the named actions and axes of the input
// settings. Key changes are recorded as they come and take effect at the next input step, which turns
// them into calls of the bindings of an input stack.
class UPlayerInput : public UObject
{
    DECLARE_CLASS(UPlayerInput, UObject)
public:
    UPlayerInput() = default;

    // Records a key event for the next input step: IE_Pressed (of a key that is up), IE_Released (of a
    // key that is down), IE_Repeat and IE_DoubleClick (of a key that is down). Returns false, with a
    // log line, for a key that is not in the key table or an event that is not a key event.
    bool InputKey(const FKey& Key, EInputEvent Event, float AmountDepressed = 1.f);
    // Sets the value of an analogue key (a mouse or stick axis) from the next input step on; it holds
    // until set again.
    bool SetAnalogValue(const FKey& Key, float Value);

    // The state after the last input step.
    bool IsPressed(const FKey& Key) const;
    bool WasJustPressed(const FKey& Key) const;
    bool WasJustReleased(const FKey& Key) const;
    // 1 (or the amount it was pressed with) for a held key, the value of an analogue key, else 0.
    float GetKeyValue(const FKey& Key) const;
    // How long the key has been held, as of the last input step.
    float GetTimeDown(const FKey& Key) const;

    // The input step. Key events of this frame: the recorded ones, then IE_Repeat for each key held since
    // an earlier frame once it has been held RepeatDelay, then every RepeatInterval. Action bindings get
    // one call per matching key event (two keys of one action pressed together give two calls); axis
    // bindings get the sum of scale times key value over their mappings, every frame. Components are
    // processed from the top of the stack (its last element) down; a binding that consumes input hides
    // its keys from the components below. Action calls run first, in the order of the key events, then
    // axis calls; within one event, in the order the bindings were made.
    void ProcessInputStack(const TArray<UInputComponent*>& InputStack, float DeltaTime, float RepeatDelay,
                           float RepeatInterval);

    // Releases every held key at the next input step.
    void FlushPressedKeys();
    // Reads the input settings again at the next input step.
    void ForceRebuildingKeyMaps() { KeymapGeneration = 0; }

    // The mappings of a name as the player input sees them (after the last rebuild).
    const TArray<FInputActionKeyMapping>& GetKeysForAction(FName ActionName);
    const TArray<FInputAxisKeyMapping>& GetKeysForAxis(FName AxisName);

private:
    struct FKeyState
    {
        bool bDown = false;
        float Value = 0.f;
        double TimeDown = 0.0;
        double NextRepeatTime = 0.0;
        // This frame's events in order, each with its place in the frame's sequence.
        TArray<TPair<EInputEvent, int32>> Events;
        bool bConsumed = false;
    };
    struct FPendingEvent
    {
        FKey Key;
        EInputEvent Event = IE_Pressed;
        float Amount = 0.f;
        bool bAnalog = false;
    };

    void ConditionalBuildKeyMappings();
    void ApplyPendingEvents(float DeltaTime, float RepeatDelay, float RepeatInterval);
    bool AreModifiersHeld(const FInputActionKeyMapping& Mapping) const;
    const FKeyState* FindKeyState(const FKey& Key) const { return KeyStates.Find(Key); }

    TMap<FKey, FKeyState> KeyStates;
    TArray<FPendingEvent> PendingEvents;
    TMap<FName, TArray<FInputActionKeyMapping>> ActionKeyMap;
    TMap<FName, TArray<FInputAxisKeyMapping>> AxisKeyMap;
    uint32 KeymapGeneration = 0;
    int32 EventSequence = 0;
};
