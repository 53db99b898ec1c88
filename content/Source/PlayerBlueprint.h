#pragma once

class FEngine;

// The player's pawn: the game's first-person character, a target for the sentinels, and an "Interact"
// that uses what the player faces.
void RegisterPlayerBlueprint(FEngine& Engine);
