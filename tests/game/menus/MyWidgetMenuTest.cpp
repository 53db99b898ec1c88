/*
 * Tests how the base menu stores the profile and the volume as small text files in UI, and how it
 * finds keys by name. A getter that finds no file returns its default and writes it, so reading
 * can change the disk; a setter writes at once. The fault tests put ordinary settings in place,
 * switch to the faulty disk and then check the real files through the fixture, which bypasses that
 * disk.
 */
#include "MenuTestFixture.h"

#include <gmock/gmock.h>

using namespace std::string_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using MyWidgetMenuTest = FMenuTest;

TEST_F(MyWidgetMenuTest, TheFirstReadsWriteTheDefaults)
{
    UMyWidgetMenu* Menu = NewMenu<UMyWidgetMenu>();
    // The read itself creates the file with the default, which the next line finds.
    EXPECT_EQ(GetProfile(Menu), FString("AZERTY"));
    EXPECT_EQ(ReadBytes("UI/profile"), "AZERTY");
    EXPECT_EQ(GetVolume(Menu), 1.f);
    EXPECT_EQ(ReadBytes("UI/volume"), "1.0");
    // Writing the default volume must not disturb the profile stored beside it.
    EXPECT_EQ(ReadBytes("UI/profile"), "AZERTY");
    EXPECT_THAT(ListFiles(), ElementsAre("UI/profile", "UI/volume"));
}

TEST_F(MyWidgetMenuTest, VolumesAreWrittenWithSixDecimalsTrimmed)
{
    // Six decimals are kept, then trailing zeros go, but one digit stays after the point: 1 gives
    // "1.0" and a third gives "0.333333". 0.0000001 rounds to zero, and negative zero loses its
    // sign.
    const struct
    {
        float Volume;
        const char* Text;
    } Cases[] = {{0.5f, "0.5"},           {1.f, "1.0"},        {0.7f, "0.7"},
                 {1.f / 3.f, "0.333333"}, {-0.f, "0.0"},       {100.f, "100.0"},
                 {-2.25f, "-2.25"},       {0.0000001f, "0.0"}, {3e-6f, "0.000003"}};
    UMyWidgetMenu* Menu = NewMenu<UMyWidgetMenu>();
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Text);
        SetVolume(Menu, Case.Volume);
        EXPECT_EQ(ReadBytes("UI/volume"), Case.Text);
        // Compared with the number in the text and not with the original, since a third comes back
        // as 0.333333.
        EXPECT_EQ(GetVolume(Menu), static_cast<float>(std::atof(Case.Text)));
    }
}

TEST_F(MyWidgetMenuTest, TheVolumeFileIsReadAsTheNumberItStartsWith)
{
    // Leading blanks are skipped and reading stops at the first character that is not part of a
    // number; text without a number, or an empty file, gives 0 and not the default of 1.
    const struct
    {
        const char* Text;
        float Volume;
    } Cases[] = {{"0.25", 0.25f}, {"0.25 loud", 0.25f}, {"  2", 2.f}, {"loud", 0.f},
                 {"", 0.f},       {"1e-1", 0.1f}};
    UMyWidgetMenu* Menu = NewMenu<UMyWidgetMenu>();
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Text);
        WriteBytes("UI/volume", Case.Text);
        EXPECT_EQ(GetVolume(Menu), Case.Volume);
        // Reading leaves an existing file as it is, even when its text is not a number.
        EXPECT_EQ(ReadBytes("UI/volume"), Case.Text);
    }
}

TEST_F(MyWidgetMenuTest, ProfilesAreStoredAsTheyAreGiven)
{
    UMyWidgetMenu* Menu = NewMenu<UMyWidgetMenu>();
    SetProfile(Menu, FString());
    // The empty profile still has a file, which is what keeps the next read from returning the
    // default.
    EXPECT_TRUE(Exists("UI/profile"));
    EXPECT_EQ(ReadBytes("UI/profile"), "");
    EXPECT_EQ(GetProfile(Menu), FString());

    SetProfile(Menu, FString(u"B\u00e9po"));
    // The literal is split after \xFE because "B" is a hex digit and would join the escape; the s
    // suffix keeps the zero bytes.
    EXPECT_EQ(ReadBytes("UI/profile"), "\xFF\xFE"
                                       "B\0\xE9\0p\0o\0"s);
    // FString's == ignores case, so an exact comparison has to be asked for.
    EXPECT_TRUE(GetProfile(Menu).Equals(FString(u"B\u00e9po"), ESearchCase::CaseSensitive));
}

