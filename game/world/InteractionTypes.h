/*
 * Unscoped cue numbers, 0 to 9, that convert to int; the names enter the including file's scope.
 */
#pragma once

#include "CoreUObject.h"
#include "Reflection.h"

// A sentinel's sound cues.
enum InteractionTypes
{
    Patrol = 0,
    DetectedBip = 1,
    DetectedQuote = 2,
    Attack = 3,
    LostBip = 4,
    LostQuote = 5,
    Stun = 6,
    ShutDown = 7,
    Rest = 8,
    Death = 9,
};
DECLARE_ENUM(InteractionTypes)
