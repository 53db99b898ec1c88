/*
 * Registers the structure and lets Blueprint read and write both fields.
 */
#include "IsAxisMapping.h"

#include "Quobel.h"

IMPLEMENT_STRUCT(FIsAxisMapping, Quobel::PackageName)
{
    S.Property(MEMBER(bIsAxis), CPF_BlueprintReadWrite);
    S.Property(MEMBER(MappingScale), CPF_BlueprintReadWrite);
}
