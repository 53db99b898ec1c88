#pragma once

#include "Class.h"

#include <functional>

// A class made at run time by content from a native parent: property defaults of the object and of its
// sub-objects, added components, script functions, input bindings and content-only interfaces.
class UBlueprintGeneratedClass : public UClass
{
    DECLARE_CLASS(UBlueprintGeneratedClass, UClass)
public:
    using FApply = std::function<bool(UObject* Object, FString& OutError)>;

    struct FComponentTemplate
    {
        FName Name;
        UClass* Class = nullptr;
        FName AttachParent;
        TArray<FApply> Values; // applied to the new component
    };
    struct FInputActionBinding
    {
        FName ActionName;
        uint8 KeyEvent = 0; // EInputEvent
        std::function<void(UObject* Self)> Body;
    };
    struct FInputAxisBinding
    {
        FName AxisName;
        std::function<void(UObject* Self, float Value)> Body;
    };

    UBlueprintGeneratedClass() = default;

    // "/Game/Blueprints/Characters/BP_QuobelCharacter"
    const FString& GetContentPath() const { return ContentPath; }

    // Applies this class's content, parents' first, to a newly constructed object.
    bool ApplyContent(UObject* Object, FString& OutError) const;

    FString ContentPath;
    TArray<FComponentTemplate> Components;
    TArray<FApply> Defaults;
    TArray<FInputActionBinding> InputActions;
    TArray<FInputAxisBinding> InputAxes;
};
