#pragma once

#include "Map.h"
#include "Object.h"
#include "Property.h"
#include "Registration.h"

#include <functional>
#include <memory>

class UPackage;

// Reflected declarations: structures, classes, functions and enumerations. They are objects of the
// engine instance that built them.
class UField : public UObject
{
    DECLARE_CLASS(UField, UObject)
public:
    UField() = default;
};

class UStruct : public UField
{
    DECLARE_CLASS(UStruct, UField)
public:
    UStruct() = default;

    UStruct* GetSuperStruct() const { return SuperStruct; }
    bool IsChildOf(const UStruct* Base) const;
    // Own properties in declaration order.
    const TArray<FProperty*>& GetProperties() const { return PropertyList; }
    // Searches this structure, then its parents.
    FProperty* FindPropertyByName(FName Name) const;
    // Every property, parents' first.
    TArray<FProperty*> GetAllProperties() const;
    FProperty* AddProperty(std::unique_ptr<FProperty> Property);
    int32 GetStructureSize() const { return StructureSize; }

    UStruct* SuperStruct = nullptr;
    int32 StructureSize = 0;

private:
    TArray<FProperty*> PropertyList;
    std::vector<std::unique_ptr<FProperty>> OwnedProperties;
};

class UScriptStruct : public UStruct
{
    DECLARE_CLASS(UScriptStruct, UStruct)
public:
    UScriptStruct() = default;
    const std::type_info* CppType = &typeid(void);
    std::function<void(void* Dest, const void* Src)> CopyStruct;
};

// A function, event or delegate signature. Its parameter block is a std::tuple of the parameters with
// the result last.
class UFunction : public UStruct
{
    DECLARE_CLASS(UFunction, UStruct)
public:
    using FThunk = std::function<void(UObject* Context, void* Parms)>;

    UFunction() = default;

    bool HasAnyFunctionFlags(uint32 Flags) const { return (FunctionFlags & Flags) != 0; }
    bool HasAllFunctionFlags(uint32 Flags) const { return (FunctionFlags & Flags) == Flags; }
    bool IsEvent() const { return HasAnyFunctionFlags(FUNC_Event); }
    UClass* GetOwnerClass() const;
    FProperty* GetReturnProperty() const { return ReturnProperty; }
    int32 NumParms() const { return GetProperties().Num(); }
    bool HasScript() const { return static_cast<bool>(Script); }
    bool HasNative() const { return static_cast<bool>(Native); }

    uint32 FunctionFlags = FUNC_None;
    const std::type_info* ParmsType = &typeid(std::tuple<>);
    int32 ParmsSize = 0;
    FProperty* ReturnProperty = nullptr;
    FThunk Native; // the native entry (calls the C++ function or the event's _Implementation)
    FThunk Script; // a Blueprint body
};

// An interface that a class implements: NativeCast gives the address of the object's native side,
// absent for an interface implemented in content only.
struct FImplementedInterface
{
    UClass* Class = nullptr;
    void* (*NativeCast)(UObject*) = nullptr;
    bool bImplementedByK2 = false;
};

class UClass : public UStruct
{
    DECLARE_CLASS(UClass, UStruct)
public:
    UClass() = default;

    UClass* GetSuperClass() const { return static_cast<UClass*>(SuperStruct); }
    bool IsChildOf(const UClass* Base) const { return UStruct::IsChildOf(Base); }
    template <typename T> bool IsChildOf() const { return IsChildOf(T::StaticClass()); }
    bool HasAnyClassFlags(uint32 Flags) const { return (ClassFlags & Flags) != 0; }
    bool HasAllClassFlags(uint32 Flags) const { return (ClassFlags & Flags) == Flags; }
    // "/Script/Engine.Actor", "/Game/Blueprints/BP_Door.BP_Door_C".
    FString GetPathName() const;
    FName GetConfigName() const { return ClassConfigName; }
    UPackage* GetPackage() const;

    // Built at start-up; a Blueprint class made later builds its defaults on first use.
    UObject* GetDefaultObject() const;
    template <typename T> T* GetDefaultObject() const { return static_cast<T*>(GetDefaultObject()); }

    UFunction* FindFunctionByName(FName Name, bool bIncludeSuper = true) const;
    void AddFunction(UFunction* Function);
    const TMap<FName, UFunction*>& GetFunctions() const { return FuncMap; }
    // The nearest script body for this name in the class chain (Blueprint classes only have them).
    UFunction* FindScriptFunction(FName Name) const;

    bool ImplementsInterface(const UClass* Interface) const;
    const TArray<FImplementedInterface>& GetInterfaces() const { return Interfaces; }
    TArray<FImplementedInterface> Interfaces;

    // The nearest native class: itself for a native class, the native parent of a Blueprint class.
    UClass* GetNativeClass() const;
    bool IsNative() const { return HasAnyClassFlags(CLASS_Native); }

    // Properties of this class and its parents whose values can hold object references.
    const TArray<FProperty*>& GetReferenceProperties() const { return ReferenceProperties; }
    void BuildReferenceProperties();

    uint32 ClassFlags = CLASS_None;
    FName ClassConfigName;
    FNativeClassInfo* NativeInfo = nullptr;
    UObject* ClassDefaultObject = nullptr;
    // Creates an instance of the nearest native class (a Blueprint class adds its content after).
    UObject* (*ClassConstructor)(const FObjectInitializer&) = nullptr;

private:
    TMap<FName, UFunction*> FuncMap;
    TArray<FProperty*> ReferenceProperties;
    bool bHasScriptFunctions = false;
};

class UEnum : public UField
{
    DECLARE_CLASS(UEnum, UField)
public:
    enum class ECppForm : uint8
    {
        Regular,   // plain: enumerators registered under their own names
        EnumClass, // scoped: "EName::Enumerator"
    };

    UEnum() = default;

    ECppForm GetCppForm() const { return CppForm; }
    int32 NumEnums() const { return Names.Num(); }
    FName GetNameByIndex(int32 Index) const;
    int64 GetValueByIndex(int32 Index) const;
    FName GetNameByValue(int64 Value) const;
    // The enumerator's own name, without "EName::".
    FString GetNameStringByValue(int64 Value) const;
    // Accepts "EName::Enumerator" and, for scoped enumerations, the short name too; INDEX_NONE if absent.
    int64 GetValueByName(FName Name) const;
    int64 GetValueByNameString(const FString& Name) const;
    bool IsValidEnumValue(int64 Value) const;

    ECppForm CppForm = ECppForm::Regular;
    TArray<TPair<FName, int64>> Names;
};

enum EPackageFlags : uint32
{
    PKG_None = 0,
    PKG_CompiledIn = 1u << 4,
    PKG_ContainsMap = 1u << 5,
};

class UPackage : public UObject
{
    DECLARE_CLASS(UPackage, UObject)
public:
    UPackage() = default;
    bool HasAnyPackageFlags(uint32 Flags) const { return (PackageFlags & Flags) != 0; }
    uint32 PackageFlags = PKG_None;
};

UPackage* GetTransientPackage();
