#pragma once

#include "CoreTypes.h"

// Blackboard keys are small indices into a blackboard asset's key list (its parent's keys first).
namespace FBlackboard
{
using FKey = uint8;
inline constexpr FKey InvalidKey = static_cast<FKey>(-1);
inline constexpr int32 MaxKeys = 255;
} // namespace FBlackboard
