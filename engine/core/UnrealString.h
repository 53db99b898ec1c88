#pragma once

#include "CoreTypes.h"

#include <compare>
#include <concepts>
#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

template <typename T> class TArray;

// UTF-16 string. Comparison ignores case by default, as the engine's does, so FString keys of maps and
// sets ignore case too; use Equals(Other, ESearchCase::CaseSensitive) for an exact test.
class FString
{
public:
    FString() = default;
    // A null pointer gives the empty string.
    FString(const TCHAR* Text);
    // At most Count code units, stopping early at a null character.
    FString(const TCHAR* Text, int32 Count);
    FString(std::u16string Text) : Data(std::move(Text)) {}
    FString(std::u16string_view Text) : Data(Text) {}
    // From UTF-8 (narrow literals and std::string are UTF-8 in this code base); a null pointer gives "".
    FString(const char* Utf8);
    FString(const std::string& Utf8);
    static FString FromUtf8(std::string_view Utf8);

    // Raw UTF-16 text, always null-terminated.
    const TCHAR* operator*() const { return Data.c_str(); }
    std::string ToUtf8() const;
    const std::u16string& GetCharArray() const { return Data; }
    std::u16string& GetCharArray() { return Data; }

    int32 Len() const { return static_cast<int32>(Data.size()); }
    bool IsEmpty() const { return Data.empty(); }
    void Empty() { Data.clear(); }
    TCHAR& operator[](int32 Index) { return Data[static_cast<size_t>(Index)]; }
    TCHAR operator[](int32 Index) const { return Data[static_cast<size_t>(Index)]; }
    bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Len(); }

    bool Equals(const FString& Other, ESearchCase Case = ESearchCase::IgnoreCase) const;
    int32 Compare(const FString& Other, ESearchCase Case = ESearchCase::IgnoreCase) const;
    bool operator==(const FString& Other) const { return Equals(Other); }
    bool operator!=(const FString& Other) const { return !Equals(Other); }
    bool operator<(const FString& Other) const { return Compare(Other) < 0; }
    bool operator==(const TCHAR* Other) const { return Equals(FString(Other)); }
    bool operator==(const char* Other) const { return Equals(FString(Other)); }

    FString& operator+=(const FString& Other)
    {
        Data += Other.Data;
        return *this;
    }
    FString& operator+=(const TCHAR* Other);
    FString& operator+=(TCHAR Char)
    {
        Data += Char;
        return *this;
    }
    FString& AppendChar(TCHAR Char)
    {
        Data += Char;
        return *this;
    }
    friend FString operator+(const FString& A, const FString& B) { return FString(A.Data + B.Data); }
    friend FString operator+(const FString& A, const TCHAR* B) { return A + FString(B); }
    friend FString operator+(const TCHAR* A, const FString& B) { return FString(A) + B; }
    friend FString operator+(const FString& A, const char* B) { return A + FString(B); }
    friend FString operator+(const char* A, const FString& B) { return FString(A) + B; }

    // From the start: the first occurrence at or after StartPosition (INDEX_NONE: 0). From the end: the
    // last occurrence that starts before StartPosition (INDEX_NONE: the whole string). INDEX_NONE when
    // absent or SubStr is empty; StartPosition is clamped to the string.
    int32 Find(const FString& SubStr, ESearchCase Case = ESearchCase::IgnoreCase,
               ESearchDir Dir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
    bool Contains(const FString& SubStr, ESearchCase Case = ESearchCase::IgnoreCase,
                  ESearchDir Dir = ESearchDir::FromStart) const
    {
        return Find(SubStr, Case, Dir) != INDEX_NONE;
    }
    bool StartsWith(const FString& Prefix, ESearchCase Case = ESearchCase::IgnoreCase) const;
    bool EndsWith(const FString& Suffix, ESearchCase Case = ESearchCase::IgnoreCase) const;

    // Returns a copy with every occurrence of From replaced by To (From empty: unchanged copy).
    FString Replace(const FString& From, const FString& To, ESearchCase Case = ESearchCase::IgnoreCase) const;
    int32 ReplaceInline(const FString& From, const FString& To, ESearchCase Case = ESearchCase::IgnoreCase);
    // Out-of-range positions are clamped rather than trusted: RemoveAt removes the part of
    // [Index, Index + Count) that lies in the string, InsertAt clamps Index to [0, Len()].
    void RemoveAt(int32 Index, int32 Count = 1);
    void InsertAt(int32 Index, TCHAR Char);
    void InsertAt(int32 Index, const FString& Text);
    // Removes every space character (' ') in place.
    void RemoveSpacesInline();

    // Counts and ranges are clamped to the string (Mid keeps the part of [Start, Start + Count) inside it).
    FString Left(int32 Count) const;
    FString Right(int32 Count) const;
    FString Mid(int32 Start, int32 Count = INT32_MAX) const;
    // All but the last (LeftChop) or first (RightChop) Count characters.
    FString LeftChop(int32 Count) const;
    FString RightChop(int32 Count) const;
    FString ToUpper() const;
    FString ToLower() const;
    // Whitespace as FChar::IsWhitespace sees it.
    FString TrimStart() const;
    FString TrimEnd() const;
    FString TrimStartAndEnd() const;
    int32 FindChar(TCHAR Char) const;
    // Splits around the first (or last) Separator; false, leaving the outputs alone, when there is none.
    // Either output may be null.
    bool Split(const FString& Separator, FString* LeftPart, FString* RightPart,
               ESearchCase Case = ESearchCase::IgnoreCase, ESearchDir Dir = ESearchDir::FromStart) const;
    // Replaces Out with the pieces between (case-sensitive) delimiters; returns Out.Num(). A null or empty
    // Delimiter gives the whole string as one piece.
    int32 ParseIntoArray(TArray<FString>& Out, const TCHAR* Delimiter, bool bCullEmpty = true) const;

    // printf with the engine's rules: %s takes a const TCHAR* (null prints "(null)"), %c a TCHAR, %hs and
    // %S a UTF-8 const char*; the rest (d i u o x X f F e E g G a A p, flags, width, precision, *, and the
    // length modifiers hh h l ll z j t L) go to the C library one conversion at a time. Unknown
    // conversions are copied as they are.
    static FString Printf(const TCHAR* Format, ...);
    static FString PrintfV(const TCHAR* Format, va_list Args);
    static FString FromInt(int32 Value);
    // Shortest fixed-point text that reads back as the same value, without trailing zeros but with at
    // least MinFractionalDigits decimals ("1.0", "0.5", "-3.25", "100.0"; "nan", "inf", "-inf"). A value
    // that is exactly a float (a float passed in) may read back as that float when that is shorter, so
    // 0.1f gives "0.1".
    static FString SanitizeFloat(double Value, int32 MinFractionalDigits = 1);
    static FString SanitizeFloat(float Value, int32 MinFractionalDigits = 1);
    // Integers would be ambiguous between the two above.
    template <std::integral T> static FString SanitizeFloat(T Value, int32 MinFractionalDigits = 1)
    {
        return SanitizeFloat(static_cast<double>(Value), MinFractionalDigits);
    }
    static FString Chr(TCHAR Char) { return FString(std::u16string(1, Char)); }

    // Optional sign, then digits with at most one '.', and at least one digit.
    bool IsNumeric() const;
    // Case-insensitive hash, consistent with operator==.
    uint32 Hash() const;

    auto begin() { return Data.begin(); }
    auto end() { return Data.end(); }
    auto begin() const { return Data.begin(); }
    auto end() const { return Data.end(); }

private:
    std::u16string Data;
};

