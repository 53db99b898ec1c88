/*
 * Turns queued key and axis changes into calls of bound handlers, once per frame. InputKey and
 * SetAnalogValue only check and queue; ProcessInputStack then refreshes the key mappings, applies
 * the queue to the per-key states, walks the component stack from the top to gather calls, and
 * runs them last. The queries read those same states, so a queued press is not visible until the
 * next step. Mappings are cached by name and rebuilt when the settings' generation number changes.
 */
#include "PlayerInput.h"

#include "InputComponent.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UPlayerInput, "/Script/Engine")
void UPlayerInput::RegisterClass(TClassBuilder<UPlayerInput>& C)
{
    C.Config("Input").Flags(CLASS_Transient | CLASS_Config);
}

namespace
{
// Times are summed frame by frame; a repeat due within this margin is due now.
constexpr double RepeatTimeTolerance = 1.e-5;
// A frame never raises more repeats than this for one key (a very long frame skips ahead instead).
constexpr int32 MaxRepeatsPerFrame = 64;

const TCHAR* EventName(EInputEvent Event)
{
    switch (Event)
    {
    case IE_Pressed:
        return TEXT("IE_Pressed");
    case IE_Released:
        return TEXT("IE_Released");
    case IE_Repeat:
        return TEXT("IE_Repeat");
    case IE_DoubleClick:
        return TEXT("IE_DoubleClick");
    case IE_Axis:
        return TEXT("IE_Axis");
    default:
        return TEXT("an unknown event");
    }
}
} // namespace

bool UPlayerInput::InputKey(const FKey& Key, EInputEvent Event, float AmountDepressed)
{
    if (!Key.IsValid())
    {
        UE_LOG(LogEngine, Warning, TEXT("Input: \"%s\" is not a known key; the event is ignored"),
               *Key.ToString());
        return false;
    }
    // Axis values have to come through SetAnalogValue, which marks the event as analogue so that
    // it sets a value instead of pressing the key.
    if (Event != IE_Pressed && Event != IE_Released && Event != IE_Repeat && Event != IE_DoubleClick)
    {
        UE_LOG(LogEngine, Warning, TEXT("Input: %s is not a key event (key %s); ignored"), EventName(Event),
               *Key.ToString());
        return false;
    }
    // A NaN or infinity would stay in the key's value and spread through the axis sums to the
    // handlers.
    if (!FMath::IsFinite(AmountDepressed))
    {
        UE_LOG(LogEngine, Warning, TEXT("Input: key %s pressed by an amount that is not a number; ignored"),
               *Key.ToString());
        return false;
    }
    // True means queued, not that something will happen: a press of a key that is already down is
    // dropped when the queue is applied.
    PendingEvents.Add({Key, Event, AmountDepressed, false});
    return true;
}

bool UPlayerInput::SetAnalogValue(const FKey& Key, float Value)
{
    if (!Key.IsValid())
    {
        UE_LOG(LogEngine, Warning, TEXT("Input: \"%s\" is not a known key; the value is ignored"),
               *Key.ToString());
        return false;
    }
    // An analogue value never sets bDown, so a button set this way would have a value but no press
    // or release events.
    if (!Key.IsAxis1D())
    {
        UE_LOG(LogEngine, Warning, TEXT("Input: %s is not an analogue key; press and release it instead"),
               *Key.ToString());
        return false;
    }
    if (!FMath::IsFinite(Value))
    {
        UE_LOG(LogEngine, Warning, TEXT("Input: the value of %s is not a number; ignored"), *Key.ToString());
        return false;
    }
    PendingEvents.Add({Key, IE_Axis, Value, true});
    return true;
}

bool UPlayerInput::IsPressed(const FKey& Key) const
{
    // A key that has had no event yet has no state and reads as up.
    const FKeyState* State = FindKeyState(Key);
    return State && State->bDown;
}

bool UPlayerInput::WasJustPressed(const FKey& Key) const
{
    const FKeyState* State = FindKeyState(Key);
    // Here E.Key is the event type, not the key. Events holds the last step's events only, so a
    // key tapped within one frame counts as just pressed and just released while IsPressed is
    // false.
    return State && State->Events.ContainsByPredicate([](const auto& E) { return E.Key == IE_Pressed; });
}

