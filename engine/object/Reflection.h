/*
 * Turns the macros in a source file into type records that are registered before main runs. Each
 * IMPLEMENT macro for a type defines a function holding one function-local static record, then a
 * file-scope registrar object whose constructor passes that record's address to
 * FTypeRegistry::Add. A class record carries pointers to instances of the ReflectionDetail
 * templates, so code that knows only UObject can construct the class, register its members and
 * access its pointers. Registration itself builds no UClass; the function pointers in the record
 * are called later by whoever builds from it.
 */
#pragma once

#include "ClassBuilder.h"
#include "Engine.h"
#include "ObjectInitializer.h"

// Static registration of native types: each records its description; engine instances build from it.
struct FRegisterNativeClass
{
    // Add keeps the pointer and writes the record's Index, so Info must live as long as the
    // registry is used. The macros meet this by passing function-local statics.
    explicit FRegisterNativeClass(FNativeClassInfo* Info) { FTypeRegistry::Add(Info); }
};
struct FRegisterNativeEnum
{
    // The record is complete before it gets here, because calling Info() in the macro constructs
    // the static first.
    explicit FRegisterNativeEnum(FNativeEnumInfo* Info) { FTypeRegistry::Add(Info); }
};
struct FRegisterNativeStruct
{
    // Only the address is recorded; the structure's Register body does not run at this point.
    explicit FRegisterNativeStruct(FNativeStructInfo* Info) { FTypeRegistry::Add(Info); }
};
struct FRegisterDelegateSignature
{
    explicit FRegisterDelegateSignature(FDelegateSignatureInfo* Info) { FTypeRegistry::Add(Info); }
};

struct FRegisterNativePackage
{
    // Unlike the type records, package names have no index to mark them as listed, so declaring
    // the same name twice lists it twice. The pointer is stored as it is, so it must stay valid,
    // as a string literal does.
    explicit FRegisterNativePackage(const char* Name) { FTypeRegistry::Packages().push_back(Name); }
};

namespace ReflectionDetail
{
// The record stores this function's address instead of the parent's record, so the parent is
// looked up only when asked for and registration order between source files does not matter.
template <typename T> FNativeClassInfo* SuperInfoOf()
{
    // UObject ends the chain with null. The branch is chosen at compile time, so UObject does not
    // need a Super type.
    if constexpr (std::is_same_v<T, UObject>)
        return nullptr;
    else
        return &T::Super::StaticClassInfo();
}
// Gives every class the same construction signature. The caller receives a plain new object and
// takes over its lifetime.
template <typename T> UObject* ConstructObjectOf(const FObjectInitializer& Initializer)
{
    // The order of the tests matters. An abstract class must be caught first, since a new
    // expression for it would not compile. A constructor taking the initializer then wins over a
    // default one, so a class that has both gets the initializer, and a class with only a default
    // constructor takes the last branch and never sees it.
    if constexpr (std::is_abstract_v<T>)
        return nullptr;
    else if constexpr (std::is_constructible_v<T, const FObjectInitializer&>)
        return new T(Initializer);
    else
        return new T();
}
template <typename T> void RegisterClassOf(FClassBuilderBase& Builder)
{
    // The cast is unchecked: the builder passed in must really be the TClassBuilder of this same
    // T, so whoever calls a record's Register has to create the builder for that record's class.
    T::RegisterClass(static_cast<TClassBuilder<T>&>(Builder));
}
// Slot is the address of a T* variable, not the object's own address.
template <typename T> UObject* ReadPointerOf(const void* Slot)
{
    // The slot is read as a T* first and then converted to UObject*, which lets the compiler apply
    // any base class offset. Reading it directly as a UObject* would skip that step.
    return *static_cast<T* const*>(Slot);
}
// The slot is overwritten in each case: a null object or one of another class replaces the old
// pointer with null instead of leaving it. Cast also yields a true T*, so the stored value matches
// the variable's own type.
template <typename T> void WritePointerOf(void* Slot, UObject* Object)
{
    *static_cast<T**>(Slot) = Cast<T>(Object);
}
} // namespace ReflectionDetail

// Pastes its arguments exactly as written, because the preprocessor does not expand operands of
// the paste operator. Use the outer macro instead.
#define QUOBEL_CONCAT_INNER(A, B) A##B
// The extra level expands macro arguments before they are pasted. QUOBEL_CONCAT(GRegisterClass_,
// UCableComponent) gives GRegisterClass_UCableComponent, so each registrar in a source file has
// its own name.
#define QUOBEL_CONCAT(A, B) QUOBEL_CONCAT_INNER(A, B)

// Declares a compiled-in package ("/Script/Quobel").
#define IMPLEMENT_PACKAGE(Identifier, PackageName)                                                           \
    static FRegisterNativePackage QUOBEL_CONCAT(GRegisterPackage_, Identifier)(PackageName);

