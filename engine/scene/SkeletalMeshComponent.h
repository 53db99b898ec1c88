/*
 * Declares a mesh component that adds a reference to a skeletal mesh asset, while its materials
 * are handled by the base class.
 */
#pragma once

#include "MeshComponent.h"

class USkeletalMesh;

// A skinned mesh (nothing is animated).
class USkeletalMeshComponent : public UMeshComponent
{
    DECLARE_CLASS(USkeletalMeshComponent, UMeshComponent)
public:
    USkeletalMeshComponent() = default;

    USkeletalMesh* SkeletalMesh = nullptr;

    void SetSkeletalMesh(USkeletalMesh* NewMesh, bool bReinitPose = true);
    USkeletalMesh* GetSkeletalMeshAsset() const { return SkeletalMesh; }
};
