/*
 * Gives materials a lookup of scalar and vector parameters by name. The interface answers that
 * nothing is set, and UMaterial overrides both lookups to read its own two maps, where a chain of
 * instances ends.
 */
#include "Material.h"

#include "Reflection.h"

IMPLEMENT_CLASS(UMaterialInterface, "/Script/Engine")
void UMaterialInterface::RegisterClass(TClassBuilder<UMaterialInterface>& C)
{
    C.Flags(CLASS_Abstract);
}

bool UMaterialInterface::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
    (void)ParameterName;
    (void)OutValue;
    // OutValue stays untouched on failure, so a caller can preload it with a default.
    return false;
}

bool UMaterialInterface::GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const
{
    (void)ParameterName;
    (void)OutValue;
    return false;
}

IMPLEMENT_CLASS(UMaterial, "/Script/Engine")
void UMaterial::RegisterClass(TClassBuilder<UMaterial>& C)
{
    C.Property(MEMBER(ScalarParameters), CPF_EditAnywhere);
    C.Property(MEMBER(VectorParameters), CPF_EditAnywhere);
}

bool UMaterial::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
    // Find gives a pointer into the map, or null for an absent name, so a parameter stored as 0
    // still counts as found.
    const float* Found = ScalarParameters.Find(ParameterName);
    if (!Found)
        return false;
    OutValue = *Found;
    return true;
}

bool UMaterial::GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const
{
    const FLinearColor* Found = VectorParameters.Find(ParameterName);
    if (!Found)
        return false;
    OutValue = *Found;
    return true;
}