// Registers a native class under its name without the prefix letter, in the given package.
#define IMPLEMENT_CLASS(TClass, PackageName)                                                                 \
    FNativeClassInfo& TClass::StaticClassInfo()                                                              \
    {                                                                                                        \
        static FNativeClassInfo Info{#TClass + 1,                                                            \
                                     PackageName,                                                            \
                                     &ReflectionDetail::SuperInfoOf<TClass>,                                 \
                                     sizeof(TClass),                                                         \
                                     &ReflectionDetail::ConstructObjectOf<TClass>,                           \
                                     &ReflectionDetail::RegisterClassOf<TClass>,                             \
                                     &typeid(TClass*),                                                       \
                                     &ReflectionDetail::ReadPointerOf<TClass>,                               \
                                     &ReflectionDetail::WritePointerOf<TClass>};                             \
        return Info;                                                                                         \
    }                                                                                                        \
    UClass* TClass::StaticClass()                                                                            \
    {                                                                                                        \
        return GetNativeClassFor(StaticClassInfo());                                                         \
    }                                                                                                        \
    static FRegisterNativeClass QUOBEL_CONCAT(GRegisterClass_, TClass)(&TClass::StaticClassInfo());

// Enumerations: DECLARE_ENUM(E) after the enumeration in its header, IMPLEMENT_ENUM in a source file
// with its enumerators as {"Name", Value} pairs (short names; scoped ones get "E::" when registered).
#define DECLARE_ENUM(TEnum)                                                                                  \
    template <> struct TEnumRegistration<TEnum>                                                              \
    {                                                                                                        \
        static FNativeEnumInfo& Info();                                                                      \
    };

// The enumerators come through the variadic part because braces do not protect commas from the
// preprocessor: {"Walk", 0}, {"Run", 1} arrives as four pieces and is put back together in the
// initializer. TEnum must be a single identifier, since it is pasted into the registrar's name; a
// qualified name would not form a valid one. The whole name is kept, E included, while classes and
// structures skip their first letter.
#define IMPLEMENT_ENUM(TEnum, PackageName, bScoped, ...)                                                     \
    FNativeEnumInfo& TEnumRegistration<TEnum>::Info()                                                        \
    {                                                                                                        \
        static FNativeEnumInfo EnumInfo{#TEnum, PackageName, bScoped, {__VA_ARGS__}};                        \
        return EnumInfo;                                                                                     \
    }                                                                                                        \
    static FRegisterNativeEnum QUOBEL_CONCAT(GRegisterEnum_, TEnum)(&TEnumRegistration<TEnum>::Info());

// An enumeration inside a namespace (namespace EBTFlowAbortMode { enum Type {...}; }), registered under
// the namespace's name: IMPLEMENT_NAMESPACED_ENUM(EBTFlowAbortMode, "/Script/AIModule", true, ...).
#define IMPLEMENT_NAMESPACED_ENUM(Namespace, PackageName, bScoped, ...)                                      \
    FNativeEnumInfo& TEnumRegistration<Namespace::Type>::Info()                                              \
    {                                                                                                        \
        static FNativeEnumInfo EnumInfo{#Namespace, PackageName, bScoped, {__VA_ARGS__}};                    \
        return EnumInfo;                                                                                     \
    }                                                                                                        \
    static FRegisterNativeEnum QUOBEL_CONCAT(GRegisterEnum_,                                                 \
                                             Namespace)(&TEnumRegistration<Namespace::Type>::Info());

// Structures: DECLARE_STRUCT(F) after the structure, IMPLEMENT_STRUCT(F, Package) with a body that
// registers the members: IMPLEMENT_STRUCT(FIsAxisMapping, "/Script/Quobel") { S.Property(...); }
#define DECLARE_STRUCT(TStruct)                                                                              \
    template <> struct TStructRegistration<TStruct>                                                          \
    {                                                                                                        \
        using ThisClass = TStruct;                                                                           \
        static FNativeStructInfo& Info();                                                                    \
        static void Register(TStructBuilder<TStruct>& S);                                                    \
    };

// Ends with the head of Register and no body, so the braces written after the macro become that
// body and refer to the builder as S; an empty body is allowed. The + 1 skips the prefix letter,
// so FComponentReference is recorded as "ComponentReference". The copy function uses the
// structure's own assignment, so the type must be copy-assignable and Dest must already hold a
// constructed value.
#define IMPLEMENT_STRUCT(TStruct, PackageName)                                                               \
    FNativeStructInfo& TStructRegistration<TStruct>::Info()                                                  \
    {                                                                                                        \
        static FNativeStructInfo StructInfo{                                                                 \
            #TStruct + 1,                                                                                    \
            PackageName,                                                                                     \
            sizeof(TStruct),                                                                                 \
            &typeid(TStruct),                                                                                \
            [](FStructBuilderBase& B) { Register(static_cast<TStructBuilder<TStruct>&>(B)); },               \
            [](void* Dest, const void* Src)                                                                  \
            { *static_cast<TStruct*>(Dest) = *static_cast<const TStruct*>(Src); }};                          \
        return StructInfo;                                                                                   \
    }                                                                                                        \
    static FRegisterNativeStruct QUOBEL_CONCAT(GRegisterStruct_,                                             \
                                               TStruct)(&TStructRegistration<TStruct>::Info());              \
    void TStructRegistration<TStruct>::Register([[maybe_unused]] TStructBuilder<TStruct>& S)
