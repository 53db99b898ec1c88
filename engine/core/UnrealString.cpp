/*
 * Implements a UTF-16 string that owns its units in Data, together with UTF-8 conversion,
 * printf-style formatting and number parsing. Narrow text is decoded on the way in by Utf8ToUtf16
 * and encoded on the way out by Utf16ToUtf8; lengths, indices and padding in between count 16-bit
 * units, not whole characters. Comparison, searching and hashing share the folding in Fold, so
 * text that is equal when case is ignored also hashes equally. Editing methods clamp positions to
 * the string, and those that may receive their own string as input copy it before changing Data.
 */
#include "UnrealString.h"

#include "Array.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
// Case folding for comparison and hashing: one code unit at a time, so equal strings hash equally.
inline TCHAR Fold(TCHAR C)
{
    // ASCII is folded inline to spare the call; the result has to match FChar::ToLower for the
    // same range.
    if (C < 0x80)
        return (C >= u'A' && C <= u'Z') ? static_cast<TCHAR>(C + 32) : C;
    return FChar::ToLower(C);
}

inline bool UnitsEqual(TCHAR A, TCHAR B, ESearchCase Case)
{
    return A == B || (Case == ESearchCase::IgnoreCase && Fold(A) == Fold(B));
}

// Both pointers must have Count readable units, so callers compare lengths first. A Count of zero
// yields true, which is why an empty prefix or suffix matches.
bool RangeEquals(const TCHAR* A, const TCHAR* B, size_t Count, ESearchCase Case)
{
    if (Case == ESearchCase::CaseSensitive)
        return std::char_traits<TCHAR>::compare(A, B, Count) == 0;
    for (size_t I = 0; I < Count; ++I)
        if (!UnitsEqual(A[I], B[I], Case))
            return false;
    return true;
}

// Takes 64-bit input so that callers can add or subtract before clamping without overflow. Low
// must not exceed High, as std::clamp requires, and both must fit in 32 bits.
int32 ClampInt(int64 Value, int64 Low, int64 High)
{
    return static_cast<int32>(std::clamp(Value, Low, High));
}

