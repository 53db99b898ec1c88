#pragma once

#include "Sentinel_AI.h"

class FBlueprintBuilder;

// The sentinel's sound component with its sounds, and the cues its Blueprint signals.
namespace SentinelSounds
{
void Add(FBlueprintBuilder& Sentinel);
void SeesPlayer(ASentinel_AI* Sentinel);
void LosesPlayer(ASentinel_AI* Sentinel);
void Attacks(ASentinel_AI* Sentinel);
// A state added (stun, death) or lifted (back to patrol).
void StateAdded(ASentinel_AI* Sentinel, ESentinelBuffEnum State);
void StateLifted(ASentinel_AI* Sentinel, ESentinelBuffEnum State);
} // namespace SentinelSounds
