/*
 * Implements material instances, which keep their own parameter values and fall back to a chain of
 * parents. A lookup walks from the instance upwards, stops at the first level that has the name,
 * and hands over to the material's own lookup once it meets something that is not an instance.
 * Dynamic instances add run-time setters that update the own values and count each write. The
 * counters are separate from the values, so clearing the values leaves them standing.
 */
#include "MaterialInstanceDynamic.h"

#include "Reflection.h"

IMPLEMENT_STRUCT(FScalarParameterValue, "/Script/Engine")
{
    S.Property(MEMBER(ParameterName), CPF_EditAnywhere);
    S.Property(MEMBER(ParameterValue), CPF_EditAnywhere);
}

IMPLEMENT_STRUCT(FVectorParameterValue, "/Script/Engine")
{
    S.Property(MEMBER(ParameterName), CPF_EditAnywhere);
    S.Property(MEMBER(ParameterValue), CPF_EditAnywhere);
}

namespace
{
// Material must not be null; the loops below test it before they call. The IsA check is what makes
// the static_cast valid, and null means the chain has reached a material that is not an instance.
const UMaterialInstance* AsInstance(const UMaterialInterface* Material)
{
    return Material->IsA(UMaterialInstance::StaticClass()) ? static_cast<const UMaterialInstance*>(Material)
                                                           : nullptr;
}

// Parents are assets or instances made by the game; a chain longer than this is a loop.
constexpr int32 MaxParentDepth = 64;

// Searches one level only and leaves OutValue alone on a miss, so the parent walk can pass the
// same variable from level to level. If the array holds a name twice, the first entry wins.
template <typename TValue, typename TEntry>
bool FindOwnValue(const TArray<TEntry>& Entries, FName ParameterName, TValue& OutValue)
{
    for (const TEntry& Entry : Entries)
        if (Entry.ParameterName == ParameterName)
        {
            OutValue = Entry.ParameterValue;
            return true;
        }
    return false;
}

// Overwrites the first entry with this name, the same one FindOwnValue reads, or appends one.
// Setting a name repeatedly therefore does not grow the array.
template <typename TValue, typename TEntry>
void SetOwnValue(TArray<TEntry>& Entries, FName ParameterName, TValue Value)
{
    for (TEntry& Entry : Entries)
        if (Entry.ParameterName == ParameterName)
        {
            Entry.ParameterValue = Value;
            return;
        }
    TEntry Added;
    Added.ParameterName = ParameterName;
    Added.ParameterValue = Value;
    Entries.Add(Added);
}
} // namespace

IMPLEMENT_CLASS(UMaterialInstance, "/Script/Engine")
void UMaterialInstance::RegisterClass(TClassBuilder<UMaterialInstance>& C)
{
    C.Flags(CLASS_Abstract);
    C.Property(MEMBER(Parent), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(ScalarParameterValues), CPF_EditAnywhere);
    C.Property(MEMBER(VectorParameterValues), CPF_EditAnywhere);
}

bool UMaterialInstance::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
    const UMaterialInterface* Material = this;
    // Each instance's array is read here directly; calling its virtual getter instead would
    // restart the depth at 0 and a loop of parents would never end. With A's parent B and B's
    // parent A, an unknown name gives false after 64 steps. A material at the root is reached only
    // at depth 63 or less.
    for (int32 Depth = 0; Material && Depth < MaxParentDepth; ++Depth)
    {
        const UMaterialInstance* Instance = AsInstance(Material);
        // A non-instance ends the walk, and its answer is final, found or not.
        if (!Instance)
            return Material->GetScalarParameterValue(ParameterName, OutValue);
        if (FindOwnValue(Instance->ScalarParameterValues, ParameterName, OutValue))
            return true;
        Material = Instance->Parent;
    }
    return false;
}