void AppendAscii(std::u16string& Out, const char* Text, size_t Count)
{
    // Each byte becomes one unit without decoding. The step through unsigned char stops bytes from
    // 0x80 up being sign-extended to 0xFFxx.
    Out.reserve(Out.size() + Count);
    for (size_t I = 0; I < Count; ++I)
        Out += static_cast<TCHAR>(static_cast<unsigned char>(Text[I]));
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Characters

TCHAR FChar::ToUpper(TCHAR C)
{
    if (C < 0x80)
        return (C >= u'a' && C <= u'z') ? static_cast<TCHAR>(C - 32) : C;
    if (C == 0xB5)
        return 0x39C; // micro sign -> Greek capital mu
    // Latin-1 small letters sit 0x20 above their capitals. 0xF7 is the division sign, not a
    // letter, and 0xDF (sharp s) lies below the range and stays as it is because it has no
    // single-unit capital here.
    if ((C >= 0xE0 && C <= 0xFE && C != 0xF7))
        return static_cast<TCHAR>(C - 0x20);
    // The capital of this letter lies outside Latin-1, so the fixed offset does not apply.
    if (C == 0xFF)
        return 0x178;
    if (C >= 0x100 && C <= 0x17F)
    {
        // Dotless i and, below, long s both have plain ASCII capitals. Neither survives a round
        // trip: lowering the result gives an ordinary i or s.
        if (C == 0x131)
            return u'I';
        if (C == 0x17F)
            return u'S';
        // In these runs a capital has an even code and its small letter the odd one after it, so
        // 0x101 becomes 0x100.
        if ((C <= 0x12F || (C >= 0x132 && C <= 0x137) || (C >= 0x14A && C <= 0x177)) && (C & 1))
            return static_cast<TCHAR>(C - 1);
        // Here the parity is the other way round: 0x13A is small and 0x139 its capital. Codes
        // between the runs, such as 0x138 and 0x149, have no partner and fall through unchanged.
        if (((C >= 0x139 && C <= 0x148) || (C >= 0x179 && C <= 0x17E)) && !(C & 1))
            return static_cast<TCHAR>(C - 1);
        return C;
    }
    if (C >= 0x3AC && C <= 0x3CE)
    {
        if (C == 0x3AC)
            return 0x386;
        // The accented letters 0x3AD to 0x3AF map to 0x388 to 0x38A, a distance of 37.
        if (C <= 0x3AF)
            return static_cast<TCHAR>(C - 37);
        // Has to come before the range test below, which would turn 0x3C2 into the unassigned code
        // 0x3A2.
        if (C == 0x3C2)
            return 0x3A3; // final sigma
        if (C >= 0x3B1 && C <= 0x3CB)
            return static_cast<TCHAR>(C - 0x20);
        if (C == 0x3CC)
            return 0x38C;
        // 0x3CD and 0x3CE map to 0x38E and 0x38F, a distance of 63.
        if (C >= 0x3CD)
            return static_cast<TCHAR>(C - 63);
        return C;
    }
    // Basic Cyrillic letters are 0x20 apart, while the extra letters from 0x450 are 0x50 above
    // their capitals, so two ranges are needed.
    if (C >= 0x430 && C <= 0x44F)
        return static_cast<TCHAR>(C - 0x20);
    if (C >= 0x450 && C <= 0x45F)
        return static_cast<TCHAR>(C - 0x50);
    if (C >= 0xFF41 && C <= 0xFF5A)
        return static_cast<TCHAR>(C - 0x20);
    return C;
}

// Mirrors ToUpper range by range, but the two are not exact inverses: several small forms share
// one capital. Fold relies on this function, so a change here alters case-insensitive equality,
// ordering and hashes together.
TCHAR FChar::ToLower(TCHAR C)
{
    if (C < 0x80)
        return (C >= u'A' && C <= u'Z') ? static_cast<TCHAR>(C + 32) : C;
    // 0xD7 is the multiplication sign, and 0xDF is already a small letter, so both stay out of the
    // shift.
    if (C >= 0xC0 && C <= 0xDE && C != 0xD7)
        return static_cast<TCHAR>(C + 0x20);
    if (C >= 0x100 && C <= 0x17F)
    {
        if (C == 0x130)
            return u'i';
        if (C == 0x178)
            return 0xFF;
        if ((C <= 0x12F || (C >= 0x132 && C <= 0x137) || (C >= 0x14A && C <= 0x177)) && !(C & 1))
            return static_cast<TCHAR>(C + 1);
        if (((C >= 0x139 && C <= 0x148) || (C >= 0x179 && C <= 0x17E)) && (C & 1))
            return static_cast<TCHAR>(C + 1);
        return C;
    }
    if (C >= 0x386 && C <= 0x3AB)
    {
        if (C == 0x386)
            return 0x3AC;
        if (C >= 0x388 && C <= 0x38A)
            return static_cast<TCHAR>(C + 37);
        if (C == 0x38C)
            return 0x3CC;
        if (C == 0x38E || C == 0x38F)
            return static_cast<TCHAR>(C + 63);
        // 0x3A2 is an unassigned gap. Capital sigma becomes 0x3C3, while final sigma 0x3C2 is left
        // alone, so the two do not compare equal even when case is ignored.
        if (C >= 0x391 && C != 0x3A2)
            return static_cast<TCHAR>(C + 0x20);
        return C;
    }
    if (C >= 0x400 && C <= 0x40F)
        return static_cast<TCHAR>(C + 0x50);
    if (C >= 0x410 && C <= 0x42F)
        return static_cast<TCHAR>(C + 0x20);
    if (C >= 0xFF21 && C <= 0xFF3A)
        return static_cast<TCHAR>(C + 0x20);
    return C;
}

bool FChar::IsWhitespace(TCHAR C)
{
    switch (C)
    {
    case u' ':
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        // The run of typographic spaces ends at 0x200A; the zero-width space 0x200B does not count
        // as whitespace.
        return C >= 0x2000 && C <= 0x200A;
    }
}

// ---------------------------------------------------------------------------------------------------------
// UTF-8 <-> UTF-16

std::string Utf16ToUtf8(std::u16string_view Text)
{
    std::string Out;
    Out.reserve(Text.size());
    for (size_t I = 0; I < Text.size(); ++I)
    {
        uint32 Code = Text[I];
        // The test on I + 1 comes before the read, so a high surrogate at the very end is treated
        // as lone instead of reading past the view.
        if (Code >= 0xD800 && Code <= 0xDBFF && I + 1 < Text.size() && Text[I + 1] >= 0xDC00 &&
            Text[I + 1] <= 0xDFFF)
        {
            // Each surrogate carries ten bits. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600. The extra increment then skips the low half.
            Code = 0x10000 + ((Code - 0xD800) << 10) + (Text[I + 1] - 0xDC00u);
            ++I;
        }
        else if (Code >= 0xD800 && Code <= 0xDFFF)
        {
            Code = 0xFFFD; // lone surrogate
        }

        // The code point's size picks one to four bytes: the lead byte holds the top bits and each
        // following byte six more. 0x20AC becomes E2 82 AC.
        if (Code < 0x80)
        {
            Out += static_cast<char>(Code);
        }
        else if (Code < 0x800)
        {
            Out += static_cast<char>(0xC0 | (Code >> 6));
            Out += static_cast<char>(0x80 | (Code & 0x3F));
        }
        else if (Code < 0x10000)
        {
            Out += static_cast<char>(0xE0 | (Code >> 12));
            Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
            Out += static_cast<char>(0x80 | (Code & 0x3F));
        }
        else
        {
            Out += static_cast<char>(0xF0 | (Code >> 18));
            Out += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
            Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
            Out += static_cast<char>(0x80 | (Code & 0x3F));
        }
    }
    return Out;
}

std::u16string Utf8ToUtf16(std::string_view Text)
{
    std::u16string Out;
    // One UTF-8 byte never yields more than one UTF-16 unit, so this reservation is enough for the
    // whole result.
    Out.reserve(Text.size());
    const size_t Size = Text.size();
    size_t I = 0;
    while (I < Size)
    {
        const uint8 Lead = static_cast<uint8>(Text[I]);
        if (Lead < 0x80)
        {
            Out += static_cast<TCHAR>(Lead);
            ++I;
            continue;
        }

        // Well-formed sequences only: no overlong forms, no encoded surrogates, nothing past U+10FFFF.
        // Each maximal invalid part becomes one U+FFFD.
        int Length = 0;
        // Only the second byte ever needs a narrower range than 80 to BF; the lead byte decides it
        // below.
        uint8 SecondLow = 0x80, SecondHigh = 0xBF;
        uint32 Code = 0;
        // C0 and C1 are left out because they could only start overlong forms of ASCII.
        if (Lead >= 0xC2 && Lead <= 0xDF)
        {
            Length = 2;
            Code = Lead & 0x1F;
        }
        else if (Lead >= 0xE0 && Lead <= 0xEF)
        {
            Length = 3;
            Code = Lead & 0x0F;
            // After E0 a second byte below A0 would encode a value under 0x800, which is overlong.
            // After ED one above 9F would encode a surrogate.
            if (Lead == 0xE0)
                SecondLow = 0xA0;
            else if (Lead == 0xED)
                SecondHigh = 0x9F;
        }
        else if (Lead >= 0xF0 && Lead <= 0xF4)
        {
            Length = 4;
            Code = Lead & 0x07;
            // After F0 a second byte below 90 would be overlong, and after F4 one above 8F would
            // pass U+10FFFF.
            if (Lead == 0xF0)
                SecondLow = 0x90;
            else if (Lead == 0xF4)
                SecondHigh = 0x8F;
        }
        else
        {
            Out += u'\xFFFD';
            ++I;
            continue;
        }

        size_t Next = I + 1;
        bool bValid = true;
        for (int K = 1; K < Length; ++K, ++Next)
        {
            const uint8 Low = K == 1 ? SecondLow : 0x80;
            const uint8 High = K == 1 ? SecondHigh : 0xBF;
            // The bounds test comes first, so a sequence cut off by the end of the text is invalid
            // rather than read past. On a bad byte Next stays on it.
            if (Next >= Size || static_cast<uint8>(Text[Next]) < Low || static_cast<uint8>(Text[Next]) > High)
            {
                bValid = false;
                break;
            }
            Code = (Code << 6) | (static_cast<uint8>(Text[Next]) & 0x3F);
        }
        // Resumes at the byte that broke the sequence, so it is decoded afresh: E2 82 41 gives one
        // U+FFFD and then A. Next is at least one past the lead, so the loop always advances.
        I = Next;
        if (!bValid)
        {
            Out += u'\xFFFD';
            continue;
        }
        if (Code >= 0x10000)
        {
            // Splits the remaining 20 bits into two halves of ten, the reverse of the pairing in
            // Utf16ToUtf8.
            Code -= 0x10000;
            Out += static_cast<TCHAR>(0xD800 + (Code >> 10));
            Out += static_cast<TCHAR>(0xDC00 + (Code & 0x3FF));
        }
        else
        {
            Out += static_cast<TCHAR>(Code);
        }
    }
    return Out;
}

// ---------------------------------------------------------------------------------------------------------
// Construction

FString::FString(const TCHAR* Text)
{
    if (Text)
        Data = Text;
}

// Count is an upper limit: copying stops earlier at a terminator, and no unit past Count is read,
// so Text need not be terminated when it has that many units. Null or a non-positive Count leaves
// the string empty.
FString::FString(const TCHAR* Text, int32 Count)
{
    if (!Text || Count <= 0)
        return;
    size_t Length = 0;
    while (Length < static_cast<size_t>(Count) && Text[Length] != 0)
        ++Length;
    Data.assign(Text, Length);
}

FString::FString(const char* Utf8)
{
    if (Utf8)
        Data = Utf8ToUtf16(Utf8);
}

// The length comes from the std::string, so embedded zero bytes are kept, whereas the const char*
// constructor stops at the first one.
FString::FString(const std::string& Utf8) : Data(Utf8ToUtf16(Utf8)) {}

FString FString::FromUtf8(std::string_view Utf8)
{
    return FString(Utf8ToUtf16(Utf8));
}

std::string FString::ToUtf8() const
{
    return Utf16ToUtf8(Data);
}

FString& FString::operator+=(const TCHAR* Other)
{
    // Null adds nothing.
    if (Other)
        Data += Other;
    return *this;
}

// ---------------------------------------------------------------------------------------------------------
// Comparison

bool FString::Equals(const FString& Other, ESearchCase Case) const
{
    return Data.size() == Other.Data.size() && RangeEquals(Data.data(), Other.Data.data(), Data.size(), Case);
}

int32 FString::Compare(const FString& Other, ESearchCase Case) const
{
    // Orders by numeric value of the (folded) units, not by any language's rules. If the common
    // part is equal, the shorter string comes first, so "ab" sorts before "abc".
    const size_t Common = std::min(Data.size(), Other.Data.size());
    for (size_t I = 0; I < Common; ++I)
    {
        const TCHAR A = Case == ESearchCase::IgnoreCase ? Fold(Data[I]) : Data[I];
        const TCHAR B = Case == ESearchCase::IgnoreCase ? Fold(Other.Data[I]) : Other.Data[I];
        if (A != B)
            return A < B ? -1 : 1;
    }
    if (Data.size() == Other.Data.size())
        return 0;
    return Data.size() < Other.Data.size() ? -1 : 1;
}

uint32 FString::Hash() const
{
    // FNV-1a over the folded code units.
    uint32 Result = 2166136261u;
    for (TCHAR C : Data)
    {
        // Folding regardless of case makes strings that differ only in case share a hash. Feeding
        // the low byte and then the high byte by shifts gives the same value on any byte order.
        const TCHAR F = Fold(C);
        Result = (Result ^ (F & 0xFF)) * 16777619u;
        Result = (Result ^ (F >> 8)) * 16777619u;
    }
    return Result;
}

// ---------------------------------------------------------------------------------------------------------
// Searching

int32 FString::Find(const FString& SubStr, ESearchCase Case, ESearchDir Dir, int32 StartPosition) const
{
    const int64 Length = Len();
    const int64 SubLength = SubStr.Len();
    // An empty search text is never found, unlike in StartsWith and EndsWith, where it matches.
    // ReplaceInline and Split depend on this to do nothing for an empty pattern.
    if (SubLength == 0 || SubLength > Length)
        return INDEX_NONE;

    if (Dir == ESearchDir::FromStart)
    {
        // INDEX_NONE means no limit was given; other positions are clamped, so one past the end
        // simply finds nothing.
        const int64 First = StartPosition == INDEX_NONE ? 0 : std::clamp<int64>(StartPosition, 0, Length);
        for (int64 I = First; I + SubLength <= Length; ++I)
            if (RangeEquals(Data.data() + I, SubStr.Data.data(), static_cast<size_t>(SubLength), Case))
                return static_cast<int32>(I);
        return INDEX_NONE;
    }

    // Backward: the match must start before StartPosition.
    const int64 Before = StartPosition == INDEX_NONE ? Length : std::clamp<int64>(StartPosition, 0, Length);
    // Only the start of the match is limited; its tail may reach beyond StartPosition. In "ababa",
    // looking for "aba" before position 2 begins at min(1, 2) = 1 and finds the match at 0.
    for (int64 I = std::min(Before - 1, Length - SubLength); I >= 0; --I)
        if (RangeEquals(Data.data() + I, SubStr.Data.data(), static_cast<size_t>(SubLength), Case))
            return static_cast<int32>(I);
    return INDEX_NONE;
}

bool FString::StartsWith(const FString& Prefix, ESearchCase Case) const
{
    return Prefix.Data.size() <= Data.size() &&
           RangeEquals(Data.data(), Prefix.Data.data(), Prefix.Data.size(), Case);
}

bool FString::EndsWith(const FString& Suffix, ESearchCase Case) const
{
    // The length test guards the subtraction, which would wrap around for a suffix longer than the
    // string.
    return Suffix.Data.size() <= Data.size() && RangeEquals(Data.data() + (Data.size() - Suffix.Data.size()),
                                                            Suffix.Data.data(), Suffix.Data.size(), Case);
}

int32 FString::FindChar(TCHAR Char) const
{
    // Compares exact units; case is not folded here.
    const size_t At = Data.find(Char);
    return At == std::u16string::npos ? INDEX_NONE : static_cast<int32>(At);
}

// ---------------------------------------------------------------------------------------------------------
// Editing

FString FString::Replace(const FString& From, const FString& To, ESearchCase Case) const
{
    FString Result(*this);
    Result.ReplaceInline(From, To, Case);
    return Result;
}

int32 FString::ReplaceInline(const FString& From, const FString& To, ESearchCase Case)
{
    if (From.IsEmpty())
        return 0;
    // Searching before making the copies lets the common case without a match return without
    // allocating.
    int32 At = Find(From, Case, ESearchDir::FromStart, 0);
    if (At == INDEX_NONE)
        return 0;

    // Copies From and To first: either may be this string.
    const FString Needle(From);
    const FString Replacement(To);
    std::u16string Result;
    Result.reserve(Data.size());
    int32 Count = 0;
    int32 Copied = 0;
    // Data stays untouched while Result is built, so the positions stay valid. Copied is the end
    // of the last match in the old text, and replaced text is not searched again: "aaa" with "aa"
    // to "b" gives "ba" and a count of 1.
    while (At != INDEX_NONE)
    {
        Result.append(Data, static_cast<size_t>(Copied), static_cast<size_t>(At - Copied));
        Result += Replacement.Data;
        Copied = At + Needle.Len();
        ++Count;
        At = Find(Needle, Case, ESearchDir::FromStart, Copied);
    }
    // Adds what follows the last match; Copied may equal the length, in which case nothing is
    // appended.
    Result.append(Data, static_cast<size_t>(Copied), std::u16string::npos);
    Data = std::move(Result);
    return Count;
}

void FString::RemoveAt(int32 Index, int32 Count)
{
    const int64 First = std::clamp<int64>(Index, 0, Len());
    // Removes the part of the window that overlaps the string: Index -2 with Count 5 removes the
    // first 3 units. The sum is 64-bit so a huge Count cannot overflow, and a negative Count
    // removes nothing.
    const int64 Last = std::clamp<int64>(static_cast<int64>(Index) + std::max(Count, 0), First, Len());
    Data.erase(static_cast<size_t>(First), static_cast<size_t>(Last - First));
}

void FString::InsertAt(int32 Index, TCHAR Char)
{
    // An index before the start inserts at the front and one past the end appends.
    Data.insert(Data.begin() + ClampInt(Index, 0, Len()), Char);
}

void FString::InsertAt(int32 Index, const FString& Text)
{
    const std::u16string Copy(Text.Data); // Text may be this string
    Data.insert(static_cast<size_t>(ClampInt(Index, 0, Len())), Copy);
}

void FString::RemoveSpacesInline()
{
    // Removes only U+0020; tabs and other whitespace stay.
    Data.erase(std::remove(Data.begin(), Data.end(), u' '), Data.end());
}

FString FString::Left(int32 Count) const
{
    return FString(Data.substr(0, static_cast<size_t>(ClampInt(Count, 0, Len()))));
}

FString FString::Right(int32 Count) const
{
    const int32 Keep = ClampInt(Count, 0, Len());
    return FString(Data.substr(static_cast<size_t>(Len() - Keep)));
}

FString FString::Mid(int32 Start, int32 Count) const
{
    const int64 First = std::clamp<int64>(Start, 0, Len());
    // Uses the same window rule as RemoveAt, so a start before the string uses up part of Count.
    const int64 Last = std::clamp<int64>(static_cast<int64>(Start) + std::max(Count, 0), First, Len());
    return FString(Data.substr(static_cast<size_t>(First), static_cast<size_t>(Last - First)));
}

FString FString::LeftChop(int32 Count) const
{
    // Drops Count units from the right end and keeps the left: chopping 2 from "hello" gives
    // "hel". A negative Count drops nothing.
    return Left(ClampInt(static_cast<int64>(Len()) - std::max(Count, 0), 0, Len()));
}

FString FString::RightChop(int32 Count) const
{
    // Drops from the left end instead: chopping 2 from "hello" gives "llo".
    return Right(ClampInt(static_cast<int64>(Len()) - std::max(Count, 0), 0, Len()));
}

FString FString::ToUpper() const
{
    FString Result(*this);
    // Each unit maps to exactly one unit, so the length never changes.
    for (TCHAR& C : Result.Data)
        C = FChar::ToUpper(C);
    return Result;
}

FString FString::ToLower() const
{
    FString Result(*this);
    for (TCHAR& C : Result.Data)
        C = FChar::ToLower(C);
    return Result;
}

FString FString::TrimStart() const
{
    size_t First = 0;
    while (First < Data.size() && FChar::IsWhitespace(Data[First]))
        ++First;
    // For text that is all whitespace First equals the size, which substr accepts and answers with
    // an empty string.
    return FString(Data.substr(First));
}

FString FString::TrimEnd() const
{
    size_t Last = Data.size();
    while (Last > 0 && FChar::IsWhitespace(Data[Last - 1]))
        --Last;
    return FString(Data.substr(0, Last));
}

FString FString::TrimStartAndEnd() const
{
    return TrimStart().TrimEnd();
}

bool FString::Split(const FString& Separator, FString* LeftPart, FString* RightPart, ESearchCase Case,
                    ESearchDir Dir) const
{
    // Dir chooses which separator counts when there are several: "a=b=c" splits into "a" and "b=c"
    // going forward, or "a=b" and "c" going backward. Without a match the outputs are left
    // untouched.
    const int32 At = Find(Separator, Case, Dir);
    if (At == INDEX_NONE)
        return false;
    // Both parts first: an output may be this string.
    FString LeftText = Left(At);
    FString RightText = Mid(At + Separator.Len());
    // Either output may be null when the caller needs only one side.
    if (LeftPart)
        *LeftPart = std::move(LeftText);
    if (RightPart)
        *RightPart = std::move(RightText);
    return true;
}

int32 FString::ParseIntoArray(TArray<FString>& Out, const TCHAR* Delimiter, bool bCullEmpty) const
{
    // Copies first: Out may hold this string or the delimiter.
    const std::u16string Source(Data);
    const std::u16string Delim = Delimiter ? std::u16string(Delimiter) : std::u16string();
    Out.Reset();
    // Decides in one place whether an empty piece is kept: "a,,b" yields two pieces when culling
    // and three otherwise.
    auto AddPiece = [&](size_t From, size_t To)
    {
        if (To > From || !bCullEmpty)
            Out.Add(FString(Source.substr(From, To - From)));
    };
    // Without a delimiter the whole text is one piece. This also keeps the loop below from running
    // forever, since an empty search text would match again at the same place.
    if (Delim.empty())
    {
        AddPiece(0, Source.size());
        return Out.Num();
    }
    size_t From = 0;
    for (size_t At = Source.find(Delim); At != std::u16string::npos; At = Source.find(Delim, From))
    {
        AddPiece(From, At);
        From = At + Delim.size();
    }
    // The text after the last delimiter is a piece too, so "a," ends with an empty one unless
    // empties are culled.
    AddPiece(From, Source.size());
    return Out.Num();
}

bool FString::IsNumeric() const
{
    size_t I = 0;
    if (I < Data.size() && (Data[I] == u'-' || Data[I] == u'+'))
        ++I;
    bool bDot = false;
    bool bDigit = false;
    for (; I < Data.size(); ++I)
    {
        if (Data[I] == u'.')
        {
            if (bDot)
                return false;
            bDot = true;
        }
        else if (FChar::IsDigit(Data[I]))
        {
            bDigit = true;
        }
        else
        {
            return false;
        }
    }
    // Requiring a digit rejects "", "-" and ".", while "5." and ".5" pass. Exponents and
    // surrounding spaces are not accepted.
    return bDigit;
}

// ---------------------------------------------------------------------------------------------------------
// Formatting

namespace
{
void AppendPadded(std::u16string& Out, std::u16string_view Text, int Width, bool bLeftJustify)
{
    // Text wider than Width is kept whole, and a Width of -1, meaning none was given, adds no
    // padding. The order of the tests avoids an unsigned wrap in the subtraction.
    const size_t Pad = Width > 0 && static_cast<size_t>(Width) > Text.size() ? Width - Text.size() : 0;
    if (!bLeftJustify)
        Out.append(Pad, u' ');
    Out += Text;
    if (bLeftJustify)
        Out.append(Pad, u' ');
}

// One C-library conversion into Out; the buffer grows for long results.
template <typename T> void AppendFormatted(std::u16string& Out, const char* Spec, T Value)
{
    char Stack[128];
    const int Needed = std::snprintf(Stack, sizeof(Stack), Spec, Value);
    // A negative result is a conversion error; nothing is appended for it.
    if (Needed < 0)
        return;
    // snprintf returns the length without the terminator, so the comparison is strict: 127
    // characters fit on the stack and 128 need the heap buffer.
    if (static_cast<size_t>(Needed) < sizeof(Stack))
    {
        AppendAscii(Out, Stack, static_cast<size_t>(Needed));
        return;
    }
    std::string Heap(static_cast<size_t>(Needed) + 1, '\0');
    // Formatting twice works because Value was already taken out of the argument list by the
    // caller; a va_arg read could not be repeated.
    std::snprintf(Heap.data(), Heap.size(), Spec, Value);
    AppendAscii(Out, Heap.data(), static_cast<size_t>(Needed));
}

// Records the length modifier of a conversion, so that PrintfV takes each argument off the list
// with a matching type.
enum class ELength
{
    None,
    Char,
    Short,
    Long,
    LongLong,
    Size,
    Max,
    PtrDiff,
    LongDouble
};
} // namespace

FString FString::Printf(const TCHAR* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    FString Result = PrintfV(Format, Args);
    va_end(Args);
    return Result;
}

// Copies plain runs, parses each % sequence and takes its arguments strictly in the order width,
// precision, value. Text and characters are padded here because they are UTF-16; numbers and
// pointers go through snprintf with a rebuilt narrow specification. A null Format gives an empty
// string.
FString FString::PrintfV(const TCHAR* Format, va_list InArgs)
{
    FString Result;
    if (!Format)
        return Result;
    std::u16string& Out = Result.Data;

    va_list Args;
    // Works on a copy so the caller's list is not advanced by the reads here.
    va_copy(Args, InArgs);
    const TCHAR* P = Format;
    while (*P)
    {
        if (*P != u'%')
        {
            const TCHAR* Run = P;
            while (*P && *P != u'%')
                ++P;
            Out.append(Run, static_cast<size_t>(P - Run));
            continue;
        }
        // Remembers where the sequence began, so that an incomplete or unknown one can be copied
        // out unchanged.
        const TCHAR* SpecStart = P++;
        if (*P == u'%')
        {
            Out += u'%';
            ++P;
            continue;
        }

        std::string Flags;
        while (*P == u'-' || *P == u'+' || *P == u' ' || *P == u'#' || *P == u'0')
        {
            // Repeated flags are dropped, which keeps the rebuilt specification short however many
            // the format contains.
            if (Flags.find(static_cast<char>(*P)) == std::string::npos)
                Flags += static_cast<char>(*P);
            ++P;
        }
        auto ReadNumber = [&P]()
        {
            int Value = 0;
            while (FChar::IsDigit(*P))
            {
                // The cap is applied after each digit, so the multiplication cannot overflow
                // either, and the remaining digits are still consumed.
                Value = std::min(Value * 10 + (*P - u'0'), 100000); // bounds absurd widths
                ++P;
            }
            return Value;
        };
        int Width = -1;
        if (*P == u'*')
        {
            Width = va_arg(Args, int);
            ++P;
            if (Width < 0)
            {
                // As in C, a negative width argument means left-justify with its absolute value:
                // -8 acts like the flag '-' and width 8.
                if (Flags.find('-') == std::string::npos)
                    Flags += '-';
                // INT32_MIN is singled out because negating it would overflow.
                Width = Width == INT32_MIN ? 100000 : std::min(-Width, 100000);
            }
        }
        else if (FChar::IsDigit(*P))
        {
            Width = ReadNumber();
        }
        int Precision = -1;
        if (*P == u'.')
        {
            ++P;
            if (*P == u'*')
            {
                Precision = va_arg(Args, int);
                ++P;
                // As in C, a negative precision argument counts as none given.
                if (Precision < 0)
                    Precision = -1;
                Precision = std::min(Precision, 100000);
            }
            else
            {
                // A dot without digits reads as precision 0, so "%.f" prints no decimals.
                Precision = ReadNumber();
            }
        }

        ELength Length = ELength::None;
        const char* LengthText = "";
        // Two-letter modifiers are checked by looking one unit further. That read is in bounds,
        // since the unit before it was not the terminator.
        switch (*P)
        {
        case u'h':
            ++P;
            if (*P == u'h')
            {
                ++P;
                Length = ELength::Char;
                LengthText = "hh";
            }
            else
            {
                Length = ELength::Short;
                LengthText = "h";
            }
            break;
        case u'l':
            ++P;
            if (*P == u'l')
            {
                ++P;
                Length = ELength::LongLong;
                LengthText = "ll";
            }
            else
            {
                Length = ELength::Long;
                LengthText = "l";
            }
            break;
        case u'z':
            ++P;
            Length = ELength::Size;
            LengthText = "z";
            break;
        case u'j':
            ++P;
            Length = ELength::Max;
            LengthText = "j";
            break;
        case u't':
            ++P;
            Length = ELength::PtrDiff;
            LengthText = "t";
            break;
        case u'L':
            ++P;
            Length = ELength::LongDouble;
            LengthText = "L";
            break;
        default:
            break;
        }

        const TCHAR Conversion = *P;
        if (Conversion == 0)
        {
            // A lone '%' sequence at the end: keep it as it is.
            Out.append(SpecStart, static_cast<size_t>(P - SpecStart));
            break;
        }
        // Steps over the conversion letter before the switch, so the default case copies it along
        // with the rest of the sequence.
        ++P;

        const bool bLeftJustify = Flags.find('-') != std::string::npos;
        // Rebuilds the sequence with any '*' already replaced by its number: "%-*ld" with a width
        // argument of 6 becomes "%-6ld". Only the value itself is then left for snprintf.
        std::string Spec = "%" + Flags;
        if (Width >= 0)
            Spec += std::to_string(Width);
        if (Precision >= 0)
            Spec += "." + std::to_string(Precision);
        Spec += LengthText;
        Spec += static_cast<char>(Conversion);

        switch (Conversion)
        {
        case u's':
        case u'S':
        {
            std::u16string Text;
            // %s and %ls take UTF-16 text, while %S and %hs take UTF-8. Passing the other kind
            // would make the pointer be read with the wrong unit size.
            if (Conversion == u's' && Length != ELength::Short)
            {
                const TCHAR* Arg = va_arg(Args, const TCHAR*);
                Text = Arg ? Arg : u"(null)";
            }
            else
            {
                const char* Arg = va_arg(Args, const char*);
                Text = Arg ? Utf8ToUtf16(Arg) : u"(null)";
            }
            // Precision cuts after conversion and counts UTF-16 units. The argument must be
            // terminated even when a precision is given, because it has been read in full by now.
            if (Precision >= 0 && Text.size() > static_cast<size_t>(Precision))
                Text.resize(static_cast<size_t>(Precision));
            AppendPadded(Out, Text, Width, bLeftJustify);
            break;
        }
        case u'c':
        {
            // Small character types arrive promoted to int, so they have to be read as int and
            // narrowed afterwards.
            const TCHAR Char = static_cast<TCHAR>(va_arg(Args, int));
            AppendPadded(Out, std::u16string_view(&Char, 1), Width, bLeftJustify);
            break;
        }
        case u'd':
        case u'i':
            switch (Length)
            {
            case ELength::Long:
                AppendFormatted(Out, Spec.c_str(), va_arg(Args, long));
                break;
            case ELength::LongLong:
                AppendFormatted(Out, Spec.c_str(), va_arg(Args, long long));
                break;
            case ELength::Size:
            case ELength::PtrDiff:
                AppendFormatted(Out, Spec.c_str(), va_arg(Args, std::ptrdiff_t));
                break;
            case ELength::Max:
                AppendFormatted(Out, Spec.c_str(), va_arg(Args, std::intmax_t));
                break;
            default: // char and short arrive promoted to int
                // The modifier is still in Spec, so snprintf narrows the value itself: 300 with
                // %hhd prints as 44 on a platform with 8-bit char.
                AppendFormatted(Out, Spec.c_str(), va_arg(Args, int));
                break;
            }
            break;
        case u'u':
        case u'o':
        case u'x':
        case u'X':
            switch (Length)
            {
            case ELength::Long:
                AppendFormatted(Out, Spec.c_str(), va_arg(Args, unsigned long));
                break;
            case ELength::LongLong:
                AppendFormatted(Out, Spec.c_str(), va_arg(Args, unsigned long long));
                break;
            case ELength::Size:
            case ELength::PtrDiff:
                AppendFormatted(Out, Spec.c_str(), va_arg(Args, std::size_t));
                break;
            case ELength::Max:
                AppendFormatted(Out, Spec.c_str(), va_arg(Args, std::uintmax_t));
                break;
            default:
                AppendFormatted(Out, Spec.c_str(), va_arg(Args, unsigned int));
                break;
            }
            break;
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G':
        case u'a':
        case u'A':
            // A float argument arrives promoted to double, so only the L modifier calls for
            // another type; %f and %lf read the same.
            if (Length == ELength::LongDouble)
                AppendFormatted(Out, Spec.c_str(), va_arg(Args, long double));
            else
                AppendFormatted(Out, Spec.c_str(), va_arg(Args, double));
            break;
        case u'p':
            AppendFormatted(Out, Spec.c_str(), va_arg(Args, void*));
            break;
        // The pointer is still taken off the list so that later conversions read their own
        // arguments; no text is produced.
        case u'n':
            (void)va_arg(Args, void*); // never written through
            break;
        default:
            // Unknown conversion: no argument is taken, the text stays.
            Out.append(SpecStart, static_cast<size_t>(P - SpecStart));
            break;
        }
    }
    va_end(Args);
    return Result;
}

FString FString::FromInt(int32 Value)
{
    return FString(std::to_string(Value));
}

namespace
{
// The shortest fixed-point text of Value that reads back as the same value of its type.
template <typename T> std::string ShortestFixed(T Value)
{
    char Buffer[512]; // the longest double in fixed notation is about 330 characters
    const std::to_chars_result Written =
        std::to_chars(Buffer, Buffer + sizeof(Buffer), Value, std::chars_format::fixed);
    // If the buffer were too small, the fallback prints six decimals, whose trailing zeros
    // FinishFloatText removes.
    if (Written.ec != std::errc())
        return std::to_string(Value);
    return std::string(Buffer, Written.ptr);
}

FString FinishFloatText(std::string Text, int32 MinFractionalDigits)
{
    const int32 MinDigits = std::clamp(MinFractionalDigits, 0, 400);
    size_t Dot = Text.find('.');
    if (Dot != std::string::npos)
    {
        // Only text with a dot is trimmed, so the zeros of "100" stay. The dot itself ends the
        // loop before the text can run empty.
        while (Text.back() == '0')
            Text.pop_back();
        if (Text.back() == '.')
            Text.pop_back();
    }
    Dot = Text.find('.');
    const size_t Fraction = Dot == std::string::npos ? 0 : Text.size() - Dot - 1;
    // Pads up to the minimum after trimming: "2.5" with 3 becomes "2.500", and "3" with 1 gains a
    // dot and becomes "3.0". With 0 a whole number stays without a dot.
    if (Fraction < static_cast<size_t>(MinDigits))
    {
        if (Dot == std::string::npos)
            Text += '.';
        Text.append(static_cast<size_t>(MinDigits) - Fraction, '0');
    }
    return FString(Text);
}

FString NonFiniteText(double Value)
{
    // NaN is tested first because every ordering comparison with it is false, which would
    // otherwise label it "inf". Its sign is not shown.
    if (std::isnan(Value))
        return FString(u"nan");
    return FString(Value < 0 ? u"-inf" : u"inf");
}
} // namespace

FString FString::SanitizeFloat(double Value, int32 MinFractionalDigits)
{
    if (!std::isfinite(Value))
        return NonFiniteText(Value);
    std::string Text = ShortestFixed(Value);
    // A float promoted to double should print as the float it was.
    const float AsFloat = static_cast<float>(Value);
    // Equality after the round trip shows that Value fits a float exactly. For 0.1f the double
    // text is "0.10000000149011612" and the float text "0.1"; the shorter one wins. Such text
    // reads back as the same float, not necessarily as the same double.
    if (static_cast<double>(AsFloat) == Value)
    {
        std::string FloatText = ShortestFixed(AsFloat);
        if (FloatText.size() < Text.size())
            Text = std::move(FloatText);
    }
    return FinishFloatText(std::move(Text), MinFractionalDigits);
}

FString FString::SanitizeFloat(float Value, int32 MinFractionalDigits)
{
    if (!std::isfinite(Value))
        return NonFiniteText(Value);
    return FinishFloatText(ShortestFixed(Value), MinFractionalDigits);
}

// ---------------------------------------------------------------------------------------------------------
// Numbers from text

double _wtof(const TCHAR* Text)
{
    // Null and text without a leading number both give 0, so a caller cannot tell them from a real
    // zero.
    if (!Text)
        return 0.0;
    const TCHAR* P = Text;
    while (*P && FChar::IsWhitespace(*P))
        ++P;

    bool bNegative = false;
    // The sign is consumed here because from_chars accepts no leading plus; it is applied again at
    // each return.
    if (*P == u'+' || *P == u'-')
        bNegative = *P++ == u'-';

    // Ignores case and moves P only on a full match. A terminator in the text counts as a
    // mismatch, so nothing past it is read. What follows the word is not checked.
    auto MatchWord = [&P](const char* Word)
    {
        size_t I = 0;
        for (; Word[I]; ++I)
            if (FChar::ToLower(P[I]) != static_cast<TCHAR>(Word[I]))
                return false;
        P += I;
        return true;
    };
    if (MatchWord("infinity") || MatchWord("inf"))
        return bNegative ? -HUGE_VAL : HUGE_VAL;
    if (MatchWord("nan"))
        return bNegative ? -std::nan("") : std::nan("");

    // Copy the longest number prefix into narrow text for from_chars (which ignores the locale).
    std::string Number;
    int64 Magnitude = 0; // decimal exponent of the leading nonzero digit, to tell overflow from underflow
    bool bSeenNonZero = false;
    bool bAnyDigit = false;
    while (FChar::IsDigit(*P))
    {
        bSeenNonZero |= *P != u'0';
        // Counts integer digits from the first nonzero one, while zeros right after the dot count
        // down below: 123 gives 3 and 0.001 gives -2.
        Magnitude += bSeenNonZero ? 1 : 0;
        Number += static_cast<char>(*P++);
        bAnyDigit = true;
    }
    if (*P == u'.')
    {
        Number += '.';
        ++P;
        while (FChar::IsDigit(*P))
        {
            if (!bSeenNonZero && *P == u'0')
                --Magnitude;
            bSeenNonZero |= *P != u'0';
            Number += static_cast<char>(*P++);
            bAnyDigit = true;
        }
    }
    if (!bAnyDigit)
        return 0.0;
    if (*P == u'e' || *P == u'E')
    {
        const TCHAR* Exponent = P + 1;
        if (*Exponent == u'+' || *Exponent == u'-')
            ++Exponent;
        // The exponent is used only if a digit follows, so "2e" and "2e+" still read as 2.
        if (FChar::IsDigit(*Exponent))
        {
            std::string ExponentText(1, 'e');
            for (const TCHAR* E = P + 1; E != Exponent; ++E)
                ExponentText += static_cast<char>(*E);
            int64 ExponentValue = 0;
            for (P = Exponent; FChar::IsDigit(*P); ++P)
            {
                // Capped so that a very long exponent cannot overflow. All its digits still go
                // into the text for from_chars.
                ExponentValue = std::min<int64>(ExponentValue * 10 + (*P - u'0'), 1000000);
                ExponentText += static_cast<char>(*P);
            }
            // Index 1 exists because at least one digit was appended; it holds either the sign or
            // the first digit.
            Magnitude += ExponentText[1] == '-' ? -ExponentValue : ExponentValue;
            Number += ExponentText;
        }
    }

    // Zero is settled before parsing, which keeps the sign of "-0" and makes the exponent
    // irrelevant in text such as "0e999".
    if (!bSeenNonZero)
        return bNegative ? -0.0 : 0.0;
    double Value = 0.0;
    const std::from_chars_result Parsed =
        std::from_chars(Number.data(), Number.data() + Number.size(), Value);
    // from_chars reports overflow and underflow with the same code and leaves Value as it was, so
    // Magnitude decides: 1e400 gives 401 and becomes infinity, 1e-400 gives -399 and becomes 0.
    if (Parsed.ec == std::errc::result_out_of_range)
        Value = Magnitude > 0 ? HUGE_VAL : 0.0;
    return bNegative ? -Value : Value;
}

// ---------------------------------------------------------------------------------------------------------

FString LexToString(bool Value)
{
    return FString(Value ? u"true" : u"false");
}

// Calling the float overload keeps the shortest digits for float precision without going through
// double.
FString LexToString(float Value)
{
    return FString::SanitizeFloat(Value);
}

FString LexToString(double Value)
{
    return FString::SanitizeFloat(Value);
}
