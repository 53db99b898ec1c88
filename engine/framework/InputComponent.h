#pragma once

#include "ActorComponent.h"
#include "InputCoreTypes.h"

#include <functional>
#include <type_traits>

DECLARE_DELEGATE(FInputActionHandlerSignature)
DECLARE_DELEGATE_OneParam(FInputAxisHandlerSignature, float)

// A binding of a named action's event to a handler.
struct FInputActionBinding
{
    FName ActionName;
    TEnumAsByte<EInputEvent> KeyEvent = IE_Pressed;
    // Keys that raised it are hidden from the input components below this one.
    bool bConsumeInput = true;
    bool bExecuteWhenPaused = false;
    FInputActionHandlerSignature ActionDelegate;

    FInputActionBinding() = default;
    FInputActionBinding(FName InActionName, EInputEvent InKeyEvent)
        : ActionName(InActionName), KeyEvent(InKeyEvent)
    {
    }
    FName GetActionName() const { return ActionName; }
};

// A binding of a named axis to a handler, called every frame with the axis value (0 included).
struct FInputAxisBinding
{
    FName AxisName;
    // The value of the last frame's input step.
    float AxisValue = 0.f;
    bool bConsumeInput = true;
    bool bExecuteWhenPaused = false;
    FInputAxisHandlerSignature AxisDelegate;

    FInputAxisBinding() = default;
    explicit FInputAxisBinding(FName InAxisName) : AxisName(InAxisName) {}
};

// Holds the action and axis bindings of an actor or a controller, in the order they were bound. The player
// controller feeds it each frame from the key states through the input settings.
class UInputComponent : public UActorComponent
{
    DECLARE_CLASS(UInputComponent, UActorComponent)
public:
    UInputComponent() = default;

    // Components higher on the controller's stack see keys first; a blocking one hides every key from
    // those below it.
    int32 Priority = 0;
    bool bBlockInput = false;

    // Handlers bound to an object are skipped once the object is gone. The method may be a base class's.
    template <class UserClass>
    FInputActionBinding& BindAction(FName ActionName, EInputEvent KeyEvent, UserClass* Object,
                                    std::type_identity_t<void (UserClass::*)()> Func)
    {
        FInputActionBinding Binding(ActionName, KeyEvent);
        Binding.ActionDelegate.BindUObject(Object, Func);
        return AddActionBinding(std::move(Binding));
    }
    template <class UserClass>
    FInputActionBinding& BindAction(FName ActionName, EInputEvent KeyEvent, UserClass* Object,
                                    std::type_identity_t<void (UserClass::*)() const> Func)
    {
        FInputActionBinding Binding(ActionName, KeyEvent);
        Binding.ActionDelegate.BindUObject(Object, Func);
        return AddActionBinding(std::move(Binding));
    }
    // Calls the object's reflected function of that name (a Blueprint body if its class has one).
    FInputActionBinding& BindAction(FName ActionName, EInputEvent KeyEvent, UObject* Object,
                                    FName FunctionName);
    FInputActionBinding& BindAction(FName ActionName, EInputEvent KeyEvent, std::function<void()> Handler);

    template <class UserClass>
    FInputAxisBinding& BindAxis(FName AxisName, UserClass* Object,
                                std::type_identity_t<void (UserClass::*)(float)> Func)
    {
        FInputAxisBinding Binding(AxisName);
        Binding.AxisDelegate.BindUObject(Object, Func);
        return AddAxisBinding(std::move(Binding));
    }
    FInputAxisBinding& BindAxis(FName AxisName, UObject* Object, FName FunctionName);
    FInputAxisBinding& BindAxis(FName AxisName, std::function<void(float)> Handler);
    // A binding without a handler, so the axis value can be read with GetAxisValue.
    FInputAxisBinding& BindAxis(FName AxisName);

    FInputActionBinding& AddActionBinding(FInputActionBinding Binding);
    FInputAxisBinding& AddAxisBinding(FInputAxisBinding Binding);

    int32 GetNumActionBindings() const { return ActionBindings.Num(); }
    FInputActionBinding& GetActionBinding(int32 BindingIndex) { return ActionBindings[BindingIndex]; }
    const FInputActionBinding& GetActionBinding(int32 BindingIndex) const
    {
        return ActionBindings[BindingIndex];
    }
    void RemoveActionBinding(int32 BindingIndex);
    void ClearActionBindings() { ActionBindings.Empty(); }
    void ClearAxisBindings() { AxisBindings.Empty(); }
    void ClearBindingValues();
    bool HasBindings() const { return !ActionBindings.IsEmpty() || !AxisBindings.IsEmpty(); }

    // The value the axis had at the last input step (0 when not bound here).
    float GetAxisValue(FName AxisName) const;

    // Adds the input events that the Blueprint classes of Object's class chain define (parents' first): an
    // action event calls its body with Object, an axis event with Object and the value.
    void BindBlueprintInputEvents(UObject* Object);

    TArray<FInputAxisBinding> AxisBindings;

private:
    TArray<FInputActionBinding> ActionBindings;
};
