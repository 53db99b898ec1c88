#include "CoreStructs.h"

#include "ClassBuilder.h"
#include "Reflection.h"

namespace
{
template <typename T> void CopyValue(void* Dest, const void* Src)
{
    *static_cast<T*>(Dest) = *static_cast<const T*>(Src);
}
} // namespace

#define QUOBEL_IMPLEMENT_CORE_STRUCT(TStruct, ...)                                                           \
    FNativeStructInfo& TStructRegistration<TStruct>::Info()                                                  \
    {                                                                                                        \
        static FNativeStructInfo StructInfo{#TStruct + 1,                                                    \
                                            "/Script/CoreUObject",                                           \
                                            sizeof(TStruct),                                                 \
                                            &typeid(TStruct),                                                \
                                            [](FStructBuilderBase& B)                                        \
                                            {                                                                \
                                                auto& S = static_cast<TStructBuilder<TStruct>&>(B);          \
                                                __VA_ARGS__                                                  \
                                            },                                                               \
                                            &CopyValue<TStruct>};                                            \
        return StructInfo;                                                                                   \
    }                                                                                                        \
    static FRegisterNativeStruct QUOBEL_CONCAT(GRegisterCoreStruct_,                                         \
                                               TStruct)(&TStructRegistration<TStruct>::Info());

QUOBEL_IMPLEMENT_CORE_STRUCT(FVector, S.Property("X", &FVector::X); S.Property("Y", &FVector::Y);
                             S.Property("Z", &FVector::Z);)
QUOBEL_IMPLEMENT_CORE_STRUCT(FVector2D, S.Property("X", &FVector2D::X); S.Property("Y", &FVector2D::Y);)
QUOBEL_IMPLEMENT_CORE_STRUCT(FRotator, S.Property("Pitch", &FRotator::Pitch);
                             S.Property("Yaw", &FRotator::Yaw); S.Property("Roll", &FRotator::Roll);)
QUOBEL_IMPLEMENT_CORE_STRUCT(FQuat, S.Property("X", &FQuat::X); S.Property("Y", &FQuat::Y);
                             S.Property("Z", &FQuat::Z); S.Property("W", &FQuat::W);)
QUOBEL_IMPLEMENT_CORE_STRUCT(FTransform, (void)S;)
QUOBEL_IMPLEMENT_CORE_STRUCT(FColor, S.Property("R", &FColor::R); S.Property("G", &FColor::G);
                             S.Property("B", &FColor::B); S.Property("A", &FColor::A);)
QUOBEL_IMPLEMENT_CORE_STRUCT(FLinearColor, S.Property("R", &FLinearColor::R);
                             S.Property("G", &FLinearColor::G); S.Property("B", &FLinearColor::B);
                             S.Property("A", &FLinearColor::A);)
