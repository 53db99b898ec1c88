#pragma once

#include "InteractionPlayerTypes.h"

class AFirstPersonCharacter;
class FBlueprintBuilder;

// The player's sound component with its sounds, and the footsteps and jumps it voices by itself.
void AddPlayerSounds(FBlueprintBuilder& Player);
// The cue of the player using something.
void PlayInteractionCue(AFirstPersonCharacter* Player);
// One of the player's cues (climb, grapnel, ...), when the player carries its sound component.
void PlayPlayerCue(AFirstPersonCharacter* Player, InteractionPlayerTypes Cue);
