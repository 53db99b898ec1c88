#pragma once

class FEngine;

// The survival level's pieces: the door between the areas, the traps, the torches, the spawn points and
// the patrol paths, with what their native classes leave to content.
void RegisterLevelBlueprints(FEngine& Engine);