inline uint32 GetTypeHash(const FString& S)
{
    return S.Hash();
}

template <> struct std::hash<FString>
{
    size_t operator()(const FString& S) const noexcept { return S.Hash(); }
};

// Character helpers over UTF-16 code units. Case maps one unit to one unit: ASCII, Latin-1, Latin
// Extended-A, basic Greek and Cyrillic, fullwidth Latin; the rest is left as it is. FString's
// case-insensitive comparison and hashing fold with ToLower.
struct FChar
{
    static TCHAR ToUpper(TCHAR C);
    static TCHAR ToLower(TCHAR C);
    static bool IsWhitespace(TCHAR C);
    static bool IsDigit(TCHAR C) { return C >= u'0' && C <= u'9'; }
};

// Conversions between UTF-16 and UTF-8 (invalid sequences become U+FFFD).
std::string Utf16ToUtf8(std::u16string_view Text);
std::u16string Utf8ToUtf16(std::string_view Text);

// The C runtime's wide atof: skips leading whitespace and reads the longest number there (sign, digits,
// '.', exponent; also "inf", "infinity" and "nan"); 0 when there is none or Text is null.
double _wtof(const TCHAR* Text);

// Text of plain values, as game code logs them.
template <std::integral T> FString LexToString(T Value)
{
    return FString(std::to_string(Value));
}
FString LexToString(bool Value);  // "true" / "false"
FString LexToString(float Value); // as FString::SanitizeFloat
FString LexToString(double Value);
inline FString LexToString(const FString& Value)
{
    return Value;
}
