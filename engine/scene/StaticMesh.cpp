/*
 * Registers the static mesh asset class, with no properties or functions.
 */
#include "StaticMesh.h"

#include "Reflection.h"

IMPLEMENT_CLASS(UStaticMesh, "/Script/Engine")
void UStaticMesh::RegisterClass(TClassBuilder<UStaticMesh>&) {}
