/*
 * Keeps an enumeration value in a single uint8 and casts it back on reading, so enumerators must
 * lie between 0 and 255; 256 would come back as 0.
 */
#pragma once

#include "CoreTypes.h"

#include <functional>

// A plain (unscoped) enumeration stored in one byte.
template <typename TEnum> class TEnumAsByte
{
public:
    using EnumType = TEnum;

    TEnumAsByte() = default;
    TEnumAsByte(TEnum InValue) : Value(static_cast<uint8>(InValue)) {}
    // Explicit, so a bare integer never becomes an enumeration value unnoticed.
    explicit TEnumAsByte(int32 InValue) : Value(static_cast<uint8>(InValue)) {}

    operator TEnum() const { return static_cast<TEnum>(Value); }
    TEnum GetValue() const { return static_cast<TEnum>(Value); }
    uint8 GetIntValue() const { return Value; }
    bool operator==(TEnum Other) const { return Value == static_cast<uint8>(Other); }
    bool operator==(const TEnumAsByte& Other) const { return Value == Other.Value; }

private:
    uint8 Value = 0;
};

// Maps and sets keyed by a byte enumeration.
template <typename TEnum> struct std::hash<TEnumAsByte<TEnum>>
{
    // Uses the same byte that equality compares, so equal values hash alike.
    size_t operator()(const TEnumAsByte<TEnum>& Value) const noexcept { return Value.GetIntValue(); }
};
