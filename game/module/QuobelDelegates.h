#pragma once

#include "AreaName.h"
#include "CoreUObject.h"

// The package's delegate types that live outside any class.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnUnlockedSignature, TEnumAsByte<EAreaName>, AreaName)
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FMaxExposureSignature)
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnOpenedSignature)
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FVolume)
