/*
 * Runs FString and its helpers through tables of inputs and expected results: case-blind
 * comparison and hashing, searching, editing, UTF-8 conversion, printf-style formatting, and
 * numbers to and from text. FString's own == ignores case, so checks of exact spelling convert to
 * std::string first, mostly through U8. The editing tests also fix what happens at the edges, such
 * as indices outside the text, empty needles, and a string passed as an argument to its own edit.
 * In the table loops a trace or a streamed message identifies the failing row.
 */
#include "Array.h"
#include "Map.h"
#include "UnrealString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <unordered_map>

namespace
{
// Exact (case-sensitive) text for assertions, readable in failure messages.
std::string U8(const FString& S)
{
    return S.ToUtf8();
}
} // namespace

TEST(FStringCase, EqualityCompareAndHashIgnoreCase)
{
    struct FCase
    {
        const char* A;
        const char* B;
        // This flag decides the result of ==, !=, Compare and the default Equals together; the
        // explicit CaseSensitive call alone is judged by bEqualExactly.
        bool bEqualIgnoringCase;
        bool bEqualExactly;
    };
    // No expansion of ß to SS takes place, so Straße (6 units) differs from STRASSE (7). The pair
    // ÿ and Ÿ is U+00FF and U+0178, so a fixed offset between small and capital letters is not
    // enough to fold it.
    const FCase Cases[] = {
        {"Door", "Door", true, true},
        {"Door", "DOOR", true, false},
        {"door", "dOoR", true, false},
        {"Äpfel", "äPFEL", true, false},
        {"ÿ", "Ÿ", true, false},
        {"Łódź", "ŁÓDŹ", true, false},
        {"Ωμέγα", "ΩΜΈΓΑ", true, false},
        {"Привет", "ПРИВЕТ", true, false},
        {"abc", "abd", false, false},
        {"abc", "abcd", false, false},
        {"", "", true, true},
        {"a_b", "A_B", true, false},
        {"Straße", "STRASSE", false, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(std::string(C.A) + " / " + C.B);
        const FString A(C.A), B(C.B);
        EXPECT_EQ(A.Equals(B), C.bEqualIgnoringCase);
        EXPECT_EQ(A == B, C.bEqualIgnoringCase);
        EXPECT_EQ(A != B, !C.bEqualIgnoringCase);
        EXPECT_EQ(A == C.B, C.bEqualIgnoringCase);
        EXPECT_EQ(A.Equals(B, ESearchCase::CaseSensitive), C.bEqualExactly);
        EXPECT_EQ(A.Compare(B) == 0, C.bEqualIgnoringCase);
        // Hashes are compared for equal pairs alone, since two different strings may share a hash.
        if (C.bEqualIgnoringCase)
        {
            EXPECT_EQ(A.Hash(), B.Hash());
        }
    }
}

TEST(FStringCase, OrderingIgnoresCaseUnlessAsked)
{
    // Raw code units would give the opposite answer, as B is 66 and a is 97.
    EXPECT_LT(FString("apple").Compare(FString("Banana")), 0);
    EXPECT_GT(FString("Banana").Compare(FString("apple")), 0);
    EXPECT_TRUE(FString("apple") < FString("BANANA"));
    EXPECT_LT(FString("ab").Compare(FString("ABC")), 0);
    // Exactly, upper case sorts before lower case.
    EXPECT_LT(FString("B").Compare(FString("a"), ESearchCase::CaseSensitive), 0);
}

TEST(FStringCase, KeysOfHashMapsIgnoreCase)
{
    std::unordered_map<FString, int32> Std;
    Std[FString("Health")] = 1;
    Std[FString("HEALTH")] = 2;
    EXPECT_EQ(Std.size(), 1u);
    // operator[] would insert a missing key with the value 0, so reading 2 shows that the
    // lower-case key reached the existing entry.
    EXPECT_EQ(Std[FString("health")], 2);

    TMap<FString, int32> Map;
    Map.Add(FString("Ammo"), 5);
    Map.Add(FString("AMMO"), 6);
    EXPECT_EQ(Map.Num(), 1);
    // This has to be an ASSERT, because the next line dereferences the result.
    ASSERT_NE(Map.Find(FString("aMmO")), nullptr);
    EXPECT_EQ(*Map.Find(FString("aMmO")), 6);
    EXPECT_EQ(Map.Find(FString("Ammo2")), nullptr);
}

TEST(FStringCase, UpperAndLower)
{
    EXPECT_EQ(U8(FString("Héllo, Wörld 1!").ToUpper()), "HÉLLO, WÖRLD 1!");
    EXPECT_EQ(U8(FString("ÀÉÎÕÜ ŸŁ").ToLower()), "àéîõü ÿł");
    EXPECT_EQ(FChar::ToUpper(u'ß'), u'ß'); // no single-unit capital
    // ÷ (U+00F7) and × (U+00D7) lie 32 apart, just like the Latin-1 letter pairs around them. They
    // are not letters, so a plain offset over the whole range would wrongly turn one into the
    // other.
    EXPECT_EQ(FChar::ToUpper(u'÷'), u'÷');
    EXPECT_EQ(FChar::ToLower(u'×'), u'×');
}

TEST(FStringSearch, FindInBothDirectionsFromStartPositions)
{
    struct FCase
    {
        const char* Text;
        const char* Sub;
        ESearchCase Case;
        ESearchDir Dir;
        // Forward, this is the lowest index at which a match may begin. Backward, a match must
        // begin before it: in abcABCabc a start of 7 finds the match at 6, but a start of 6 finds
        // the one at 3. INDEX_NONE searches the whole text in either direction.
        int32 Start;
        int32 Expected;
    };
    constexpr ESearchCase Ign = ESearchCase::IgnoreCase, Exact = ESearchCase::CaseSensitive;
    constexpr ESearchDir Fwd = ESearchDir::FromStart, Back = ESearchDir::FromEnd;
    // Starts outside the text are clamped: forward, -5 acts like 0 and 1000 finds nothing;
    // backward, 1000 acts like the end and -7 finds nothing, unlike INDEX_NONE. Results count
    // UTF-16 units, so the second word of the last row begins at 6, although Ä takes two bytes in
    // UTF-8.
    const FCase Cases[] = {
        // "abcABCabc": matches ignoring case at 0, 3 and 6.
        {"abcABCabc", "abc", Ign, Fwd, INDEX_NONE, 0},
        {"abcABCabc", "ABC", Ign, Fwd, 1, 3},
        {"abcABCabc", "abc", Ign, Fwd, 6, 6},
        {"abcABCabc", "abc", Ign, Fwd, 7, INDEX_NONE},
        {"abcABCabc", "abc", Ign, Fwd, -5, 0},
        {"abcABCabc", "abc", Ign, Fwd, 1000, INDEX_NONE},
        {"abcABCabc", "ABC", Exact, Fwd, INDEX_NONE, 3},
        {"abcABCabc", "ABC", Exact, Fwd, 4, INDEX_NONE},
        {"abcABCabc", "abc", Ign, Back, INDEX_NONE, 6},
        {"abcABCabc", "abc", Ign, Back, 7, 6},
        {"abcABCabc", "abc", Ign, Back, 6, 3},
        {"abcABCabc", "abc", Ign, Back, 1, 0},
        {"abcABCabc", "abc", Ign, Back, 0, INDEX_NONE},
        {"abcABCabc", "abc", Ign, Back, -7, INDEX_NONE},
        {"abcABCabc", "abc", Ign, Back, 1000, 6},
        {"abcABCabc", "ABC", Exact, Back, INDEX_NONE, 3},
        {"abcABCabc", "abc", Exact, Back, 6, 0},
        // Overlapping matches, empty and oversized needles.
        {"aaaa", "aa", Ign, Fwd, 1, 1},
        {"aaaa", "aa", Ign, Back, INDEX_NONE, 2},
        {"abc", "", Ign, Fwd, INDEX_NONE, INDEX_NONE},
        {"abc", "", Ign, Back, INDEX_NONE, INDEX_NONE},
        {"abc", "abcd", Ign, Fwd, INDEX_NONE, INDEX_NONE},
        {"", "a", Ign, Back, INDEX_NONE, INDEX_NONE},
        {"Ärger ärger", "ÄRGER", Ign, Back, INDEX_NONE, 6},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(std::string(C.Text) + " / " + C.Sub + " from " + std::to_string(C.Start) +
                     (C.Dir == Back ? " backward" : " forward"));
        EXPECT_EQ(FString(C.Text).Find(FString(C.Sub), C.Case, C.Dir, C.Start), C.Expected);
    }
}

TEST(FStringSearch, ContainsStartsWithEndsWith)
{
    const FString S("Sentinel_BP_C");
    EXPECT_TRUE(S.Contains(FString("bp")));
    EXPECT_FALSE(S.Contains(FString("bp"), ESearchCase::CaseSensitive));
    EXPECT_TRUE(S.StartsWith(FString("SENTINEL")));
    EXPECT_FALSE(S.StartsWith(FString("SENTINEL"), ESearchCase::CaseSensitive));
    EXPECT_TRUE(S.EndsWith(FString("_c")));
    // The suffix has 15 units and the text 13, so the comparison would begin at -2 if the lengths
    // were not checked first.
    EXPECT_FALSE(S.EndsWith(FString("x_Sentinel_BP_C")));
    // An empty prefix counts as present, whereas Find reports an empty needle as not found.
    EXPECT_TRUE(S.StartsWith(FString()));
    EXPECT_EQ(S.FindChar(u'_'), 8);
    EXPECT_EQ(S.FindChar(u'#'), INDEX_NONE);
}

TEST(FStringEdit, ReplaceEveryOccurrence)
{
    struct FCase
    {
        const char* Text;
        const char* From;
        const char* To;
        ESearchCase Case;
        const char* Expected;
        int32 Count;
    };
    // Matches do not overlap, and inserted text is not searched again. In aaa the needle aa
    // matches at 0 and the search resumes at 2, where a single a is left, so the result is aa with
    // a count of 1. Replacing a by aa in ab therefore ends at aab instead of growing without end.
    const FCase Cases[] = {
        {"a.b.c", ".", "::", ESearchCase::IgnoreCase, "a::b::c", 2},
        {"Door DOOR door", "door", "gate", ESearchCase::IgnoreCase, "gate gate gate", 3},
        {"Door DOOR door", "door", "gate", ESearchCase::CaseSensitive, "Door DOOR gate", 1},
        {"aaa", "aa", "a", ESearchCase::IgnoreCase, "aa", 1},
        {"ab", "a", "aa", ESearchCase::IgnoreCase, "aab", 1},
        {"abc", "", "x", ESearchCase::IgnoreCase, "abc", 0},
        {"abc", "x", "y", ESearchCase::IgnoreCase, "abc", 0},
        {"abc", "abc", "", ESearchCase::IgnoreCase, "", 1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(std::string(C.Text) + " / " + C.From);
        const FString Original(C.Text);
        EXPECT_EQ(U8(Original.Replace(FString(C.From), FString(C.To), C.Case)), C.Expected);
        // Replace works on a copy and must leave its source alone; ReplaceInline edits in place
        // and returns the number of replacements.
        EXPECT_EQ(U8(Original), C.Text);
        FString Inline(C.Text);
        EXPECT_EQ(Inline.ReplaceInline(FString(C.From), FString(C.To), C.Case), C.Count);
        EXPECT_EQ(U8(Inline), C.Expected);
    }

    FString Self("loop");
    // The needle is the very string being rewritten, so its text must stay readable until the edit
    // is done.
    EXPECT_EQ(Self.ReplaceInline(Self, FString("x")), 1);
    EXPECT_EQ(U8(Self), "x");
}

TEST(FStringEdit, RemoveAtAndInsertAtClampPositions)
{
    struct FRemove
    {
        int32 Index;
        int32 Count;
        const char* Expected;
    };
    // The range is cut to the text after its end is worked out, so positions before 0 use up
    // Count: {-2, 3} covers -2, -1 and 0 and removes just the a, while {-10, 3} ends before the
    // text. A Count of zero or less removes nothing. The extreme rows need an end computed without
    // 32-bit overflow, since INT32_MAX + INT32_MAX does not fit in an int32.
    const FRemove Removes[] = {
        {1, 2, "adef"},
        {0, 1, "bcdef"},
        {-2, 3, "bcdef"},
        {-10, 3, "abcdef"},
        {4, 100, "abcd"},
        {6, 1, "abcdef"},
        {10, 1, "abcdef"},
        {2, -1, "abcdef"},
        {2, 0, "abcdef"},
        {0, INT32_MAX, ""},
        {INT32_MAX, INT32_MAX, "abcdef"},
        {INT32_MIN, INT32_MAX, "abcdef"},
    };
    for (const FRemove& R : Removes)
    {
        SCOPED_TRACE(std::to_string(R.Index) + ", " + std::to_string(R.Count));
        FString S("abcdef");
        S.RemoveAt(R.Index, R.Count);
        EXPECT_EQ(U8(S), R.Expected);
    }

    struct FInsert
    {
        int32 Index;
        const char* Expected;
    };
    // A negative index inserts at the front and one past the end appends. The character and string
    // overloads must agree on this.
    const FInsert Inserts[] = {{0, "-abc"}, {1, "a-bc"}, {3, "abc-"}, {-5, "-abc"}, {99, "abc-"}};
    for (const FInsert& I : Inserts)
    {
        SCOPED_TRACE(I.Index);
        FString Char("abc");
        Char.InsertAt(I.Index, u'-');
        EXPECT_EQ(U8(Char), I.Expected);
        FString Text("abc");
        Text.InsertAt(I.Index, FString("-"));
        EXPECT_EQ(U8(Text), I.Expected);
    }

    FString Self("ab");
    // The inserted text is the string itself, so it has to be read before the buffer shifts: a,
    // then ab, then b.
    Self.InsertAt(1, Self);
    EXPECT_EQ(U8(Self), "aabb");
}

TEST(FStringEdit, RemoveSpacesInlineRemovesEverySpaceOnly)
{
    // The tab stays, so this is narrower than trimming, which treats tabs and line breaks as space
    // too.
    FString S(" a b  c\td ");
    S.RemoveSpacesInline();
    EXPECT_EQ(U8(S), "abc\td");
    FString Spaces("   ");
    Spaces.RemoveSpacesInline();
    EXPECT_TRUE(Spaces.IsEmpty());
}

TEST(FStringEdit, SubstringsClampToTheString)
{
    const FString S("Quobel");
    struct FCase
    {
        FString Got;
        const char* Expected;
    };
    // Mid clips its range as RemoveAt does: Mid(-2, 4) covers -2 to 1, of which 0 and 1 exist,
    // hence Qu. LeftChop drops units from the end and RightChop from the start. A negative count
    // acts as 0, so Left(-1) is empty while RightChop(-1) keeps everything.
    const FCase Cases[] = {
        {S.Left(3), "Quo"},          {S.Left(-1), ""},     {S.Left(99), "Quobel"},
        {S.Right(3), "bel"},         {S.Right(-2), ""},    {S.Right(99), "Quobel"},
        {S.Mid(2), "obel"},          {S.Mid(2, 2), "ob"},  {S.Mid(-2, 4), "Qu"},
        {S.Mid(4, 99), "el"},        {S.Mid(99, 2), ""},   {S.Mid(2, -1), ""},
        {S.LeftChop(2), "Quob"},     {S.LeftChop(99), ""}, {S.RightChop(2), "obel"},
        {S.RightChop(-1), "Quobel"},
    };
    for (size_t I = 0; I < std::size(Cases); ++I)
    {
        // The results are computed while the table is built, so the index is what leads from a
        // failure back to its row.
        SCOPED_TRACE(I);
        EXPECT_EQ(U8(Cases[I].Got), Cases[I].Expected);
    }
}

TEST(FStringEdit, Trim)
{
    EXPECT_EQ(U8(FString(" \t hi  there \r\n").TrimStartAndEnd()), "hi  there");
    EXPECT_EQ(U8(FString("  x ").TrimStart()), "x ");
    EXPECT_EQ(U8(FString("  x ").TrimEnd()), "  x");
    EXPECT_TRUE(FString(" \n\t ").TrimStartAndEnd().IsEmpty());
    EXPECT_TRUE(FString().TrimStartAndEnd().IsEmpty());
}

TEST(FStringEdit, SplitAtFirstOrLastSeparator)
{
    const FString Path("Game.Blueprints.Door");
    FString L, R;
    ASSERT_TRUE(Path.Split(FString("."), &L, &R));
    EXPECT_EQ(U8(L), "Game");
    EXPECT_EQ(U8(R), "Blueprints.Door");
    ASSERT_TRUE(Path.Split(FString("."), &L, &R, ESearchCase::IgnoreCase, ESearchDir::FromEnd));
    EXPECT_EQ(U8(L), "Game.Blueprints");
    EXPECT_EQ(U8(R), "Door");
    // A null output skips that half. The separator is matched ignoring case by default, so
    // BLUEPRINTS cuts at Blueprints.
    ASSERT_TRUE(Path.Split(FString("BLUEPRINTS"), nullptr, &R));
    EXPECT_EQ(U8(R), ".Door");

    // On a miss the outputs keep what they held, so a caller has to test the result before using
    // them.
    L = FString("keep");
    EXPECT_FALSE(Path.Split(FString("/"), &L, &R));
    EXPECT_EQ(U8(L), "keep");

    FString Self("a=b");
    // The left output is also the source, so the half must be cut out before the source is
    // overwritten.
    ASSERT_TRUE(Self.Split(FString("="), &Self, nullptr));
    EXPECT_EQ(U8(Self), "a");
}

TEST(FStringEdit, ParseIntoArray)
{
    // Starts with an element to show that the call replaces the array's contents instead of
    // appending to them.
    TArray<FString> Out{FString("stale")};
    EXPECT_EQ(FString("a,,b,").ParseIntoArray(Out, u","), 2);
    ASSERT_EQ(Out.Num(), 2);
    EXPECT_EQ(U8(Out[0]), "a");
    EXPECT_EQ(U8(Out[1]), "b");

    // With culling off, empty pieces stay: a, empty, b, and a last empty one after the trailing
    // comma. Culling is the default, which is why the first call gives 2.
    EXPECT_EQ(FString("a,,b,").ParseIntoArray(Out, u",", false), 4);
    EXPECT_EQ(U8(Out[1]), "");
    EXPECT_EQ(U8(Out[3]), "");

    EXPECT_EQ(FString("one::two").ParseIntoArray(Out, u"::"), 2);
    EXPECT_EQ(U8(Out[1]), "two");
    EXPECT_EQ(FString("").ParseIntoArray(Out, u","), 0);
    // A null delimiter splits nothing, so the whole text becomes the one element.
    EXPECT_EQ(FString("whole").ParseIntoArray(Out, nullptr), 1);
    EXPECT_EQ(U8(Out[0]), "whole");
}

TEST(FStringNumber, IsNumeric)
{
    // One optional sign, digits and at most one point are accepted, with a digit on at least one
    // side of the point. This is stricter than _wtof, which skips leading space, reads exponents
    // and ignores trailing letters.
    const std::pair<const char*, bool> Cases[] = {
        {"0", true},   {"-12", true},  {"+3.5", true}, {"1.", true},     {".5", true},
        {"", false},   {"-", false},   {".", false},   {"1.2.3", false}, {"1e5", false},
        {" 1", false}, {"12a", false}, {"--1", false},
    };
    for (const auto& [Text, bNumeric] : Cases)
        EXPECT_EQ(FString(Text).IsNumeric(), bNumeric) << Text;
}

TEST(FStringUtf8, RoundTripsNonAsciiAndSurrogatePairs)
{
    const std::string Utf8 = "héllo wörld ✓ 😀";
    const FString S(Utf8);
    // Five units for héllo, five for wörld, one for the check mark, two for the emoji and three
    // spaces make 16.
    ASSERT_EQ(S.Len(), 16); // the emoji takes two code units
    EXPECT_EQ(S[1], u'é');
    EXPECT_EQ(S[12], u'✓');
    // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, are added to 0xD800, and its lower
    // ten, 0x200, to 0xDC00.
    EXPECT_EQ(S[14], 0xD83D);
    EXPECT_EQ(S[15], 0xDE00);
    EXPECT_EQ(S.ToUtf8(), Utf8);
    EXPECT_EQ(FString::FromUtf8(Utf8).GetCharArray(), S.GetCharArray());
    EXPECT_EQ(FString(u"😀").ToUtf8(), "😀");
    EXPECT_TRUE(FString(static_cast<const char*>(nullptr)).IsEmpty());
    EXPECT_TRUE(FString(static_cast<const TCHAR*>(nullptr)).IsEmpty());
}

TEST(FStringUtf8, InvalidSequencesBecomeReplacementCharacters)
{
    struct FCase
    {
        const char* Utf8;
        std::u16string Expected;
    };
    // A sequence that begins validly and breaks off yields one replacement for the bytes read so
    // far, as E2 82 does. A byte that cannot start or continue a valid sequence is replaced by
    // itself: only 80 to 9F may follow ED, so ED A0 80 yields three.
    const FCase Cases[] = {
        {"\xFF", u"\xFFFD"},
        {"a\xC3", u"a\xFFFD"},                             // truncated at the end
        {"\xE2\x82x", u"\xFFFDx"},                         // truncated in the middle
        {"\xC0\xAF", u"\xFFFD\xFFFD"},                     // overlong
        {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},           // encoded surrogate
        {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"}, // past U+10FFFF
        {"\x80z", u"\xFFFDz"},                             // stray continuation byte
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(Utf8ToUtf16(C.Utf8), C.Expected) << C.Utf8;

    // Lone surrogates on the way out.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD800') + u"a"), "\xEF\xBF\xBD"
                                                                "a");
    // EF BF BD is U+FFFD in UTF-8. A low half with no high half before it is as unpaired as a high
    // half followed by a letter, and the neighbouring letter survives in both cases.
    EXPECT_EQ(Utf16ToUtf8(u"a" + std::u16string(1, u'\xDC00')), "a\xEF\xBF\xBD");
}

TEST(FStringPrintf, Conversions)
{
    struct FCase
    {
        FString Got;
        const char* Expected;
    };
    const FString Name(u"Sentinel_3");
    // %s takes UTF-16 text and %hs narrow UTF-8. Each * consumes an int argument before the value
    // it formats. An unknown conversion and a lone percent sign at the end are copied as written.
    // 2.25 is exact in binary, so %.1f meets a true tie and rounds to the even digit, 2.2.
    const FCase Cases[] = {
        {FString::Printf(u"%s has %d ammo", u"Player", 42), "Player has 42 ammo"},
        {FString::Printf(u"%s", *Name), "Sentinel_3"},
        {FString::Printf(u"%s", u"Ärger ✓"), "Ärger ✓"},
        {FString::Printf(u"%s", static_cast<const TCHAR*>(nullptr)), "(null)"},
        {FString::Printf(u"%f", 1.5), "1.500000"},
        {FString::Printf(u"[%5.2f]", 3.14159), "[ 3.14]"},
        {FString::Printf(u"100%%"), "100%"},
        {FString::Printf(u"%i|%u|%x|%X|%05d", -7, 7u, 255, 255, 42), "-7|7|ff|FF|00042"},
        {FString::Printf(u"%lld %zu %hd %ld", -9000000000LL, size_t{12}, 5, 6L), "-9000000000 12 5 6"},
        {FString::Printf(u"%g %e", 0.5, 1000.0), "0.5 1.000000e+03"},
        {FString::Printf(u"[%-5s][%5s][%.2s]", u"ab", u"ab", u"abc"), "[ab   ][   ab][ab]"},
        {FString::Printf(u"[%*d][%-*d][%.*f]", 4, 7, 3, 1, 1, 2.25), "[   7][1  ][2.2]"},
        {FString::Printf(u"%c%c", u'ö', 'k'), "ök"},
        {FString::Printf(u"%hs", "narrow ü"), "narrow ü"},
        {FString::Printf(u"odd %k %"), "odd %k %"},
        {FString::Printf(nullptr), ""},
    };
    for (size_t I = 0; I < std::size(Cases); ++I)
    {
        SCOPED_TRACE(I);
        EXPECT_EQ(U8(Cases[I].Got), Cases[I].Expected);
    }
    // The text of a pointer differs between platforms and runs, so the check is just that some is
    // produced.
    EXPECT_FALSE(FString::Printf(u"%p", static_cast<const void*>(&Cases)).IsEmpty());
}

TEST(FStringPrintf, LongOutputGrows)
{
    const FString Long(std::u16string(5000, u'x'));
    const FString Got = FString::Printf(u"<%s>%300d|%.200f", *Long, 1, 1.0);
    // In order: the bracket, 5000 letters, the bracket, a 1 padded to 300, the bar, and 202 for
    // "1." with its 200 zeros.
    EXPECT_EQ(Got.Len(), 1 + 5000 + 1 + 300 + 1 + 202);
    EXPECT_TRUE(Got.EndsWith(FString("1.") + FString(std::u16string(200, u'0'))));
}

TEST(FStringNumber, FromIntAndLexToString)
{
    EXPECT_EQ(U8(FString::FromInt(0)), "0");
    EXPECT_EQ(U8(FString::FromInt(-17)), "-17");
    // Negating INT32_MIN overflows an int32, so its digits cannot be found by flipping the sign
    // first.
    EXPECT_EQ(U8(FString::FromInt(INT32_MIN)), "-2147483648");
    EXPECT_EQ(U8(LexToString(42)), "42");
    EXPECT_EQ(U8(LexToString(uint32{7})), "7");
    EXPECT_EQ(U8(LexToString(true)), "true");
    EXPECT_EQ(U8(LexToString(false)), "false");
    EXPECT_EQ(U8(LexToString(1.5f)), "1.5");
    EXPECT_EQ(U8(LexToString(0.25)), "0.25");
}

TEST(FStringNumber, SanitizeFloat)
{
    struct FCase
    {
        FString Got;
        const char* Expected;
    };
    const double Inf = std::numeric_limits<double>::infinity();
    // The digits are the fewest that read back to the same value, written without an exponent and
    // by default with at least one after the point. A double that holds exactly a float's value is
    // written as that float, so 0.1f widened to double still gives 0.1. The second argument
    // changes the padding: 0 turns 100.0 into 100, and 3 turns 1.5 into 1.500.
    const FCase Cases[] = {
        {FString::SanitizeFloat(1.0), "1.0"},
        {FString::SanitizeFloat(0.5), "0.5"},
        {FString::SanitizeFloat(-3.25), "-3.25"},
        {FString::SanitizeFloat(100.0), "100.0"},
        {FString::SanitizeFloat(0.0), "0.0"},
        {FString::SanitizeFloat(0.1), "0.1"},
        {FString::SanitizeFloat(0.1f), "0.1"},
        {FString::SanitizeFloat(static_cast<double>(0.1f)), "0.1"},
        {FString::SanitizeFloat(0.1 + 0.2), "0.30000000000000004"},
        {FString::SanitizeFloat(1.0 / 3.0), "0.3333333333333333"},
        {FString::SanitizeFloat(1.0f / 3.0f), "0.33333334"},
        {FString::SanitizeFloat(1e-7), "0.0000001"},
        {FString::SanitizeFloat(123456789.0), "123456789.0"},
        {FString::SanitizeFloat(1e21), "1000000000000000000000.0"},
        {FString::SanitizeFloat(100.0, 0), "100"},
        {FString::SanitizeFloat(1.5, 3), "1.500"},
        {FString::SanitizeFloat(3), "3.0"},
        {FString::SanitizeFloat(std::nan("")), "nan"},
        {FString::SanitizeFloat(Inf), "inf"},
        {FString::SanitizeFloat(-Inf), "-inf"},
    };
    for (size_t I = 0; I < std::size(Cases); ++I)
    {
        SCOPED_TRACE(I);
        EXPECT_EQ(U8(Cases[I].Got), Cases[I].Expected);
    }
}

TEST(FStringNumber, SanitizeFloatReadsBack)
{
    // 5e-324 is the smallest positive double and 1.7976931348623157e308 the largest finite one.
    // Near 1e15 doubles lie 0.125 apart, so 1e15 + 0.3 is stored as 1e15 + 0.25.
    const double Doubles[] = {0.1, 2.0 / 3.0, -1e-300, 5e-324, 1.7976931348623157e308, 123.456, 1e15 + 0.3};
    for (double D : Doubles)
    {
        const FString Text = FString::SanitizeFloat(D);
        // Exact equality is intended: the text must restore the same value, not a near one.
        EXPECT_EQ(_wtof(*Text), D) << Text.ToUtf8();
        EXPECT_EQ(Text.FindChar(u'e'), INDEX_NONE) << Text.ToUtf8();
    }
    // 16777217 is 2^24 + 1, which a float cannot hold; it is stored as 16777216. 1e-40f is
    // subnormal.
    const float Floats[] = {0.1f, 1.0f / 3.0f, 16777217.0f, 3.4e38f, 1e-40f, -7.77f};
    // The text of a float need only tell it apart from other floats, so the parsed double is
    // narrowed before comparing.
    for (float F : Floats)
        EXPECT_EQ(static_cast<float>(_wtof(*FString::SanitizeFloat(F))), F);
}

TEST(FStringNumber, Wtof)
{
    const double Inf = std::numeric_limits<double>::infinity();
    // Leading whitespace is skipped, the longest valid number is read and the rest ignored; with
    // no number the result is 0. An exponent counts only if digits follow, so 1e and 1e+ give 1.
    // Values too large become infinity and values too small 0, but a zero mantissa stays 0 however
    // large its exponent.
    const std::pair<const TCHAR*, double> Cases[] = {
        {u"3.5", 3.5},
        {u"  -2.5e2xyz", -250.0},
        {u"+.5", 0.5},
        {u"\t\n 7", 7.0},
        {u"1.5.5", 1.5},
        {u"1e", 1.0},
        {u"1e+", 1.0},
        {u"2E-1", 0.2},
        {u"abc", 0.0},
        {u"", 0.0},
        {u".", 0.0},
        {u"-", 0.0},
        {u"- 1", 0.0},
        {u"1e400", Inf},
        {u"-1e400", -Inf},
        {u"1e-400", 0.0},
        {u"0.000e999999999", 0.0},
        {u"inf", Inf},
        {u"-Infinity", -Inf},
        {u"12 34", 12.0},
        {nullptr, 0.0},
    };
    for (const auto& [Text, Expected] : Cases)
        EXPECT_EQ(_wtof(Text), Expected) << (Text ? FString(Text).ToUtf8() : "null");
    // NaN is unequal even to itself, so it cannot be a row of the table, which compares with
    // EXPECT_EQ.
    EXPECT_TRUE(std::isnan(_wtof(u"nan")));
}
