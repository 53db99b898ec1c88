#pragma once

#include "PrimitiveComponent.h"

class UMaterialInterface;
class UMaterialInstanceDynamic;

// A component that shows a mesh asset, with materials per element. Its collision comes from no shape:
// meshes block or overlap nothing here (level geometry uses shape components).
class UMeshComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(UMeshComponent, UPrimitiveComponent)
public:
    UMeshComponent() = default;

    // Materials that replace the mesh's own, by element index; null entries keep the mesh's.
    TArray<UMaterialInterface*> OverrideMaterials;

    virtual int32 GetNumMaterials() const { return OverrideMaterials.Num(); }
    virtual UMaterialInterface* GetMaterial(int32 ElementIndex) const;
    // Grows the list as needed; a negative index changes nothing.
    virtual void SetMaterial(int32 ElementIndex, UMaterialInterface* Material);
    // A dynamic instance of SourceMaterial (else of the element's material) set on the element; null
    // when there is no material to make it from.
    UMaterialInstanceDynamic* CreateDynamicMaterialInstance(int32 ElementIndex,
                                                            UMaterialInterface* SourceMaterial = nullptr,
                                                            FName OptionalName = NAME_None);
};
