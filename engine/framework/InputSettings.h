#pragma once

#include "InputCoreTypes.h"

// An action mapping: the key (with the modifiers that must be held) that raises a named action.
struct FInputActionKeyMapping
{
    FName ActionName;
    FKey Key;
    bool bShift = false;
    bool bCtrl = false;
    bool bAlt = false;
    bool bCmd = false;

    FInputActionKeyMapping() = default;
    FInputActionKeyMapping(FName InActionName, FKey InKey, bool bInShift = false, bool bInCtrl = false,
                           bool bInAlt = false, bool bInCmd = false)
        : ActionName(InActionName), Key(InKey), bShift(bInShift), bCtrl(bInCtrl), bAlt(bInAlt), bCmd(bInCmd)
    {
    }
    bool operator==(const FInputActionKeyMapping& Other) const
    {
        return ActionName == Other.ActionName && Key == Other.Key && bShift == Other.bShift &&
               bCtrl == Other.bCtrl && bAlt == Other.bAlt && bCmd == Other.bCmd;
    }
};
DECLARE_STRUCT(FInputActionKeyMapping)

// An axis mapping: a key that feeds a named axis, scaled (a held key gives 1, an analogue key its value).
struct FInputAxisKeyMapping
{
    FName AxisName;
    float Scale = 1.f;
    FKey Key;

    FInputAxisKeyMapping() = default;
    FInputAxisKeyMapping(FName InAxisName, FKey InKey, float InScale = 1.f)
        : AxisName(InAxisName), Scale(InScale), Key(InKey)
    {
    }
    bool operator==(const FInputAxisKeyMapping& Other) const
    {
        return AxisName == Other.AxisName && Key == Other.Key && Scale == Other.Scale;
    }
};
DECLARE_STRUCT(FInputAxisKeyMapping)

// The project's input settings: the action and axis mappings that content fills while it registers.
// Player inputs read them through a key map that is rebuilt when ForceRebuildKeymaps is called (the
// Add/Remove calls do it unless told not to), so edits to the arrays themselves take effect after it.
class UInputSettings : public UObject
{
    DECLARE_CLASS(UInputSettings, UObject)
public:
    UInputSettings() = default;

    // The settings object of the current engine instance.
    static UInputSettings* GetInputSettings();

    TArray<FInputActionKeyMapping> ActionMappings;
    TArray<FInputAxisKeyMapping> AxisMappings;

    // Adds the mapping unless an identical one is there.
    void AddActionMapping(const FInputActionKeyMapping& KeyMapping, bool bForceRebuildKeymaps = true);
    void AddAxisMapping(const FInputAxisKeyMapping& KeyMapping, bool bForceRebuildKeymaps = true);
    // Removes every identical mapping.
    void RemoveActionMapping(const FInputActionKeyMapping& KeyMapping, bool bForceRebuildKeymaps = true);
    void RemoveAxisMapping(const FInputAxisKeyMapping& KeyMapping, bool bForceRebuildKeymaps = true);
    // The mappings of that name, in their order.
    void GetActionMappingByName(FName InActionName, TArray<FInputActionKeyMapping>& OutMappings) const;
    void GetAxisMappingByName(FName InAxisName, TArray<FInputAxisKeyMapping>& OutMappings) const;
    // Distinct names, in the order of their first mapping.
    void GetActionNames(TArray<FName>& OutActionNames) const;
    void GetAxisNames(TArray<FName>& OutAxisNames) const;

    // Nothing is written: the settings live in the content.
    void SaveKeyMappings() {}
    // Makes every player input rebuild its key map from these settings before its next frame.
    void ForceRebuildKeymaps() { ++KeymapGeneration; }
    uint32 GetKeymapGeneration() const { return KeymapGeneration; }

private:
    uint32 KeymapGeneration = 1;
};
