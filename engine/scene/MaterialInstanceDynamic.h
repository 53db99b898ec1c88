#pragma once

#include "Material.h"
#include "Reflection.h"

struct FScalarParameterValue
{
    FName ParameterName;
    float ParameterValue = 0.f;

    bool operator==(const FScalarParameterValue& Other) const = default;
};
DECLARE_STRUCT(FScalarParameterValue)

struct FVectorParameterValue
{
    FName ParameterName;
    FLinearColor ParameterValue;

    bool operator==(const FVectorParameterValue& Other) const = default;
};
DECLARE_STRUCT(FVectorParameterValue)

// A material with some parameters of its own; the others come from its parent.
class UMaterialInstance : public UMaterialInterface
{
    DECLARE_CLASS(UMaterialInstance, UMaterialInterface)
public:
    UMaterialInstance() = default;

    UMaterialInterface* Parent = nullptr;
    TArray<FScalarParameterValue> ScalarParameterValues;
    TArray<FVectorParameterValue> VectorParameterValues;

    bool GetScalarParameterValue(FName ParameterName, float& OutValue) const override;
    bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const override;
};

// An instance made at run time whose parameters the game sets every so often (post-process effects).
// Every write is counted, also one that leaves the value as it was, so tests and the host see what a
// renderer would have been sent.
class UMaterialInstanceDynamic : public UMaterialInstance
{
    DECLARE_CLASS(UMaterialInstanceDynamic, UMaterialInstance)
public:
    UMaterialInstanceDynamic() = default;

    // A new instance of ParentMaterial inside InOuter (the transient package when null).
    static UMaterialInstanceDynamic* Create(UMaterialInterface* ParentMaterial, UObject* InOuter);
    static UMaterialInstanceDynamic* Create(UMaterialInterface* ParentMaterial, UObject* InOuter, FName Name);

    // Any name is taken, whether or not the parent has such a parameter (as the engine does).
    void SetScalarParameterValue(FName ParameterName, float Value);
    void SetVectorParameterValue(FName ParameterName, const FLinearColor& Value);
    // "GetScalarParameterValue" to Blueprints: the value here or in the parent, 0 when set nowhere.
    float K2_GetScalarParameterValue(FName ParameterName);
    FLinearColor K2_GetVectorParameterValue(FName ParameterName);
    using UMaterialInstance::GetScalarParameterValue;
    using UMaterialInstance::GetVectorParameterValue;
    // Forgets this instance's own values (the parent's show again); not counted as writes.
    void ClearParameterValues();

    // Writes made through the Set functions: all of them, and those of one parameter.
    int32 GetNumParameterWrites() const { return NumParameterWrites; }
    int32 GetNumScalarParameterWrites(FName ParameterName) const;
    int32 GetNumVectorParameterWrites(FName ParameterName) const;

private:
    TMap<FName, int32> ScalarWrites;
    TMap<FName, int32> VectorWrites;
    int32 NumParameterWrites = 0;
};
