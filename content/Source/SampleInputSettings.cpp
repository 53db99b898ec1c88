/*
 * Fills the shared input settings from two small tables, one of pressed actions and one of scaled
 * axes. The names are the link to the Blueprints, whose InputAction and InputAxis calls must use
 * the same strings.
 */
#include "SampleInputSettings.h"

#include "InputSettings.h"

void RegisterSampleInputSettings()
{
    UInputSettings* Settings = UInputSettings::GetInputSettings();
    const struct
    {
        const char* Action;
        const char* Key;
    } Actions[] = {{"Jump", "SpaceBar"}, {"Interact", "E"}, {"CheatKillPlayer", "K"}};
    for (const auto& Action : Actions)
        Settings->AddActionMapping(FInputActionKeyMapping(FName(Action.Action), FKey(Action.Key)));
    Settings->AddActionMapping(FInputActionKeyMapping(FName("OptionsMenu"), FKey("O")));

    const struct
    {
        const char* Axis;
        const char* Key;
        // The sign gives the direction: W sends 1 and S sends -1 to MoveForward, so one handler
        // moves both ways.
        float Scale;
    } Axes[] = {{"MoveForward", "W", 1.f},   {"MoveForward", "S", -1.f}, {"MoveRight", "D", 1.f},
                {"MoveRight", "A", -1.f},    {"Turn", "MouseX", 1.f},    {"LookUp", "MouseY", -1.f},
                {"TurnRate", "Right", 1.f},  {"TurnRate", "Left", -1.f}, {"LookUpRate", "Up", 1.f},
                {"LookUpRate", "Down", -1.f}};
    for (const auto& Axis : Axes)
        Settings->AddAxisMapping(FInputAxisKeyMapping(FName(Axis.Axis), FKey(Axis.Key), Axis.Scale));
}
