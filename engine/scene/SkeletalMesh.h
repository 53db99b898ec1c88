#pragma once

#include "CoreUObject.h"

// A skinned mesh asset: content makes it under a "/Game/..." path; there is no geometry or skeleton.
class USkeletalMesh : public UObject
{
    DECLARE_CLASS(USkeletalMesh, UObject)
public:
    USkeletalMesh() = default;
};
