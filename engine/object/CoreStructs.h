#pragma once

#include "Color.h"
#include "PropertyTraits.h"
#include "Quat.h"
#include "Rotator.h"
#include "Transform.h"
#include "Vector.h"

// The math types as reflected structures of "/Script/CoreUObject", so properties of these types can be
// set by name from content and levels.
#define QUOBEL_CORE_STRUCT(TStruct)                                                                          \
    template <> struct TStructRegistration<TStruct>                                                          \
    {                                                                                                        \
        using ThisClass = TStruct;                                                                           \
        static FNativeStructInfo& Info();                                                                    \
    };

QUOBEL_CORE_STRUCT(FVector)
QUOBEL_CORE_STRUCT(FVector2D)
QUOBEL_CORE_STRUCT(FRotator)
QUOBEL_CORE_STRUCT(FQuat)
QUOBEL_CORE_STRUCT(FTransform)
QUOBEL_CORE_STRUCT(FColor)
QUOBEL_CORE_STRUCT(FLinearColor)

#undef QUOBEL_CORE_STRUCT
