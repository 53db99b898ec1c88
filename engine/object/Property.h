#pragma once

#include "Array.h"
#include "Map.h"
#include "NameTypes.h"
#include "ObjectMacros.h"
#include "Text.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

class UObject;
class UClass;
class UEnum;
class UScriptStruct;
class UStruct;
class UFunction;

enum class EPropertyKind : uint8
{
    Bool,
    Byte, // uint8, and plain enumerations stored as a byte (TEnumAsByte)
    Enum, // scoped enumeration with a one-byte underlying type
    Int,
    Float,
    Double,
    Name,
    Str,
    Text,
    Struct,
    Object,
    Class,      // TSubclassOf
    WeakObject, // TWeakObjectPtr
    Array,
    Map,
    Delegate,
    MulticastDelegate,
};

const char* LexToString(EPropertyKind Kind);

// Reflected description of one member (or one function parameter): where it is and what it holds.
// Values are reached through the typed accessors, which check the C++ type.
class FProperty
{
public:
    virtual ~FProperty() = default;

    FName GetFName() const { return Name; }
    FString GetName() const { return Name.ToString(); }
    EPropertyKind GetKind() const { return Kind; }
    uint64 GetPropertyFlags() const { return PropertyFlags; }
    bool HasAnyPropertyFlags(uint64 Flags) const { return (PropertyFlags & Flags) != 0; }
    bool HasAllPropertyFlags(uint64 Flags) const { return (PropertyFlags & Flags) == Flags; }
    int32 GetOffset() const { return Offset; }
    int32 GetElementSize() const { return ElementSize; }
    const std::type_info& GetCppType() const { return *CppType; }
    UStruct* GetOwnerStruct() const { return Owner; }

    // Object and TSubclassOf properties: the class pointed to (for TSubclassOf, the meta class).
    UClass* PropertyClass = nullptr;
    // Byte and enum properties: the enumeration, if any.
    UEnum* Enum = nullptr;
    // Struct properties: the structure.
    UScriptStruct* Struct = nullptr;
    // Arrays: the element; maps: the key.
    std::unique_ptr<FProperty> Inner;
    // Maps: the value.
    std::unique_ptr<FProperty> ValueProp;
    // Delegate properties: the signature, when registered.
    UFunction* SignatureFunction = nullptr;

    void* ContainerPtrToValuePtr(void* Container) const { return static_cast<uint8*>(Container) + Offset; }
    const void* ContainerPtrToValuePtr(const void* Container) const
    {
        return static_cast<const uint8*>(Container) + Offset;
    }
    template <typename T> bool IsOfType() const { return *CppType == typeid(T); }
    // Typed access to this property inside a container (object, struct or parameter block); null when
    // T is not the property's type.
    template <typename T> T* GetValuePtr(void* Container) const
    {
        return IsOfType<T>() ? static_cast<T*>(ContainerPtrToValuePtr(Container)) : nullptr;
    }
    template <typename T> bool SetValue(void* Container, const T& Value) const
    {
        T* Ptr = GetValuePtr<T>(Container);
        if (!Ptr)
            return false;
        *Ptr = Value;
        return true;
    }

    virtual void CopyValue(void* Dest, const void* Src) const = 0;
    virtual bool Identical(const void* A, const void* B) const = 0;
    // Object references: read and write the pointer as a UObject* (null when not an object property).
    virtual UObject* GetObjectValue(const void* Value) const
    {
        (void)Value;
        return nullptr;
    }
    virtual void SetObjectValue(void* Value, UObject* Object) const
    {
        (void)Value;
        (void)Object;
    }
    // Number of elements of an array property's value (0 otherwise), and element access.
    virtual int32 ArrayNum(const void* Value) const
    {
        (void)Value;
        return 0;
    }
    virtual void* ArrayElement(void* Value, int32 Index) const
    {
        (void)Value;
        (void)Index;
        return nullptr;
    }
    virtual void ArrayResize(void* Value, int32 Num) const
    {
        (void)Value;
        (void)Num;
    }
    // Map properties: replaces the map with Num pairs that Fill writes into default-made key and value
    // slots; false (and the map unchanged) when Fill refuses one or this is not a map.
    virtual bool MapAssign(void* Value, int32 Num,
                           const std::function<bool(int32 Index, void* Key, void* Value)>& Fill) const
    {
        (void)Value;
        (void)Num;
        (void)Fill;
        return false;
    }
    // Whether values of this property can hold strong object references (for the collection pass).
    bool ContainsObjectReference() const;
    // Clears references to pending-kill objects inside the value; returns how many were cleared.
    int32 ClearDeadReferences(void* Value) const;
    // Integer view of bool, byte, enum and int properties.
    virtual bool GetIntegerValue(const void* Value, int64& Out) const
    {
        (void)Value;
        (void)Out;
        return false;
    }
    virtual bool SetIntegerValue(void* Value, int64 In) const
    {
        (void)Value;
        (void)In;
        return false;
    }

    FName Name;
    EPropertyKind Kind = EPropertyKind::Int;
    uint64 PropertyFlags = 0;
    int32 Offset = 0;
    int32 ElementSize = 0;
    const std::type_info* CppType = &typeid(void);
    UStruct* Owner = nullptr;

protected:
    virtual int32 ClearDeadReferencesInContainer(void* Value) const
    {
        (void)Value;
        return 0;
    }
};