bool UPlayerInput::WasJustReleased(const FKey& Key) const
{
    const FKeyState* State = FindKeyState(Key);
    return State && State->Events.ContainsByPredicate([](const auto& E) { return E.Key == IE_Released; });
}

float UPlayerInput::GetKeyValue(const FKey& Key) const
{
    const FKeyState* State = FindKeyState(Key);
    return State ? State->Value : 0.f;
}

float UPlayerInput::GetTimeDown(const FKey& Key) const
{
    const FKeyState* State = FindKeyState(Key);
    // Still 0 in the step that applies the press; the time starts to grow in the next one.
    return State && State->bDown ? static_cast<float>(State->TimeDown) : 0.f;
}

void UPlayerInput::FlushPressedKeys()
{
    // Going through the queue lets release handlers run as for a real release. A value set by
    // SetAnalogValue alone is kept, as it does not mark the key as down.
    for (const auto& Pair : KeyStates)
        if (Pair.Value.bDown)
            PendingEvents.Add({Pair.Key, IE_Released, 0.f, false});
}

const TArray<FInputActionKeyMapping>& UPlayerInput::GetKeysForAction(FName ActionName)
{
    static const TArray<FInputActionKeyMapping> None;
    ConditionalBuildKeyMappings();
    const TArray<FInputActionKeyMapping>* Found = ActionKeyMap.Find(ActionName);
    // The reference points into the cached map, which a rebuild empties, so callers should not
    // hold on to it. Unmapped names share one static empty array.
    return Found ? *Found : None;
}

const TArray<FInputAxisKeyMapping>& UPlayerInput::GetKeysForAxis(FName AxisName)
{
    static const TArray<FInputAxisKeyMapping> None;
    ConditionalBuildKeyMappings();
    const TArray<FInputAxisKeyMapping>* Found = AxisKeyMap.Find(AxisName);
    return Found ? *Found : None;
}

void UPlayerInput::ConditionalBuildKeyMappings()
{
    const UInputSettings* Settings = UInputSettings::GetInputSettings();
    // This runs every frame, so the usual case is a single number comparison. Without settings the
    // mappings built earlier stay in use.
    if (!Settings || Settings->GetKeymapGeneration() == KeymapGeneration)
        return;
    KeymapGeneration = Settings->GetKeymapGeneration();
    ActionKeyMap.Empty();
    AxisKeyMap.Empty();
    for (const FInputActionKeyMapping& Mapping : Settings->ActionMappings)
    {
        if (!Mapping.Key.IsValid())
        {
            UE_LOG(LogEngine, Warning,
                   TEXT("Input settings: action %s is mapped to \"%s\", which is not a key"),
                   *Mapping.ActionName.ToString(), *Mapping.Key.ToString());
            // A bad mapping is skipped alone and the rest still load. The warning comes once per
            // rebuild, not every frame.
            continue;
        }
        ActionKeyMap.FindOrAdd(Mapping.ActionName).Add(Mapping);
    }
    for (const FInputAxisKeyMapping& Mapping : Settings->AxisMappings)
    {
        if (!Mapping.Key.IsValid())
        {
            UE_LOG(LogEngine, Warning,
                   TEXT("Input settings: axis %s is mapped to \"%s\", which is not a key"),
                   *Mapping.AxisName.ToString(), *Mapping.Key.ToString());
            continue;
        }
        AxisKeyMap.FindOrAdd(Mapping.AxisName).Add(Mapping);
    }
}

