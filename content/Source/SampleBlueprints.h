#pragma once

class FEngine;

namespace SampleContentPaths
{
inline constexpr const char* Character = "/Game/Blueprints/Characters/BP_QuobelCharacter";
inline constexpr const char* GameMode = "/Game/Blueprints/BP_SampleGameMode";
inline constexpr const char* Floor = "/Game/Blueprints/Level/BP_Floor";
inline constexpr const char* Beacon = "/Game/Blueprints/Level/BP_Beacon";
} // namespace SampleContentPaths

// The sample level's Blueprint classes: the game mode, floors and a beacon that reacts to the player
// walking into it and to the player's "Interact" action.
void RegisterSampleBlueprints(FEngine& Engine);
