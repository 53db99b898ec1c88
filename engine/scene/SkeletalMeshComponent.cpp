/*
 * Holds which skeletal mesh asset a component shows and exposes it to reflection.
 */
#include "SkeletalMeshComponent.h"

#include "Reflection.h"
#include "SkeletalMesh.h"

IMPLEMENT_CLASS(USkeletalMeshComponent, "/Script/Engine")
void USkeletalMeshComponent::RegisterClass(TClassBuilder<USkeletalMeshComponent>& C)
{
    C.Property(MEMBER(SkeletalMesh), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Function(MEMBER(SetSkeletalMesh), FUNC_BlueprintCallable, {"NewMesh", "bReinitPose"});
    C.Function(MEMBER(GetSkeletalMeshAsset), FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

void USkeletalMeshComponent::SetSkeletalMesh(USkeletalMesh* NewMesh, bool bReinitPose)
{
    (void)bReinitPose;
    // Null is stored like any other value and clears the mesh. Override materials set for the
    // previous mesh stay in place.
    SkeletalMesh = NewMesh;
}
