#pragma once

#include "CoreUObject.h"
#include "Object.h"
#include "Reflection.h"

class FProperty;
class UAttributeSet;

// Names one float attribute of an attribute set by its property.
struct FGameplayAttribute
{
    FGameplayAttribute() = default;
    explicit FGameplayAttribute(FProperty* InProperty) : Attribute(InProperty) {}

    bool IsValid() const { return Attribute != nullptr; }
    FProperty* GetUProperty() const { return Attribute; }
    FString GetName() const;
    bool operator==(const FGameplayAttribute& Other) const { return Attribute == Other.Attribute; }

private:
    FProperty* Attribute = nullptr;
};

// How an effect changes an attribute.
enum class EGameplayModOp : uint8
{
    Additive = 0,
    Multiplicitive,
    Division,
    Override,
};

// One change an effect applies to one attribute.
struct FGameplayModifierEvaluatedData
{
    FGameplayAttribute Attribute;
    EGameplayModOp ModifierOp = EGameplayModOp::Additive;
    float Magnitude = 0.f;
    bool IsValid = false;
};

// What a set hears after an effect has changed one of its attributes.
struct FGameplayEffectModCallbackData
{
    FGameplayModifierEvaluatedData EvaluatedData;
    UAttributeSet* Target = nullptr;
};

// A set of float attributes that gameplay effects change; subclasses hear every change through the
// hooks below. The base hooks do nothing.
class UAttributeSet : public UObject
{
    DECLARE_CLASS(UAttributeSet, UObject)
public:
    UAttributeSet() = default;

    // Before the current value changes: NewValue may be clamped here.
    virtual void PreAttributeChange(const FGameplayAttribute& Attribute, float& NewValue)
    {
        (void)Attribute;
        (void)NewValue;
    }
    // Before the base value changes.
    virtual void PreAttributeBaseChange(const FGameplayAttribute& Attribute, float& NewValue) const
    {
        (void)Attribute;
        (void)NewValue;
    }
    // After an effect has executed on this set.
    virtual void PostGameplayEffectExecute(const FGameplayEffectModCallbackData& Data) { (void)Data; }

    // Applies one modifier to a float attribute of this set: base-value hook, the change, current-value
    // hook, then the post-execute hook. False when the attribute is not a float property of this set.
    bool ApplyModifier(const FGameplayModifierEvaluatedData& Modifier);
};
