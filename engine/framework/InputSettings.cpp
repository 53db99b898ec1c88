/*
 * Registers the input settings class and its two mapping structs for reflection, and maintains the
 * project's lists of action and axis mappings. The Add and Remove calls edit the arrays and then,
 * unless told not to, bump the keymap generation, which marks key maps built earlier as out of
 * date. The getters scan the arrays in order and fill a caller's array afresh.
 */
#include "InputSettings.h"

#include "Reflection.h"

IMPLEMENT_STRUCT(FInputActionKeyMapping, "/Script/Engine")
{
    S.Property(MEMBER(ActionName), CPF_EditAnywhere);
    S.Property(MEMBER(Key), CPF_EditAnywhere);
    S.Property(MEMBER(bShift), CPF_EditAnywhere);
    S.Property(MEMBER(bCtrl), CPF_EditAnywhere);
    S.Property(MEMBER(bAlt), CPF_EditAnywhere);
    S.Property(MEMBER(bCmd), CPF_EditAnywhere);
}

IMPLEMENT_STRUCT(FInputAxisKeyMapping, "/Script/Engine")
{
    S.Property(MEMBER(AxisName), CPF_EditAnywhere);
    S.Property(MEMBER(Scale), CPF_EditAnywhere);
    S.Property(MEMBER(Key), CPF_EditAnywhere);
}

IMPLEMENT_CLASS(UInputSettings, "/Script/Engine")
void UInputSettings::RegisterClass(TClassBuilder<UInputSettings>& C)
{
    C.Config("Input").Flags(CLASS_Config | CLASS_DefaultConfig);
    C.Property(MEMBER(ActionMappings), CPF_EditAnywhere | CPF_Config);
    C.Property(MEMBER(AxisMappings), CPF_EditAnywhere | CPF_Config);
}

UInputSettings* UInputSettings::GetInputSettings()
{
    return FEngine::Get().GetSettings<UInputSettings>();
}

void UInputSettings::AddActionMapping(const FInputActionKeyMapping& KeyMapping, bool bForceRebuildKeymaps)
{
    // Identity covers all the fields, so Jump on SpaceBar with and without bShift are two
    // mappings. The rebuild below happens even when nothing was added; for a batch, pass false and
    // call ForceRebuildKeymaps once at the end.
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
    ActionMappings.Remove(KeyMapping);
    if (bForceRebuildKeymaps)
        ForceRebuildKeymaps();
}

void UInputSettings::RemoveAxisMapping(const FInputAxisKeyMapping& KeyMapping, bool bForceRebuildKeymaps)
{
    // Scale must match too: asking to remove a mapping with the default scale 1 leaves one stored
    // with -1 in place.
    AxisMappings.Remove(KeyMapping);
    if (bForceRebuildKeymaps)
        ForceRebuildKeymaps();
}

void UInputSettings::GetActionMappingByName(FName InActionName,
                                            TArray<FInputActionKeyMapping>& OutMappings) const
{
    // OutMappings must not be the settings' own array, or this would empty it before the loop
    // reads it.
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
    OutActionNames.Reset();
    // Mappings for Jump, Fire, Jump give Jump, Fire.
    for (const FInputActionKeyMapping& Mapping : ActionMappings)
        OutActionNames.AddUnique(Mapping.ActionName);
}

void UInputSettings::GetAxisNames(TArray<FName>& OutAxisNames) const
{
    OutAxisNames.Reset();
    for (const FInputAxisKeyMapping& Mapping : AxisMappings)
        OutAxisNames.AddUnique(Mapping.AxisName);
}
