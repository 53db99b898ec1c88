#pragma once

#include "CoreUObject.h"

// A static mesh asset: content makes it under a "/Game/..." path; there is no geometry.
class UStaticMesh : public UObject
{
    DECLARE_CLASS(UStaticMesh, UObject)
public:
    UStaticMesh() = default;
};