bool UMaterialInstance::GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const
{
    const UMaterialInterface* Material = this;
    // The same walk as for scalars, over the vector arrays. The two kinds are kept apart, so one
    // name can have both a scalar and a vector value.
    for (int32 Depth = 0; Material && Depth < MaxParentDepth; ++Depth)
    {
        const UMaterialInstance* Instance = AsInstance(Material);
        if (!Instance)
            return Material->GetVectorParameterValue(ParameterName, OutValue);
        if (FindOwnValue(Instance->VectorParameterValues, ParameterName, OutValue))
            return true;
        Material = Instance->Parent;
    }
    return false;
}

IMPLEMENT_CLASS(UMaterialInstanceDynamic, "/Script/Engine")
void UMaterialInstanceDynamic::RegisterClass(TClassBuilder<UMaterialInstanceDynamic>& C)
{
    C.Function(MEMBER(SetScalarParameterValue), FUNC_BlueprintCallable, {"ParameterName", "Value"});
    C.Function(MEMBER(SetVectorParameterValue), FUNC_BlueprintCallable, {"ParameterName", "Value"});
    C.Function(MEMBER(K2_GetScalarParameterValue), FUNC_BlueprintCallable | FUNC_BlueprintPure,
               {"ParameterName"});
    C.Function(MEMBER(K2_GetVectorParameterValue), FUNC_BlueprintCallable | FUNC_BlueprintPure,
               {"ParameterName"});
    C.Function(MEMBER(ClearParameterValues), FUNC_BlueprintCallable);
}

UMaterialInstanceDynamic* UMaterialInstanceDynamic::Create(UMaterialInterface* ParentMaterial,
                                                           UObject* InOuter)
{
    return Create(ParentMaterial, InOuter, NAME_None);
}

UMaterialInstanceDynamic* UMaterialInstanceDynamic::Create(UMaterialInterface* ParentMaterial,
                                                           UObject* InOuter, FName Name)
{
    UMaterialInstanceDynamic* Instance =
        NewObject<UMaterialInstanceDynamic>(InOuter ? InOuter : GetTransientPackage(), StaticClass(), Name);
    // A null ParentMaterial is accepted: the instance then answers only for values set on it.
    if (Instance)
        Instance->Parent = ParentMaterial;
    return Instance;
}

void UMaterialInstanceDynamic::SetScalarParameterValue(FName ParameterName, float Value)
{
    SetOwnValue(ScalarParameterValues, ParameterName, Value);
    // Counts per name, relying on FindOrAdd to start a new name at 0. Writing 0.5 twice to a new
    // name leaves one entry in the values, a count of 2 here, and 2 more in the total shared with
    // vector writes.
    ++ScalarWrites.FindOrAdd(ParameterName);
    ++NumParameterWrites;
}

void UMaterialInstanceDynamic::SetVectorParameterValue(FName ParameterName, const FLinearColor& Value)
{
    SetOwnValue(VectorParameterValues, ParameterName, Value);
    ++VectorWrites.FindOrAdd(ParameterName);
    ++NumParameterWrites;
}

float UMaterialInstanceDynamic::K2_GetScalarParameterValue(FName ParameterName)
{
    float Value = 0.f;
    // The result can be ignored because a failed lookup leaves Value at 0. The caller cannot tell
    // a missing parameter from one set to 0.
    GetScalarParameterValue(ParameterName, Value);
    return Value;
}

FLinearColor UMaterialInstanceDynamic::K2_GetVectorParameterValue(FName ParameterName)
{
    FLinearColor Value(0.f, 0.f, 0.f, 0.f);
    GetVectorParameterValue(ParameterName, Value);
    return Value;
}

void UMaterialInstanceDynamic::ClearParameterValues()
{
    // Only the values go; the write counts carry on from where they were.
    ScalarParameterValues.Empty();
    VectorParameterValues.Empty();
}

int32 UMaterialInstanceDynamic::GetNumScalarParameterWrites(FName ParameterName) const
{
    // Find rather than FindOrAdd, so asking about a name that was never written adds no entry to
    // the map.
    const int32* Found = ScalarWrites.Find(ParameterName);
    return Found ? *Found : 0;
}

int32 UMaterialInstanceDynamic::GetNumVectorParameterWrites(FName ParameterName) const
{
    const int32* Found = VectorWrites.Find(ParameterName);
    return Found ? *Found : 0;
}
