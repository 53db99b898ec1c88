/*
 * Stores input bindings and offers several ways to make them: from a reflected function name, a
 * callable, or the events of Blueprint classes. Each way builds a binding, attaches a handler if
 * it has one, and appends it through AddActionBinding or AddAxisBinding. Handlers are not run
 * here.
 */
#include "InputComponent.h"

#include "BlueprintGeneratedClass.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UInputComponent, "/Script/Engine")
void UInputComponent::RegisterClass(TClassBuilder<UInputComponent>& C)
{
    C.Flags(CLASS_Transient);
    C.Property(MEMBER(Priority));
    C.Property(MEMBER(bBlockInput), CPF_EditAnywhere | CPF_BlueprintReadWrite);
}

FInputActionBinding& UInputComponent::BindAction(FName ActionName, EInputEvent KeyEvent, UObject* Object,
                                                 FName FunctionName)
{
    FInputActionBinding Binding(ActionName, KeyEvent);
    // A null object still adds the binding, with its delegate unbound, so it counts in
    // GetNumActionBindings.
    if (Object)
        Binding.ActionDelegate.BindUFunction(Object, FunctionName);
    return AddActionBinding(std::move(Binding));
}

FInputActionBinding& UInputComponent::BindAction(FName ActionName, EInputEvent KeyEvent,
                                                 std::function<void()> Handler)
{
    FInputActionBinding Binding(ActionName, KeyEvent);
    // Calling an empty std::function throws, so an empty handler leaves the delegate unbound.
    if (Handler)
        Binding.ActionDelegate.BindLambda(std::move(Handler));
    return AddActionBinding(std::move(Binding));
}

FInputAxisBinding& UInputComponent::BindAxis(FName AxisName, UObject* Object, FName FunctionName)
{
    FInputAxisBinding Binding(AxisName);
    if (Object)
        Binding.AxisDelegate.BindUFunction(Object, FunctionName);
    return AddAxisBinding(std::move(Binding));
}

FInputAxisBinding& UInputComponent::BindAxis(FName AxisName, std::function<void(float)> Handler)
{
    FInputAxisBinding Binding(AxisName);
    if (Handler)
        Binding.AxisDelegate.BindLambda(std::move(Handler));
    return AddAxisBinding(std::move(Binding));
}

FInputAxisBinding& UInputComponent::BindAxis(FName AxisName)
{
    return AddAxisBinding(FInputAxisBinding(AxisName));
}

FInputActionBinding& UInputComponent::AddActionBinding(FInputActionBinding Binding)
{
    // The reference points into the array, so use it at once, for example to change bConsumeInput;
    // a later add or removal can move the elements.
    return ActionBindings[ActionBindings.Add(std::move(Binding))];
}

FInputAxisBinding& UInputComponent::AddAxisBinding(FInputAxisBinding Binding)
{
    return AxisBindings[AxisBindings.Add(std::move(Binding))];
}

void UInputComponent::RemoveActionBinding(int32 BindingIndex)
{
    // An index out of range is ignored. Later bindings move down by one, so after removing index 1
    // of three the old index 2 becomes 1; remove several from the highest index down.
    if (ActionBindings.IsValidIndex(BindingIndex))
        ActionBindings.RemoveAt(BindingIndex);
}

void UInputComponent::ClearBindingValues()
{
    for (FInputAxisBinding& Binding : AxisBindings)
        Binding.AxisValue = 0.f;
}

float UInputComponent::GetAxisValue(FName AxisName) const
{
    // When an axis is bound more than once, the first binding answers.
    for (const FInputAxisBinding& Binding : AxisBindings)
        if (Binding.AxisName == AxisName)
            return Binding.AxisValue;
    return 0.f;
}

// Existing bindings are not checked, so a second call with the same object adds its events again
// and each would run twice.
void UInputComponent::BindBlueprintInputEvents(UObject* Object)
{
    if (!Object)
        return;
    TArray<const UBlueprintGeneratedClass*> Chain;
    // The walk goes from the object's class up to its parents, and inserting at the front reverses
    // it. For a Blueprint C derived from Blueprint B, C is inserted first and B then goes before
    // it, giving B, C. Native classes are skipped, and the flag is what justifies the unchecked
    // cast.
    for (UClass* Class = Object->GetClass(); Class; Class = Class->GetSuperClass())
        if (Class->HasAnyClassFlags(CLASS_CompiledFromBlueprint))
            Chain.Insert(static_cast<const UBlueprintGeneratedClass*>(Class), 0);
    for (const UBlueprintGeneratedClass* Class : Chain)
    {
        for (const UBlueprintGeneratedClass::FInputActionBinding& Event : Class->InputActions)
        {
            FInputActionBinding Binding(Event.ActionName, static_cast<EInputEvent>(Event.KeyEvent));
            // The lambda holds a plain pointer, so the weak binding is what keeps the body from
            // running on a destroyed object. The body is copied into the lambda because Event is
            // only a reference into the class's list.
            Binding.ActionDelegate.BindWeakLambda(Object, [Object, Body = Event.Body]() { Body(Object); });
            AddActionBinding(std::move(Binding));
        }
        for (const UBlueprintGeneratedClass::FInputAxisBinding& Event : Class->InputAxes)
        {
            FInputAxisBinding Binding(Event.AxisName);
            Binding.AxisDelegate.BindWeakLambda(Object, [Object, Body = Event.Body](float Value)
                                                { Body(Object, Value); });
            AddAxisBinding(std::move(Binding));
        }
    }
}
