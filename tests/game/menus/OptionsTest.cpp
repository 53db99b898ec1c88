/*
 * Tests the options menu's volume texts, one file in Files for each suffix, named "volume"
 * followed by the suffix. LoadVolume writes and returns "1.0" when the file does not exist, and
 * SaveVolume stores any text unchanged, numeric or not. As the suffix becomes part of a path, the
 * last test checks which suffixes are refused.
 */
#include "MenuTestFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using OptionsTest = FMenuTest;

TEST_F(OptionsTest, AMissingVolumeIsWrittenAsTheDefault)
{
    UOptions* Menu = NewMenu<UOptions>();
    EXPECT_EQ(LoadVolume(Menu, FString("_Music")), FString("1.0"));
    // An empty suffix is allowed and names the plain "volume" file.
    EXPECT_EQ(LoadVolume(Menu, FString()), FString("1.0"));
    EXPECT_THAT(ListFiles(), ElementsAre("Files/volume", "Files/volume_Music"));
    EXPECT_EQ(ReadBytes("Files/volume_Music"), "1.0");
}

TEST_F(OptionsTest, EachSuffixKeepsItsOwnTextUnchanged)
{
    UOptions* Menu = NewMenu<UOptions>();
    SaveVolume(Menu, FString("loud"), FString("_Music"));
    // A decimal comma and an accented letter come back as given, so the text is not parsed as a
    // number on the way.
    SaveVolume(Menu, FString(u"0,5 \u00e9"), FString("_Effects"));
    EXPECT_EQ(LoadVolume(Menu, FString("_Music")), FString("loud"));
    EXPECT_TRUE(
        LoadVolume(Menu, FString("_Effects")).Equals(FString(u"0,5 \u00e9"), ESearchCase::CaseSensitive));
    EXPECT_EQ(ReadBytes("Files/volume_Music"), "loud");
}

TEST_F(OptionsTest, AnUnreadableOrUnsavableVolumeFileIsLeftWhole)
{
    UOptions* Menu = NewMenu<UOptions>();
    SaveVolume(Menu, FString("0.3"), FString("_Music"));
    Faulty.FailReadsOf = u"volume_Music";
    Faulty.FailWritesOf = u"volume_Music";
    UseFaultyDisk();
    // The default is returned but not saved, since the file exists and merely cannot be read.
    EXPECT_EQ(LoadVolume(Menu, FString("_Music")), FString("1.0"));
    SaveVolume(Menu, FString("0.9 and then some more text"), FString("_Music"));
    // A failed save writes half of the new text somewhere, yet the old "0.3" has to remain whole.
    EXPECT_EQ(ReadBytes("Files/volume_Music"), "0.3");
    EXPECT_THAT(ListFiles(), ElementsAre("Files/volume_Music"));
}

TEST_F(OptionsTest, WithoutTheFilesFolderNothingIsWritten)
{
    Faulty.bFailFolders = true;
    UseFaultyDisk();
    UOptions* Menu = NewMenu<UOptions>();
    SaveVolume(Menu, FString("0.3"), FString("_Music"));
    // The earlier save left nothing behind, so this load returns the default and cannot store it
    // either.
    EXPECT_EQ(LoadVolume(Menu, FString("_Music")), FString("1.0"));
    EXPECT_THAT(ListFiles(), IsEmpty());
}

TEST_F(OptionsTest, SuffixesThatCouldLeaveTheFolderAreRefused)
{
    // Deep enough that a climb out of "Files" would still land inside the temporary folder, and with a
    // folder named "volume" so that "volume/.." resolves.
    Engine->GetCore().SetProjectContentDir(FString((ContentDir.Path() / "a/b/Content").string()));
    std::filesystem::create_directories(ContentDir.Path() / "a/b/Content/Files/volume");
    // "/../../x" after "Files/volume" would resolve to "Content/x", outside Files. The others hold
    // separators, a drive colon, double dots, control characters, wildcards or a trailing dot or
    // space. The last is built with its length of 11, because otherwise the text would end at the
    // zero and lose the climb after it.
    const FString Suffixes[] = {
        FString("/../../x"), FString("/../../../x"), FString("\\..\\x"),
        FString("/x"),       FString("C:x"),         FString(".."),
        FString("_..x"),     FString(u"_a\u0001"),   FString(u"_a\u007f"),
        FString("_<"),       FString("_>"),          FString("_\""),
        FString("_|"),       FString("_?"),          FString("_*"),
        FString("_x."),      FString("_x "),         FString(std::u16string(u"_x\0/../../y", 11)),
    };
    UOptions* Menu = NewMenu<UOptions>();
    for (const FString& Suffix : Suffixes)
    {
        SCOPED_TRACE(Suffix.ToUtf8());
        SaveVolume(Menu, FString("0.5"), Suffix);
        // A refused suffix reads as the default, with no file created for it.
        EXPECT_EQ(LoadVolume(Menu, Suffix), FString("1.0"));
    }
    // Lists the whole temporary folder and not just Content, so a file that climbed out of Files
    // would show up. The folders made above do not count as files.
    EXPECT_THAT(ListFiles(), IsEmpty());

    // Ordinary suffixes still work there.
    SaveVolume(Menu, FString("0.5"), FString("_Music.v2"));
    // A single dot inside a suffix is accepted; double dots and a dot at the end are not.
    EXPECT_THAT(ListFiles(), ElementsAre("a/b/Content/Files/volume_Music.v2"));
}