TEST_F(MyWidgetMenuTest, AnUnreadableSettingsFileGivesTheDefaultAndIsLeftAlone)
{
    WriteBytes("UI/profile", "QWERTY");
    WriteBytes("UI/volume", "0.5");
    // The files exist but cannot be read. Writing the default here, as for an absent file, would
    // destroy the user's settings.
    Faulty.FailReadsOf = u"/UI/";
    UseFaultyDisk();
    UMyWidgetMenu* Menu = NewMenu<UMyWidgetMenu>();
    EXPECT_EQ(GetProfile(Menu), FString("AZERTY"));
    EXPECT_EQ(GetVolume(Menu), 1.f);
    EXPECT_EQ(ReadBytes("UI/profile"), "QWERTY");
    EXPECT_EQ(ReadBytes("UI/volume"), "0.5");
}

TEST_F(MyWidgetMenuTest, AFailedSaveLeavesThePreviousFileWhole)
{
    UMyWidgetMenu* Menu = NewMenu<UMyWidgetMenu>();
    SetProfile(Menu, FString("QWERTY"));
    SetVolume(Menu, 0.25f);
    Faulty.FailWritesOf = u"/UI/";
    UseFaultyDisk();
    // The name has 30 characters, so the failing write leaves 15 bytes, more than the six of
    // "QWERTY"; written in place it would be plain to see.
    SetProfile(Menu, FString("DVORAK with a much longer name"));
    SetVolume(Menu, 0.75f);
    EXPECT_EQ(ReadBytes("UI/profile"), "QWERTY");
    EXPECT_EQ(ReadBytes("UI/volume"), "0.25");
    EXPECT_THAT(ListFiles(), ElementsAre("UI/profile", "UI/volume")) << "no temporary file is left behind";
}

TEST_F(MyWidgetMenuTest, WithoutASettingsFolderReadsGiveTheDefaultsAndNothingIsWritten)
{
    Faulty.bFailFolders = true;
    UseFaultyDisk();
    UMyWidgetMenu* Menu = NewMenu<UMyWidgetMenu>();
    SetProfile(Menu, FString("QWERTY"));
    SetVolume(Menu, 0.5f);
    // The values set above are not kept in memory: with no file to read, the getters return the
    // defaults.
    EXPECT_EQ(GetProfile(Menu), FString("AZERTY"));
    EXPECT_EQ(GetVolume(Menu), 1.f);
    EXPECT_THAT(ListFiles(), IsEmpty());
    EXPECT_FALSE(Exists("UI"));
}

TEST_F(MyWidgetMenuTest, KeysAreFoundByTheirNameWrittenWithSpacesInAnyCase)
{
    // Spaces are dropped before the lookup, but a tab is not, so "Space\tBar" finds no key. An
    // empty name gives the invalid key as well.
    const struct
    {
        const char* Name;
        FKey Key;
    } Cases[] = {{"Space Bar", EKeys::SpaceBar}, {"SpaceBar", EKeys::SpaceBar},
                 {"sPACE bAR", EKeys::SpaceBar}, {"Left Shift", EKeys::LeftShift},
                 {"Space\tBar", EKeys::Invalid}, {"No Such Key", EKeys::Invalid},
                 {"Mouse X", EKeys::MouseX},     {"", EKeys::Invalid}};
    UMyWidgetMenu* Menu = NewMenu<UMyWidgetMenu>();
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const FKey Found = GetKeyByName(Menu, FName(Case.Name));
        EXPECT_EQ(Found, Case.Key) << Found.ToString().ToUtf8();
    }
}
