/*
 * Implements the conversions between kinds of JSON value. The As getters call the virtual TryGet
 * methods and substitute a default when these fail. The base versions refuse everything, so a kind
 * overrides just the conversions it supports, and the int32, int64 and float overloads build on
 * the double one. Arrays and objects are handed out by pointer or reference to the stored data,
 * not as copies, so the value must outlive their use.
 */
#include "JsonValue.h"

#include "JsonObject.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace
{
const TArray<TSharedPtr<FJsonValue>>& EmptyArray()
{
    // Static, because AsArray returns a reference that has to stay valid after the call.
    static const TArray<TSharedPtr<FJsonValue>> Empty;
    return Empty;
}

const TSharedPtr<FJsonObject>& NullObject()
{
    static const TSharedPtr<FJsonObject> Null;
    return Null;
}

template <typename IntType> bool RoundToInteger(double Number, IntType& OutNumber)
{
    const double Rounded = std::round(Number); // half away from zero
    // The upper bound is exclusive: the type's maximum plus one is exactly representable as a double.
    constexpr double Lowest = static_cast<double>(std::numeric_limits<IntType>::min());
    // Negating the minimum gives exactly 2^31 or 2^63. The int64 maximum itself has no exact
    // double and would round up to 2^63.
    constexpr double PastHighest = -Lowest;
    // Written as a negation so that NaN, which fails both comparisons, is refused. For int32,
    // 2147483647.4 rounds to the maximum and passes, while 2147483647.5 rounds to 2147483648 and
    // fails.
    if (!(Rounded >= Lowest && Rounded < PastHighest))
        return false;
    OutNumber = static_cast<IntType>(Rounded);
    return true;
}
} // namespace

FString FJsonValue::AsString() const
{
    FString Result;
    TryGetString(Result);
    return Result;
}

double FJsonValue::AsNumber() const
{
    double Result = 0.0;
    return TryGetNumber(Result) ? Result : 0.0;
}

bool FJsonValue::AsBool() const
{
    bool Result = false;
    return TryGetBool(Result) && Result;
}

const TArray<TSharedPtr<FJsonValue>>& FJsonValue::AsArray() const
{
    const TArray<TSharedPtr<FJsonValue>>* Result = nullptr;
    return TryGetArray(Result) ? *Result : EmptyArray();
}

const TSharedPtr<FJsonObject>& FJsonValue::AsObject() const
{
    const TSharedPtr<FJsonObject>* Result = nullptr;
    return TryGetObject(Result) ? *Result : NullObject();
}

bool FJsonValue::TryGetString(FString&) const
{
    return false;
}
bool FJsonValue::TryGetNumber(double&) const
{
    return false;
}
bool FJsonValue::TryGetBool(bool&) const
{
    return false;
}
bool FJsonValue::TryGetArray(const TArray<TSharedPtr<FJsonValue>>*&) const
{
    return false;
}
bool FJsonValue::TryGetObject(const TSharedPtr<FJsonObject>*&) const
{
    return false;
}

bool FJsonValue::TryGetNumber(int32& OutNumber) const
{
    double Number;
    // Number has no initial value; the && makes sure it is read only after the conversion has set
    // it.
    return TryGetNumber(Number) && RoundToInteger(Number, OutNumber);
}

bool FJsonValue::TryGetNumber(int64& OutNumber) const
{
    double Number;
    return TryGetNumber(Number) && RoundToInteger(Number, OutNumber);
}

bool FJsonValue::TryGetNumber(float& OutNumber) const
{
    double Number;
    if (!TryGetNumber(Number))
        return false;
    OutNumber = static_cast<float>(Number);
    return true;
}

bool FJsonValueString::TryGetString(FString& OutString) const
{
    OutString = Value;
    return true;
}

bool FJsonValueString::TryGetNumber(double& OutNumber) const
{
    // Only a string that is all number converts; from_chars wants bytes, and numbers are ASCII.
    char Buffer[64];
    const int32 Length = Value.Len();
    // An empty string is not a number, and one of 64 or more characters is refused rather than cut
    // short.
    if (Length == 0 || Length >= static_cast<int32>(sizeof(Buffer)))
        return false;
    for (int32 Index = 0; Index < Length; ++Index)
    {
        // Checked before narrowing: U+0131 would otherwise lose its high byte and pass as the
        // digit 1.
        if (Value[Index] >= 128)
            return false;
        Buffer[Index] = static_cast<char>(Value[Index]);
    }
    double Number = 0.0;
    const std::from_chars_result Result = std::from_chars(Buffer, Buffer + Length, Number);
    // The whole text must be used up: "12.5" converts, "12.5kg" stops at the k and fails.
    // from_chars also accepts "inf" and "nan", which the last test turns away.
    if (Result.ec != std::errc() || Result.ptr != Buffer + Length || !std::isfinite(Number))
        return false;
    OutNumber = Number;
    return true;
}

bool FJsonValueString::TryGetBool(bool& OutBool) const
{
    if (Value.Equals(FString(u"true")) || Value.Equals(FString(u"false")))
    {
        // Only the two words get here, so the length tells them apart: 4 for true, 5 for false.
        OutBool = Value.Len() == 4;
        return true;
    }
    return false;
}

FString FJsonValueNumber::ToJsonText(double Number)
{
    if (!std::isfinite(Number))
        return FString(u"null");
    // Room enough for any int64 (at most 20 characters) and for the shortest form of any double
    // (at most 24).
    char Buffer[64];
    // One million is written as 1000000. Negative zero also takes the integer route and comes out
    // as 0.
    std::to_chars_result Result;
    // Integers up to 2^53 are exact in a double: write them as integers, not "1e+06".
    if (Number == std::trunc(Number) && std::fabs(Number) < 9007199254740992.0)
        Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), static_cast<int64>(Number));
    else
        Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Number);
    // to_chars writes no terminator, so Result.ptr marks the end of the text.
    return FString(std::u16string(Buffer, Result.ptr));
}

bool FJsonValueNumber::TryGetString(FString& OutString) const
{
    OutString = ToJsonText(Value);
    return true;
}

bool FJsonValueNumber::TryGetNumber(double& OutNumber) const
{
    OutNumber = Value;
    return true;
}

bool FJsonValueNumber::TryGetBool(bool& OutBool) const
{
    OutBool = Value != 0.0;
    return true;
}

bool FJsonValueBoolean::TryGetString(FString& OutString) const
{
    OutString = FString(Value ? u"true" : u"false");
    return true;
}

bool FJsonValueBoolean::TryGetNumber(double& OutNumber) const
{
    OutNumber = Value ? 1.0 : 0.0;
    return true;
}

bool FJsonValueBoolean::TryGetBool(bool& OutBool) const
{
    OutBool = Value;
    return true;
}

bool FJsonValueArray::TryGetArray(const TArray<TSharedPtr<FJsonValue>>*& OutArray) const
{
    OutArray = &Value;
    return true;
}

bool FJsonValueObject::TryGetObject(const TSharedPtr<FJsonObject>*& OutObject) const
{
    // Succeeds even when the stored pointer is null, so a caller has to check the object as well
    // as the result.
    OutObject = &Value;
    return true;
}
