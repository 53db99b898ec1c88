#pragma once

class FEngine;

namespace SampleContentPaths
{
inline constexpr const char* AmbienceSound = "/Game/Sounds/S_Ambience";
inline constexpr const char* ChimeSound = "/Game/Sounds/S_Chime";
} // namespace SampleContentPaths

// The sample game's sound assets, for levels and Blueprints to refer to by path.
void RegisterSampleSounds(FEngine& Engine);
