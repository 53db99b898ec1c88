#pragma once

class FEngine;

// The survival game mode of the sample game: finds the level's sound manager, counts a round at each
// wave and tells the end of the game.
void RegisterSurvivalGameModeBlueprint(FEngine& Engine);
