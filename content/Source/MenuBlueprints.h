#pragma once

class FBlueprintBuilder;
class FEngine;

namespace MenuContentPaths
{
inline constexpr const char* Options = "/Game/UI/WBP_Options";
inline constexpr const char* EndGame = "/Game/UI/WBP_EndGame";
inline constexpr const char* HookPoint = "/Game/UI/WBP_HookPoint";
} // namespace MenuContentPaths

// The menu widget Blueprints. The options menu, once in the viewport, reads the keyboard profile and the
// menu volume, loads the key mapping (built from the project's action mappings the first time), moves
// "Interact" to the left shift key, writes the mapping back and saves the music and effects volumes.
void RegisterMenuBlueprints(FEngine& Engine);

// Gives a player Blueprint the "OptionsMenu" action, which opens the options menu.
void AddOptionsMenuInput(FBlueprintBuilder Player);
