#pragma once

class FEngine;

// The sentinels: their blackboard and behaviour tree, their controller (which perceives the player,
// torches and noises and walks the patrol), and the two sentinel classes the wave manager spawns.
void RegisterSentinelBlueprints(FEngine& Engine);
