/*
 * Checks that a name built from different spellings, encodings and threads resolves to one shared
 * table entry. Equality, hash and index ignore case, while the text given back is the spelling
 * entered first. Entries outlive the test that made them, so the tests use spellings of their own
 * to control which one comes first. The last test follows a name into FText, where case counts
 * again.
 */
#include "NameTypes.h"
#include "Text.h"

#include <gtest/gtest.h>

#include <thread>
#include <unordered_map>
#include <vector>

TEST(FNameTable, IgnoresCaseAndKeepsTheFirstSpelling)
{
    // Spellings unique to this test: the table lives as long as the process.
    const FName First("NameTest_FirstSpelling");
    // First must be built before these, because the entry keeps the spelling that reaches the
    // table first.
    const FName Others[] = {FName("NAMETEST_FIRSTSPELLING"), FName(u"nametest_firstspelling"),
                            FName(FString("nAmEtEsT_fIrStSpElLiNg"))};
    for (const FName& Other : Others)
    {
        EXPECT_EQ(Other, First);
        EXPECT_EQ(GetTypeHash(Other), GetTypeHash(First));
        EXPECT_EQ(Other.ToUtf8(), "NameTest_FirstSpelling");
    }
    EXPECT_NE(FName("NameTest_FirstSpelling2"), First);
    EXPECT_FALSE(First.IsNone());

    std::unordered_map<FName, int32> ByName;
    ByName[FName("NameTest_Key")] = 1;
    ByName[FName("NAMETEST_KEY")] = 2;
    EXPECT_EQ(ByName.size(), 1u);
}

TEST(FNameTable, NoneAndEmptyAreNameNone)
{
    const FName Nones[] = {FName(),
                           FName("None"),
                           FName("NONE"),
                           FName(u"none"),
                           FName(""),
                           FName(FString()),
                           FName(static_cast<const char*>(nullptr)),
                           FName(static_cast<const TCHAR*>(nullptr))};
    for (const FName& N : Nones)
    {
        EXPECT_EQ(N, NAME_None);
        EXPECT_TRUE(N.IsNone());
        EXPECT_EQ(N.GetComparisonIndex(), 0u);
        EXPECT_EQ(N.ToUtf8(), "None");
    }
}

TEST(FNameTable, Utf8AndLexicalOrder)
{
    const FName FromUtf8("NameTest_Ärger");
    EXPECT_EQ(FName(u"NAMETEST_äRGER"), FromUtf8);
    EXPECT_EQ(FromUtf8.ToString().GetCharArray(), u"NameTest_Ärger");

    struct FCase
    {
        const char* A;
        const char* B;
        bool bLess;
    };
    // By raw code units B (66) would come before a (97), so the first two rows fail unless case is
    // folded before comparing.
    const FCase Cases[] = {
        {"NameTest_apple", "NameTest_Banana", true},
        {"NameTest_Banana", "NameTest_apple", false},
        {"NameTest_Same", "NAMETEST_SAME", false},
        {"NameTest_ab", "NameTest_ABC", true},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(FName(C.A).LexicalLess(FName(C.B)), C.bLess) << C.A << " < " << C.B;
}

TEST(FNameTable, ThreadsAgreeOnIndices)
{
    constexpr int32 NumThreads = 8;
    constexpr int32 NumNames = 200;
    // Sized in full before a thread starts: each thread writes its own row, so no lock is needed
    // and nothing reallocates under a writer.
    std::vector<std::vector<uint32>> Seen(NumThreads, std::vector<uint32>(NumNames));
    std::vector<std::thread> Threads;
    for (int32 T = 0; T < NumThreads; ++T)
        Threads.emplace_back(
            [T, &Seen]
            {
                for (int32 I = 0; I < NumNames; ++I)
                {
                    // Each thread spells the names its own way.
                    FString Text = FString::Printf(u"NameTest_Thread_%d", I);
                    // Odd threads ask for NAMETEST_THREAD_5 where even ones ask for
                    // NameTest_Thread_5, so lookups race with first insertions.
                    if (T % 2)
                        Text = Text.ToUpper();
                    Seen[T][I] = FName(Text).GetComparisonIndex();
                }
            });
    for (std::thread& Thread : Threads)
        Thread.join();

    for (int32 I = 0; I < NumNames; ++I)
    {
        const FName Expected(FString::Printf(u"NameTest_Thread_%d", I));
        for (int32 T = 0; T < NumThreads; ++T)
            EXPECT_EQ(Seen[T][I], Expected.GetComparisonIndex());
    }
    // Rules out a table that gives all names one index, which the loop above would accept.
    EXPECT_NE(Seen[0][0], Seen[0][1]);
}

TEST(FTextFromName, CarriesTheNameText)
{
    const FText Text = FText::FromName(FName("NameTest_Display"));
    EXPECT_EQ(Text.ToString().ToUtf8(), "NameTest_Display");
    EXPECT_TRUE(Text.EqualTo(FText::FromString(FString("NameTest_Display"))));
    EXPECT_FALSE(Text.EqualTo(FText::FromString(FString("NAMETEST_DISPLAY"))));
    EXPECT_EQ(FText::FromName(NAME_None).ToString().ToUtf8(), "None");
    EXPECT_TRUE(FText::GetEmpty().IsEmpty());
}
