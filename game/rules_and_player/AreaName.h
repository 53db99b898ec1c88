#pragma once

#include "CoreUObject.h"
#include "Reflection.h"

// The parts of the level. Plain and stored as one byte wherever it is used.
enum EAreaName
{
    Area_1 = 0,
    Area_2 = 1,
};
DECLARE_ENUM(EAreaName)
