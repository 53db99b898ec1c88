/*
 * Lists the cues with fixed numbers, 0 to 9, so reordering the lines changes no value.
 */
#pragma once

#include "CoreUObject.h"
#include "Reflection.h"

// The player's sound cues.
enum InteractionPlayerTypes
{
    GrabFruit = 0,
    ThrowFruit = 1,
    Climb = 2,
    Crouch = 3,
    Jump = 4,
    Fall = 5,
    VerifMana = 6,
    DavuRage = 7,
    Interaction = 8,
    Grapnel = 9,
};
DECLARE_ENUM(InteractionPlayerTypes)
