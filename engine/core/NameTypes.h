#pragma once

#include "UnrealString.h"

// Interned, case-insensitive name. The name table is process-wide and append-only: names are values
// (made at static initialisation too), not engine state, so engine instances can share it safely.
// The first spelling seen of a name is the one ToString gives back.
class FName
{
public:
    constexpr FName() = default;
    FName(const FString& Text);
    FName(const TCHAR* Text);
    FName(const char* Utf8);

    bool IsNone() const { return Index == 0; }
    bool operator==(const FName& Other) const { return Index == Other.Index; }
    bool operator!=(const FName& Other) const { return Index != Other.Index; }
    // Orders by table index (fast, stable within a process); use LexicalLess for text order.
    bool operator<(const FName& Other) const { return Index < Other.Index; }
    bool LexicalLess(const FName& Other) const;

    FString ToString() const;
    std::string ToUtf8() const { return ToString().ToUtf8(); }
    uint32 GetComparisonIndex() const { return Index; }

private:
    uint32 Index = 0;
};

inline constexpr FName NAME_None{};

inline uint32 GetTypeHash(const FName& N)
{
    return N.GetComparisonIndex();
}

template <> struct std::hash<FName>
{
    size_t operator()(const FName& N) const noexcept { return N.GetComparisonIndex(); }
};
