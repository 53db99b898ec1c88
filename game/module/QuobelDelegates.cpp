#include "QuobelDelegates.h"

#include "Quobel.h"
#include "Reflection.h"

// One file, so the signatures register in this order.
IMPLEMENT_DELEGATE_SIGNATURE(FOnUnlockedSignature, Quobel::PackageName)
IMPLEMENT_DELEGATE_SIGNATURE(FMaxExposureSignature, Quobel::PackageName)
IMPLEMENT_DELEGATE_SIGNATURE(FOnOpenedSignature, Quobel::PackageName)
IMPLEMENT_DELEGATE_SIGNATURE(FVolume, Quobel::PackageName)
