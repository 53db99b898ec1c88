#pragma once

#include "MeshComponent.h"

class UStaticMesh;

class UStaticMeshComponent : public UMeshComponent
{
    DECLARE_CLASS(UStaticMeshComponent, UMeshComponent)
public:
    UStaticMeshComponent() = default;

    UStaticMesh* StaticMesh = nullptr;

    // False when the mesh was already that one.
    virtual bool SetStaticMesh(UStaticMesh* NewMesh);
    UStaticMesh* GetStaticMesh() const { return StaticMesh; }
};
