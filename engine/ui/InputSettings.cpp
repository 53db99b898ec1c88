/*
 * Holds the action and axis key mappings as config-backed settings and lets callers edit and query
 * them. The two kinds are handled alike but kept in separate arrays, so an action and an axis may
 * share a name. Edits change the arrays first and then rebuild the keymaps if the caller asks.
 * Queries read the arrays directly, so they see an edit even before a rebuild.
 */
#include "InputSettings.h"

#include "Reflection.h"

IMPLEMENT_STRUCT(FInputActionKeyMapping, "/Script/Engine")
{
    S.Property("ActionName", &FInputActionKeyMapping::ActionName, CPF_EditAnywhere);
    S.Property("Key", &FInputActionKeyMapping::Key, CPF_EditAnywhere);
    S.Property("bShift", &FInputActionKeyMapping::bShift, CPF_EditAnywhere);
    S.Property("bCtrl", &FInputActionKeyMapping::bCtrl, CPF_EditAnywhere);
    S.Property("bAlt", &FInputActionKeyMapping::bAlt, CPF_EditAnywhere);
    S.Property("bCmd", &FInputActionKeyMapping::bCmd, CPF_EditAnywhere);
}

IMPLEMENT_STRUCT(FInputAxisKeyMapping, "/Script/Engine")
{
    S.Property("AxisName", &FInputAxisKeyMapping::AxisName, CPF_EditAnywhere);
    S.Property("Scale", &FInputAxisKeyMapping::Scale, CPF_EditAnywhere);
    S.Property("Key", &FInputAxisKeyMapping::Key, CPF_EditAnywhere);
}

IMPLEMENT_CLASS(UInputSettings, "/Script/Engine")
void UInputSettings::RegisterClass(TClassBuilder<UInputSettings>& C)
{
    // The class names the Input config, and CPF_Config on both arrays below marks them as the
    // values kept there.
    C.Config("Input").Flags(CLASS_Config | CLASS_DefaultConfig);
    C.Property("ActionMappings", &UInputSettings::ActionMappings, CPF_EditAnywhere | CPF_Config);
    C.Property("AxisMappings", &UInputSettings::AxisMappings, CPF_EditAnywhere | CPF_Config);
}

UInputSettings* UInputSettings::GetInputSettings()
{
    // The engine supplies the settings object, so callers of this function work on what it holds
    // rather than creating their own.
    return FEngine::Get().GetSettings<UInputSettings>();
}

void UInputSettings::AddActionMapping(const FInputActionKeyMapping& KeyMapping, bool bForceRebuildKeymaps)
{
    // A mapping equal to one already listed is not added again, but a requested rebuild still
    // runs. When adding several mappings, pass false for all but the last to rebuild once.
    ActionMappings.AddUnique(KeyMapping);
    if (bForceRebuildKeymaps)
        ForceRebuildKeymaps();
}

void UInputSettings::AddAxisMapping(const FInputAxisKeyMapping& KeyMapping, bool bForceRebuildKeymaps)
{
    AxisMappings.AddUnique(KeyMapping);
    if (bForceRebuildKeymaps)
        ForceRebuildKeymaps();
}

void UInputSettings::RemoveActionMapping(const FInputActionKeyMapping& KeyMapping, bool bForceRebuildKeymaps)
{
    // The whole mapping is compared, not just its name, so the caller must pass one equal to the
    // stored entry.
    ActionMappings.Remove(KeyMapping);
    if (bForceRebuildKeymaps)
        ForceRebuildKeymaps();
}

void UInputSettings::RemoveAxisMapping(const FInputAxisKeyMapping& KeyMapping, bool bForceRebuildKeymaps)
{
    AxisMappings.Remove(KeyMapping);
    if (bForceRebuildKeymaps)
        ForceRebuildKeymaps();
}

void UInputSettings::GetActionMappingByName(FName InActionName,
                                            TArray<FInputActionKeyMapping>& OutMappings) const
{
    // Earlier contents of the output are dropped, so an unknown name yields an empty array.
    OutMappings.Reset();
    for (const FInputActionKeyMapping& Mapping : ActionMappings)
        if (Mapping.ActionName == InActionName)
            OutMappings.Add(Mapping);
}

void UInputSettings::GetAxisMappingByName(FName InAxisName, TArray<FInputAxisKeyMapping>& OutMappings) const
{
    OutMappings.Reset();
    for (const FInputAxisKeyMapping& Mapping : AxisMappings)
        if (Mapping.AxisName == InAxisName)
            OutMappings.Add(Mapping);
}

void UInputSettings::GetActionNames(TArray<FName>& OutActionNames) const
{
    // An action bound to two keys has two mappings but gives one name, placed where it first
    // appears.
    OutActionNames.Reset();
    for (const FInputActionKeyMapping& Mapping : ActionMappings)
        OutActionNames.AddUnique(Mapping.ActionName);
}

void UInputSettings::GetAxisNames(TArray<FName>& OutAxisNames) const
{
    OutAxisNames.Reset();
    for (const FInputAxisKeyMapping& Mapping : AxisMappings)
        OutAxisNames.AddUnique(Mapping.AxisName);
}
