#pragma once

#include "Color.h"
#include "CoreStructs.h"
#include "CoreUObject.h"

// Anything a surface or a post-process can be given: a material or an instance of one. Parameters are
// values by name; nothing is rendered.
class UMaterialInterface : public UObject
{
    DECLARE_CLASS(UMaterialInterface, UObject)
public:
    UMaterialInterface() = default;

    // The value the parameter has here (for an instance: its own, else its parent's); false when it is
    // set nowhere.
    virtual bool GetScalarParameterValue(FName ParameterName, float& OutValue) const;
    virtual bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const;
};

// A material asset, made by content with the default values of its parameters:
//   UMaterial* Blur = Engine.CreateAsset<UMaterial>("/Game/Materials/M_SpeedBlur");
//   Blur->ScalarParameters.Add(FName("SpeedEffect"), 0.f);
class UMaterial : public UMaterialInterface
{
    DECLARE_CLASS(UMaterial, UMaterialInterface)
public:
    UMaterial() = default;

    TMap<FName, float> ScalarParameters;
    TMap<FName, FLinearColor> VectorParameters;

    bool GetScalarParameterValue(FName ParameterName, float& OutValue) const override;
    bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const override;
};
