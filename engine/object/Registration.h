#pragma once

#include "CoreTypes.h"

#include <string_view>
#include <typeinfo>
#include <vector>

class UObject;
class UClass;
class UEnum;
class UScriptStruct;
class UFunction;
class FObjectInitializer;
class FClassBuilderBase;
class FStructBuilderBase;

// Type descriptions recorded at static initialisation. They are immutable; every engine instance builds
// its own classes, enumerations and structures from them (see FEngine).
struct FNativeClassInfo
{
    const char* Name;    // registered name, without the prefix letter
    const char* Package; // "/Script/Engine", "/Script/Quobel", ...
    FNativeClassInfo* (*GetSuperInfo)();
    size_t Size;
    UObject* (*Construct)(const FObjectInitializer&);
    void (*Register)(FClassBuilderBase&);
    // A pointer to this class held in a variable of its own type (T*), read and written as an object (the
    // write stores null for an object of another class): how a lower layer handles objects of a class it
    // only declares. PointerType is typeid(T*), which a declaring layer can name too.
    const std::type_info* PointerType;
    UObject* (*ReadPointer)(const void* Slot);
    void (*WritePointer)(void* Slot, UObject* Object);
    int32 Index = INDEX_NONE; // position in the registration list
};

struct FNativeEnumInfo
{
    const char* Name;
    const char* Package;
    bool bScoped;
    std::vector<std::pair<const char*, int64>> Values;
    int32 Index = INDEX_NONE;
};

struct FNativeStructInfo
{
    const char* Name; // registered name, without the prefix letter
    const char* Package;
    size_t Size;
    const std::type_info* CppType;
    void (*Register)(FStructBuilderBase&);
    void (*Copy)(void* Dest, const void* Src);
    int32 Index = INDEX_NONE;
};

struct FDelegateSignatureInfo
{
    const char*
        Name; // the type name, "FOnOpenedSignature"; registered as "OnOpenedSignature__DelegateSignature"
    const char* Package;
    void (*Register)(UFunction&);
    int32 Index = INDEX_NONE;
};

// The process-wide lists of those records, in registration order.
struct FTypeRegistry
{
    static std::vector<FNativeClassInfo*>& Classes();
    static std::vector<FNativeEnumInfo*>& Enums();
    static std::vector<FNativeStructInfo*>& Structs();
    static std::vector<FDelegateSignatureInfo*>& DelegateSignatures();
    // Packages that a library declares even before any type lives in them.
    static std::vector<const char*>& Packages();

    // The record of a native class by its path ("/Script/AIModule.AIController"), null when no linked
    // library registers it: how a layer names a class of a layer above it without including it.
    static FNativeClassInfo* FindClass(std::string_view Path);

    static int32 Add(FNativeClassInfo* Info);
    static int32 Add(FNativeEnumInfo* Info);
    static int32 Add(FNativeStructInfo* Info);
    static int32 Add(FDelegateSignatureInfo* Info);
};
