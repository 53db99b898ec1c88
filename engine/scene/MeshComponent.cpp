/*
 * Keeps a mesh component's override materials in a list by element index, and makes dynamic
 * instances that take a slot in that list. Reading outside the list gives null, while writing past
 * its end extends it.
 */
#include "MeshComponent.h"

#include "MaterialInstanceDynamic.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UMeshComponent, "/Script/Engine")
void UMeshComponent::RegisterClass(TClassBuilder<UMeshComponent>& C)
{
    C.Flags(CLASS_Abstract);
    C.Property(MEMBER(OverrideMaterials), CPF_EditAnywhere);
    C.Function(MEMBER(GetNumMaterials), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(GetMaterial), FUNC_BlueprintCallable | FUNC_BlueprintPure, {"ElementIndex"});
    C.Function(MEMBER(SetMaterial), FUNC_BlueprintCallable, {"ElementIndex", "Material"});
    C.Function(MEMBER(CreateDynamicMaterialInstance), FUNC_BlueprintCallable,
               {"ElementIndex", "SourceMaterial", "OptionalName"});
}

UMaterialInterface* UMeshComponent::GetMaterial(int32 ElementIndex) const
{
    return ElementIndex >= 0 && ElementIndex < OverrideMaterials.Num() ? OverrideMaterials[ElementIndex]
                                                                       : nullptr;
}

void UMeshComponent::SetMaterial(int32 ElementIndex, UMaterialInterface* Material)
{
    if (ElementIndex < 0)
        return;
    // Setting index 3 on an empty list makes it 4 long, so GetNumMaterials then reports 4 although
    // one material was set.
    if (ElementIndex >= OverrideMaterials.Num())
        OverrideMaterials.SetNum(ElementIndex + 1);
    OverrideMaterials[ElementIndex] = Material;
}

UMaterialInstanceDynamic* UMeshComponent::CreateDynamicMaterialInstance(int32 ElementIndex,
                                                                        UMaterialInterface* SourceMaterial,
                                                                        FName OptionalName)
{
    // An explicit source always leads to a new instance, even when the element already has a
    // dynamic one. Only without a source is the element's material used, and possibly returned as
    // it is.
    UMaterialInterface* Parent = SourceMaterial ? SourceMaterial : GetMaterial(ElementIndex);
    // The index is checked before creating anything, because SetMaterial would ignore a negative
    // one and the new instance would sit on no element.
    if (!Parent || ElementIndex < 0)
        return nullptr;
    // Already a dynamic instance on this element: the engine hands that one back.
    if (!SourceMaterial)
        if (UMaterialInstanceDynamic* Existing = Cast<UMaterialInstanceDynamic>(Parent))
            return Existing;
    // The component is the outer, and the replaced material lives on as Parent when it was the
    // source.
    UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Parent, this, OptionalName);
    SetMaterial(ElementIndex, Instance);
    return Instance;
}
