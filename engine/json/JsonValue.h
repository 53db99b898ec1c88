#pragma once

#include "Array.h"
#include "SharedPointer.h"
#include "UnrealString.h"

class FJsonObject;

enum class EJson : uint8
{
    None,
    Null,
    String,
    Number,
    Boolean,
    Array,
    Object
};

// A JSON value. Scalars convert as the engine converts them: a number or a boolean reads as its text, a
// string reads as a number when all of it is one ("12.5") and as a boolean when it is "true" or "false"
// (any case), a number reads as a boolean when it is not zero, a boolean as 1 or 0. The As* getters give
// the default (empty string, 0, false, empty array, null object) when the value does not convert.
class FJsonValue
{
public:
    virtual ~FJsonValue() = default;

    EJson Type = EJson::None;

    FString AsString() const;
    double AsNumber() const;
    bool AsBool() const;
    const TArray<TSharedPtr<FJsonValue>>& AsArray() const;
    const TSharedPtr<FJsonObject>& AsObject() const;

    virtual bool TryGetString(FString& OutString) const;
    virtual bool TryGetNumber(double& OutNumber) const;
    // Rounded half away from zero; false when the number is outside the type's range.
    bool TryGetNumber(int32& OutNumber) const;
    bool TryGetNumber(int64& OutNumber) const;
    bool TryGetNumber(float& OutNumber) const;
    virtual bool TryGetBool(bool& OutBool) const;
    virtual bool TryGetArray(const TArray<TSharedPtr<FJsonValue>>*& OutArray) const;
    virtual bool TryGetObject(const TSharedPtr<FJsonObject>*& OutObject) const;

    bool IsNull() const { return Type == EJson::Null || Type == EJson::None; }

protected:
    explicit FJsonValue(EJson InType) : Type(InType) {}
};

class FJsonValueString final : public FJsonValue
{
public:
    explicit FJsonValueString(FString InValue) : FJsonValue(EJson::String), Value(std::move(InValue)) {}
    using FJsonValue::TryGetNumber;
    bool TryGetString(FString& OutString) const override;
    bool TryGetNumber(double& OutNumber) const override;
    bool TryGetBool(bool& OutBool) const override;

protected:
    FString Value;
};

class FJsonValueNumber final : public FJsonValue
{
public:
    explicit FJsonValueNumber(double InValue) : FJsonValue(EJson::Number), Value(InValue) {}
    using FJsonValue::TryGetNumber;
    bool TryGetString(FString& OutString) const override;
    bool TryGetNumber(double& OutNumber) const override;
    bool TryGetBool(bool& OutBool) const override;

    // The number as JSON text: integers without a fraction, others in the shortest form that reads back
    // the same; "null" for infinities and NaN, which JSON cannot hold.
    static FString ToJsonText(double Number);

protected:
    double Value;
};

class FJsonValueBoolean final : public FJsonValue
{
public:
    explicit FJsonValueBoolean(bool InValue) : FJsonValue(EJson::Boolean), Value(InValue) {}
    using FJsonValue::TryGetNumber;
    bool TryGetString(FString& OutString) const override;
    bool TryGetNumber(double& OutNumber) const override;
    bool TryGetBool(bool& OutBool) const override;

protected:
    bool Value;
};

class FJsonValueArray final : public FJsonValue
{
public:
    explicit FJsonValueArray(TArray<TSharedPtr<FJsonValue>> InValue = {})
        : FJsonValue(EJson::Array), Value(std::move(InValue))
    {
    }
    bool TryGetArray(const TArray<TSharedPtr<FJsonValue>>*& OutArray) const override;

    // The reader fills the array in place.
    TArray<TSharedPtr<FJsonValue>>& GetMutableArray() { return Value; }

protected:
    TArray<TSharedPtr<FJsonValue>> Value;
};

class FJsonValueObject final : public FJsonValue
{
public:
    explicit FJsonValueObject(TSharedPtr<FJsonObject> InValue)
        : FJsonValue(EJson::Object), Value(std::move(InValue))
    {
    }
    bool TryGetObject(const TSharedPtr<FJsonObject>*& OutObject) const override;

protected:
    TSharedPtr<FJsonObject> Value;
};

class FJsonValueNull final : public FJsonValue
{
public:
    FJsonValueNull() : FJsonValue(EJson::Null) {}
};
