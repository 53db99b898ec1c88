/*
 * Describes the math structs to the reflection system and registers them during static
 * initialization. For each struct the macro defines the Info function of its registration, holding
 * name, package, size, type, a member-describing lambda and a copy function, and then a static
 * registrar that passes that record on. The record is a local static, so it is built on first use
 * whichever source file asks first.
 */
#include "CoreStructs.h"

#include "ClassBuilder.h"
#include "Reflection.h"

namespace
{
// Its address goes into the registration, where the type is no longer known. Both pointers must
// refer to live T objects, since this assigns rather than constructs.
template <typename T> void CopyValue(void* Dest, const void* Src)
{
    *static_cast<T*>(Dest) = *static_cast<const T*>(Src);
}
} // namespace

// The name drops its prefix letter by advancing the string literal one character: "FVector" + 1
// reads "Vector". The variadic part becomes the lambda's body, which may use S, the builder
// already cast to this struct's type; the cast holds only if the lambda is given that struct's own
// builder.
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

// Only members listed here are reflected, so a new field needs its own S.Property entry.
// FTransform lists none; its (void)S just keeps the unused S from raising a warning.
QUOBEL_IMPLEMENT_CORE_STRUCT(FVector, S.Property(MEMBER(X)); S.Property(MEMBER(Y)); S.Property(MEMBER(Z));)
QUOBEL_IMPLEMENT_CORE_STRUCT(FVector2D, S.Property(MEMBER(X)); S.Property(MEMBER(Y));)
QUOBEL_IMPLEMENT_CORE_STRUCT(FRotator, S.Property(MEMBER(Pitch)); S.Property(MEMBER(Yaw));
                             S.Property(MEMBER(Roll));)
QUOBEL_IMPLEMENT_CORE_STRUCT(FQuat, S.Property(MEMBER(X)); S.Property(MEMBER(Y)); S.Property(MEMBER(Z));
                             S.Property(MEMBER(W));)
QUOBEL_IMPLEMENT_CORE_STRUCT(FTransform, (void)S;)
QUOBEL_IMPLEMENT_CORE_STRUCT(FColor, S.Property(MEMBER(R)); S.Property(MEMBER(G)); S.Property(MEMBER(B));
                             S.Property(MEMBER(A));)
QUOBEL_IMPLEMENT_CORE_STRUCT(FLinearColor, S.Property(MEMBER(R)); S.Property(MEMBER(G));
                             S.Property(MEMBER(B)); S.Property(MEMBER(A));)