void UPlayerInput::ApplyPendingEvents(float DeltaTime, float RepeatDelay, float RepeatInterval)
{
    // Events and consumption last for one step; whether a key is down, its value and its hold time
    // carry over.
    for (auto& Pair : KeyStates)
    {
        Pair.Value.Events.Reset();
        Pair.Value.bConsumed = false;
    }

    TArray<FKey> PressedThisFrame;
    // The queue is emptied before handlers run, so input they queue waits for the next frame.
    const TArray<FPendingEvent> Events = std::move(PendingEvents);
    PendingEvents.Reset();
    for (const FPendingEvent& Event : Events)
    {
        FKeyState& State = KeyStates.FindOrAdd(Event.Key);
        if (Event.bAnalog)
        {
            // The last value in a frame wins: 3 followed by 5 leaves 5, not 8.
            State.Value = Event.Amount;
            continue;
        }
        switch (Event.Event)
        {
        case IE_Pressed:
            // A second press of a held key must not restart its hold time or its repeat delay.
            if (State.bDown)
                break;
            State.bDown = true;
            State.Value = Event.Amount;
            State.TimeDown = 0.0;
            State.NextRepeatTime = RepeatDelay;
            // The counter is shared by all keys, which lets ProcessInputStack put the events of
            // different keys in order.
            State.Events.Add({IE_Pressed, EventSequence++});
            // Keeps this frame's DeltaTime out of the hold time of a key that went down during the
            // frame.
            PressedThisFrame.AddUnique(Event.Key);
            break;
        case IE_Released:
            // A release without a press is dropped, so release handlers do not run for a key that
            // was already up.
            if (!State.bDown)
                break;
            State.bDown = false;
            State.Value = 0.f;
            State.TimeDown = 0.0;
            State.Events.Add({IE_Released, EventSequence++});
            break;
        default:
            // Repeats and double clicks sent from outside are passed on for a held key, but leave
            // its value and repeat schedule alone.
            if (State.bDown)
                State.Events.Add({Event.Event, EventSequence++});
            break;
        }
    }

    // Keys held since an earlier frame repeat after the delay, then at the interval.
    const double Interval = FMath::Max(RepeatInterval, 1.e-3f);
    for (auto& Pair : KeyStates)
    {
        FKeyState& State = Pair.Value;
        if (!State.bDown || PressedThisFrame.Contains(Pair.Key))
            continue;
        State.TimeDown += DeltaTime;
        int32 Repeats = 0;
        // Catches up on each repeat that has come due. With a delay of 0.5, an interval of 0.1 and
        // frames of 0.25 seconds, the second frame after the press gives one repeat and the third
        // gives two, for 0.6 and 0.7. The interval's lower bound of a millisecond keeps the loop
        // advancing even when 0 is passed in.
        while (State.TimeDown + RepeatTimeTolerance >= State.NextRepeatTime)
        {
            if (++Repeats > MaxRepeatsPerFrame)
            {
                // The repeats beyond the cap are dropped and the schedule restarts one interval
                // from now, so the backlog does not spill into later frames.
                State.NextRepeatTime = State.TimeDown + Interval;
                break;
            }
            State.Events.Add({IE_Repeat, EventSequence++});
            State.NextRepeatTime += Interval;
        }
    }
}

bool UPlayerInput::AreModifiersHeld(const FInputActionKeyMapping& Mapping) const
{
    // Either side's key will do. Modifiers the mapping does not ask for are ignored, so a plain
    // mapping also matches while Ctrl is held. The state tested is that after the whole queue: a
    // modifier released in the same frame no longer counts.
    if (Mapping.bShift && !IsPressed(EKeys::LeftShift) && !IsPressed(EKeys::RightShift))
        return false;
    if (Mapping.bCtrl && !IsPressed(EKeys::LeftControl) && !IsPressed(EKeys::RightControl))
        return false;
    if (Mapping.bAlt && !IsPressed(EKeys::LeftAlt) && !IsPressed(EKeys::RightAlt))
        return false;
    if (Mapping.bCmd && !IsPressed(EKeys::LeftCommand) && !IsPressed(EKeys::RightCommand))
        return false;
    return true;
}

