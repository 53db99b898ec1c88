/*
 * Exposes a component's mesh pointer to reflection and lets Blueprints read or swap it.
 */
#include "StaticMeshComponent.h"

#include "Reflection.h"
#include "StaticMesh.h"

IMPLEMENT_CLASS(UStaticMeshComponent, "/Script/Engine")
void UStaticMeshComponent::RegisterClass(TClassBuilder<UStaticMeshComponent>& C)
{
    C.Property(MEMBER(StaticMesh), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Function(MEMBER(SetStaticMesh), FUNC_BlueprintCallable, {"NewMesh"});
    C.Function(MEMBER(GetStaticMesh), FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

bool UStaticMeshComponent::SetStaticMesh(UStaticMesh* NewMesh)
{
    // Setting null over null also counts as no change, so true always means the pointer now
    // differs.
    if (NewMesh == StaticMesh)
        return false;
    StaticMesh = NewMesh;
    return true;
}
