#pragma once

class FEngine;

// The level's sound manager, its switch sound zones and the rock-fall scene with its rocks.
void RegisterSoundBlueprints(FEngine& Engine);
