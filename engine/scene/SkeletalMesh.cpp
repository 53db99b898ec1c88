/*
 * Registers the skeletal mesh asset class, which reflects no members.
 */
#include "SkeletalMesh.h"

#include "Reflection.h"

IMPLEMENT_CLASS(USkeletalMesh, "/Script/Engine")
void USkeletalMesh::RegisterClass(TClassBuilder<USkeletalMesh>&) {}
