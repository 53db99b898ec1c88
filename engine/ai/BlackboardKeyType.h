#pragma once

#include "AITypes.h"
#include "Object.h"
#include "Reflection.h"
#include "Rotator.h"
#include "UnrealString.h"
#include "WeakObjectPtr.h"

#include <variant>

class UEnum;

// One blackboard value. The alternative a key holds is fixed by its key type, so reading or writing the
// wrong type is a mismatch of alternatives. Objects are held weakly: a destroyed actor reads as null.
using FBlackboardValue =
    std::variant<bool, int32, float, uint8, FVector, FRotator, FName, FString, FWeakObjectPtr, UClass*>;

// Comparisons of number keys (int, float, enum) that a blackboard condition can make.
namespace EArithmeticKeyOperation
{
enum Type : uint8
{
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
};
}
DECLARE_ENUM(EArithmeticKeyOperation::Type)

// The type of a blackboard key: its value's alternative, default, and what "set" means for it.
class UBlackboardKeyType : public UObject
{
    DECLARE_CLASS(UBlackboardKeyType, UObject)
public:
    UBlackboardKeyType() = default;

    virtual FBlackboardValue MakeDefaultValue() const { return false; }
    // What a "key is set" condition tests.
    virtual bool IsSet(const FBlackboardValue& Value) const;
    // Whether Value may be stored under this key (its alternative, and a subclass for objects and classes).
    virtual bool CanHold(const FBlackboardValue& Value) const;
    virtual bool SupportsArithmetic() const { return false; }
    virtual bool TestArithmetic(const FBlackboardValue& Value, EArithmeticKeyOperation::Type Operation,
                                int32 IntValue, float FloatValue) const;
};

class UBlackboardKeyType_Object : public UBlackboardKeyType
{
    DECLARE_CLASS(UBlackboardKeyType_Object, UBlackboardKeyType)
public:
    UBlackboardKeyType_Object();
    // Only objects of this class (or a subclass) are written.
    UClass* BaseClass = nullptr;
    FBlackboardValue MakeDefaultValue() const override { return FWeakObjectPtr(); }
    bool CanHold(const FBlackboardValue& Value) const override;
};

class UBlackboardKeyType_Class : public UBlackboardKeyType
{
    DECLARE_CLASS(UBlackboardKeyType_Class, UBlackboardKeyType)
public:
    UBlackboardKeyType_Class();
    UClass* BaseClass = nullptr;
    FBlackboardValue MakeDefaultValue() const override { return static_cast<UClass*>(nullptr); }
    bool CanHold(const FBlackboardValue& Value) const override;
};

// Unset until written: reads as FAISystem::InvalidLocation.
class UBlackboardKeyType_Vector : public UBlackboardKeyType
{
    DECLARE_CLASS(UBlackboardKeyType_Vector, UBlackboardKeyType)
public:
    UBlackboardKeyType_Vector() = default;
    FBlackboardValue MakeDefaultValue() const override { return FAISystem::InvalidLocation; }
};

// Unset until written: reads as FAISystem::InvalidRotation.
class UBlackboardKeyType_Rotator : public UBlackboardKeyType
{
    DECLARE_CLASS(UBlackboardKeyType_Rotator, UBlackboardKeyType)
public:
    UBlackboardKeyType_Rotator() = default;
    FBlackboardValue MakeDefaultValue() const override { return FAISystem::InvalidRotation; }
};

// "Set" is true.
class UBlackboardKeyType_Bool : public UBlackboardKeyType
{
    DECLARE_CLASS(UBlackboardKeyType_Bool, UBlackboardKeyType)
public:
    UBlackboardKeyType_Bool() = default;
    FBlackboardValue MakeDefaultValue() const override { return false; }
};

class UBlackboardKeyType_Int : public UBlackboardKeyType
{
    DECLARE_CLASS(UBlackboardKeyType_Int, UBlackboardKeyType)
public:
    UBlackboardKeyType_Int() = default;
    FBlackboardValue MakeDefaultValue() const override { return int32(0); }
    bool SupportsArithmetic() const override { return true; }
};

class UBlackboardKeyType_Float : public UBlackboardKeyType
{
    DECLARE_CLASS(UBlackboardKeyType_Float, UBlackboardKeyType)
public:
    UBlackboardKeyType_Float() = default;
    FBlackboardValue MakeDefaultValue() const override { return 0.f; }
    bool SupportsArithmetic() const override { return true; }
};

// A one-byte value, of EnumType when one is named (its enumerator names describe the value).
class UBlackboardKeyType_Enum : public UBlackboardKeyType
{
    DECLARE_CLASS(UBlackboardKeyType_Enum, UBlackboardKeyType)
public:
    UBlackboardKeyType_Enum() = default;
    UEnum* EnumType = nullptr;
    FBlackboardValue MakeDefaultValue() const override { return uint8(0); }
    bool SupportsArithmetic() const override { return true; }
};

class UBlackboardKeyType_Name : public UBlackboardKeyType
{
    DECLARE_CLASS(UBlackboardKeyType_Name, UBlackboardKeyType)
public:
    UBlackboardKeyType_Name() = default;
    FBlackboardValue MakeDefaultValue() const override { return NAME_None; }
};

class UBlackboardKeyType_String : public UBlackboardKeyType
{
    DECLARE_CLASS(UBlackboardKeyType_String, UBlackboardKeyType)
public:
    UBlackboardKeyType_String() = default;
    FBlackboardValue MakeDefaultValue() const override { return FString(); }
};