void UPlayerInput::ProcessInputStack(const TArray<UInputComponent*>& InputStack, float DeltaTime,
                                     float RepeatDelay, float RepeatInterval)
{
    ConditionalBuildKeyMappings();
    ApplyPendingEvents(DeltaTime, RepeatDelay, RepeatInterval);

    // Gather every call first: handlers may change the stack, the bindings or the pawn.
    struct FActionCall
    {
        int32 Sequence;
        // Held by value, so the call survives if an earlier handler removes the binding or its
        // component.
        FInputActionHandlerSignature Delegate;
    };
    struct FAxisCall
    {
        float Value;
        FInputAxisHandlerSignature Delegate;
    };
    TArray<FActionCall> ActionCalls;
    TArray<FAxisCall> AxisCalls;
    TArray<FKey> KeysToConsume;
    // The top of the stack is the end of the array; going down from there lets higher components
    // consume keys first.
    for (int32 StackIndex = InputStack.Num() - 1; StackIndex >= 0; --StackIndex)
    {
        UInputComponent* Component = InputStack[StackIndex];
        if (!IsValid(Component))
            continue;
        // Keys are marked only once the whole component is done, so two of its bindings on one key
        // both get it. Consumption affects just the components below.
        KeysToConsume.Reset();
        for (int32 BindingIndex = 0; BindingIndex < Component->GetNumActionBindings(); ++BindingIndex)
        {
            const FInputActionBinding& Binding = Component->GetActionBinding(BindingIndex);
            const TArray<FInputActionKeyMapping>* Mappings = ActionKeyMap.Find(Binding.ActionName);
            if (!Mappings)
                continue;
            for (const FInputActionKeyMapping& Mapping : *Mappings)
            {
                const FKeyState* State = FindKeyState(Mapping.Key);
                if (!State || State->bConsumed || State->Events.IsEmpty() || !AreModifiersHeld(Mapping))
                    continue;
                bool bMatched = false;
                // One call per matching event: press, release, press within a frame calls a
                // pressed binding twice, each with its own sequence number.
                for (const auto& Event : State->Events)
                    if (Event.Key == Binding.KeyEvent.GetValue())
                    {
                        ActionCalls.Add({Event.Value, Binding.ActionDelegate});
                        bMatched = true;
                    }
                // An action consumes a key only when it fired. The mark then covers the whole key
                // for this frame, including its other events and its axis value.
                if (bMatched && Binding.bConsumeInput)
                    KeysToConsume.AddUnique(Mapping.Key);
            }
        }
        for (FInputAxisBinding& Binding : Component->AxisBindings)
        {
            float Value = 0.f;
            if (const TArray<FInputAxisKeyMapping>* Mappings = AxisKeyMap.Find(Binding.AxisName))
                for (const FInputAxisKeyMapping& Mapping : *Mappings)
                {
                    const FKeyState* State = FindKeyState(Mapping.Key);
                    if (State && State->bConsumed)
                        continue;
                    // Keys add up: two held keys of value 1 with scales 1 and -1 cancel to 0.
                    if (State)
                        Value += State->Value * Mapping.Scale;
                    // Unlike an action, an axis consumes its keys even when they are idle, so
                    // components below never see them while this binding is there.
                    if (Binding.bConsumeInput)
                        KeysToConsume.AddUnique(Mapping.Key);
                }
            Binding.AxisValue = Value;
            // Queued even when the value is 0, so axis handlers run every frame and learn that a
            // key was let go. A component whose keys were consumed above gets 0 as well.
            AxisCalls.Add({Value, Binding.AxisDelegate});
        }
        for (const FKey& Key : KeysToConsume)
            if (FKeyState* State = KeyStates.Find(Key))
                State->bConsumed = true;
        // Tested after the component's own bindings, which still work. Those below get no calls at
        // all, not even axis calls with 0.
        if (Component->bBlockInput)
            break;
    }

    // In the order the key events happened; bindings of one event in their stack and binding order.
    ActionCalls.StableSort([](const FActionCall& A, const FActionCall& B)
                           { return A.Sequence < B.Sequence; });
    for (const FActionCall& Call : ActionCalls)
        Call.Delegate.ExecuteIfBound();
    // Axis handlers run after all the action handlers, so a change made by a press already counts
    // for this frame's axis calls.
    for (const FAxisCall& Call : AxisCalls)
        Call.Delegate.ExecuteIfBound(Call.Value);
}
