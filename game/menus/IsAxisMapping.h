#pragma once

#include "CoreUObject.h"
#include "Reflection.h"

// Whether a remappable input is an axis, and its scale. Only the Blueprint menus use it.
struct FIsAxisMapping
{
    bool bIsAxis = false;
    float MappingScale = 1.f;
};
DECLARE_STRUCT(FIsAxisMapping)
