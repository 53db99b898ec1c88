/*
 * Tests text and binary file access, the platform file layer and the path functions, mostly
 * against real files in a temporary folder. ReadBytes and WriteBytes go through the standard
 * library, so saving and loading are each checked against exact bytes and not just against one
 * another. FFailingFileManager is handed to a save to break one step of it at a time. Listing then
 * shows whether a temporary file stayed behind. Most path tests are plain string work and need no
 * files.
 */
#include "CoreContext.h"
#include "EngineTestFixture.h"
#include "FileHelper.h"
#include "Paths.h"
#include "PlatformFile.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using EEncoding = FFileHelper::EEncodingOptions;
using namespace std::string_literals;

namespace
{
// Binary mode keeps the platform from translating line ends, which would spoil a byte-for-byte
// comparison. A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& Path)
{
    std::ifstream File(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
}

// Replaces what the file held before. The stream is a temporary and closes at the end of the
// statement, so the bytes are written when the function returns.
void WriteBytes(const fs::path& Path, const std::string& Bytes)
{
    std::ofstream(Path, std::ios::binary) << Bytes;
}

// Sorted, because directory_iterator promises no order. Folders are listed along with files, so
// anything left over shows up.
std::vector<std::string> Listing(const fs::path& Dir)
{
    std::vector<std::string> Names;
    for (const fs::directory_entry& Entry : fs::directory_iterator(Dir))
        Names.push_back(Entry.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
}

class FileHelperTest : public ::testing::Test
{
protected:
    FTempDirectory Temp;
    fs::path At(const std::string& Relative) const { return Temp.Path() / Relative; }
    // Callers write *PathOf(...) directly inside a call. The pointer leads into a temporary string
    // that lives until the end of that full expression, so it must not be stored.
    FString PathOf(const std::string& Relative) const { return FString(At(Relative).string()); }
};

// Lets chosen steps of a save fail, to see that a failed save leaves nothing behind.
class FFailingFileManager : public IFileManager
{
public:
    bool bFailWrite = false;
    bool bFailMove = false;

    bool WriteFile(const TCHAR* Filename, const uint8* Data, int64 Size, bool bMustNotExist) override
    {
        if (!bFailWrite)
            return IFileManager::WriteFile(Filename, Data, Size, bMustNotExist);
        // Half of the data really is written, so there is a partial file to clean up: "replacement
        // text" has 16 bytes, of which 8 reach the disk.
        IFileManager::WriteFile(Filename, Data, Size / 2, bMustNotExist); // a disk that filled up midway
        return false;
    }
    bool Move(const TCHAR* Dest, const TCHAR* Src, bool bReplace) override
    {
        // When the move is set to fail, the real one is not tried, so the source file stays for
        // the save to remove.
        return !bFailMove && IFileManager::Move(Dest, Src, bReplace);
    }
};
} // namespace

TEST_F(FileHelperTest, SavesWithThePlatformEncodingsAndReadsThemBack)
{
    struct FCase
    {
        std::u16string Text;
        EEncoding Encoding;
        // A std::string carries its length, so the zero bytes of UTF-16 are compared too. For the
        // same reason the literals with zeros need the s suffix; without it they would end at the
        // first one.
        std::string Bytes;
    };
    // AutoDetect keeps ASCII as plain bytes and turns to marked UTF-16LE for anything beyond it:
    // U+20AC is stored as AC 20 after the mark FF FE. U+1F600 needs the surrogate pair D83D DE00,
    // hence 3D D8 00 DE. Some literals are split after the mark because a hex escape takes in
    // every hex digit that follows, so an "a" or "b" right behind \xFE would become part of it.
    const FCase Cases[] = {
        {u"abc", EEncoding::AutoDetect, "abc"},
        {u"", EEncoding::AutoDetect, ""},
        {u"h\u00e9", EEncoding::AutoDetect, "\xFF\xFEh\0\xE9\0"s},
        {u"a\u20ac", EEncoding::AutoDetect,
         "\xFF\xFE"
         "a\0\xAC\x20"s},
        {u"ab", EEncoding::ForceUnicode,
         "\xFF\xFE"
         "a\0b\0"s},
        {u"h\u00e9", EEncoding::ForceUTF8, "\xEF\xBB\xBFh\xC3\xA9"},
        {u"h\u00e9\U0001F600", EEncoding::ForceUTF8WithoutBOM, "h\xC3\xA9\xF0\x9F\x98\x80"},
        {u"\U0001F600", EEncoding::ForceUnicode, "\xFF\xFE\x3D\xD8\x00\xDE"s},
        // Lossy: one byte per character, "?" for what does not fit.
        {u"h\u00e9\u20ac", EEncoding::ForceAnsi, "h\xE9?"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(FString(Case.Text).ToUtf8());
        // The cases share one file, so bytes left from a longer earlier case would show up as a
        // difference.
        ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(Case.Text), *PathOf("out.txt"), Case.Encoding));
        EXPECT_EQ(ReadBytes(At("out.txt")), Case.Bytes);
        FString Loaded;
        ASSERT_TRUE(FFileHelper::LoadFileToString(Loaded, *PathOf("out.txt")));
        // ForceAnsi has turned the euro sign into "?", so its text cannot come back unchanged.
        if (Case.Encoding != EEncoding::ForceAnsi)
        {
            EXPECT_TRUE(Loaded.Equals(FString(Case.Text), ESearchCase::CaseSensitive)) << Loaded.ToUtf8();
        }
    }
}

TEST_F(FileHelperTest, LoadsByteOrderMarksUtf8AndFallsBackToLatin1)
{
    struct FCase
    {
        const char* Name;
        std::string Bytes;
        std::u16string Expected;
    };
    // What is not strictly valid UTF-8 is read as Latin-1, one character per byte, and that holds
    // for the whole file: in "a E2 82" the cut-off sequence becomes U+00E2 and U+0082. The
    // overlong and surrogate cases need a strict check, as a lenient decoder would accept them. In
    // marked UTF-16LE a single byte at the end is dropped.
    const FCase Cases[] = {
        {"empty file", "", u""},
        {"ascii", "abc\r\n", u"abc\r\n"},
        {"UTF-8 with BOM", "\xEF\xBB\xBFh\xC3\xA9", u"h\u00e9"},
        {"UTF-8 without BOM", "h\xC3\xA9\xE2\x82\xAC", u"h\u00e9\u20ac"},
        {"UTF-8 four bytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"UTF-16LE", "\xFF\xFEh\0\xE9\0"s, u"h\u00e9"},
        {"UTF-16BE", "\xFE\xFF\0h\0\xE9"s, u"h\u00e9"},
        {"UTF-16LE BOM only", "\xFF\xFE", u""},
        {"UTF-16LE odd trailing byte", "\xFF\xFEh\0x"s, u"h"},
        {"Latin-1", "caf\xE9", u"caf\u00e9"},
        {"overlong UTF-8 is not UTF-8", "\xC0\x80", u"\u00c0\u0080"},
        {"encoded surrogate is not UTF-8", "\xED\xA0\x80", u"\u00ed\u00a0\u0080"},
        {"truncated sequence is not UTF-8", "a\xE2\x82", u"a\u00e2\u0082"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        WriteBytes(At("in.txt"), Case.Bytes);
        // Starts with text, so the cases that expect an empty result prove that the load replaces
        // the old content.
        FString Loaded(u"previous");
        ASSERT_TRUE(FFileHelper::LoadFileToString(Loaded, *PathOf("in.txt")));
        EXPECT_TRUE(Loaded.Equals(FString(Case.Expected), ESearchCase::CaseSensitive)) << Loaded.ToUtf8();
    }
}

TEST(FileHelperTextTest, UnicodeTextIsUtf8OrMarkedUtf16AndNothingElse)
{
    struct FCase
    {
        const char* Name;
        std::string Bytes;
        const char* Problem; // null: decodes to Expected
        std::u16string Expected = u"";
    };
    // Where LoadFileToString falls back to Latin-1, this decoder refuses and names the problem.
    // The UTF-32LE mark FF FE 00 00 begins with the UTF-16LE mark, so the two must be told apart
    // by the bytes that follow. Byte positions count from 0 and include the mark: the overlong
    // form starts at 3, behind three bytes of mark. A broken sequence is reported at its lead
    // byte, 2 in the truncated case. Positions in UTF-16 count characters after the mark.
    const FCase Cases[] = {
        {"empty", "", nullptr},
        {"UTF-8", "{\"k\": \"h\xC3\xA9\"}", nullptr, u"{\"k\": \"h\u00e9\"}"},
        {"UTF-8 with BOM", "\xEF\xBB\xBF{}", nullptr, u"{}"},
        {"UTF-16LE with BOM", "\xFF\xFE{\0}\0"s, nullptr, u"{}"},
        {"UTF-16BE with BOM", "\xFE\xFF\0{\0}"s, nullptr, u"{}"},
        {"UTF-16LE without BOM", "{\0}\0"s, "UTF-16 without a byte-order mark"},
        {"UTF-16BE without BOM", "\0{\0}"s, "UTF-16 without a byte-order mark"},
        {"UTF-32LE without BOM", "{\0\0\0}\0\0\0"s, "UTF-32 without a byte-order mark"},
        {"UTF-32BE without BOM", "\0\0\0{\0\0\0}"s, "UTF-32 without a byte-order mark"},
        {"UTF-32LE with BOM", "\xFF\xFE\0\0{\0\0\0"s, "UTF-32; it must be UTF-8"},
        {"UTF-32BE with BOM", "\0\0\xFE\xFF\0\0\0{"s, "UTF-32; it must be UTF-8"},
        {"NUL byte", "{\"a\": 1}\0 "s, "NUL byte (byte 8)"},
        {"NUL in UTF-16", "\xFF\xFE{\0\0\0}\0"s, "NUL character (character 1)"},
        {"Latin-1", "{\"k\": \"caf\xE9\"}", "not UTF-8 (byte 10 is 0xE9)"},
        {"truncated sequence", "[\"\xE2\x82", "not UTF-8 (byte 2 is 0xE2)"},
        {"overlong form", "\xEF\xBB\xBF\xC0\x80", "not UTF-8 (byte 3 is 0xC0)"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FString Text(u"previous"), Problem;
        const bool bOk =
            FFileHelper::DecodeUnicodeText(Text, reinterpret_cast<const uint8*>(Case.Bytes.data()),
                                           static_cast<int32>(Case.Bytes.size()), Problem);
        if (!Case.Problem)
        {
            EXPECT_TRUE(bOk) << Problem.ToUtf8();
            EXPECT_TRUE(Text.Equals(FString(Case.Expected), ESearchCase::CaseSensitive)) << Text.ToUtf8();
            continue;
        }
        EXPECT_FALSE(bOk);
        // Looks for a fragment only, so the message may say more around it.
        EXPECT_NE(Problem.ToUtf8().find(Case.Problem), std::string::npos) << Problem.ToUtf8();
        // A refused text must leave the caller's string as it was.
        EXPECT_EQ(Text, FString(u"previous"));
    }
}

TEST_F(FileHelperTest, UnreadableFileReportsFalseAndLeavesTheResult)
{
    fs::create_directory(At("folder"));
    // The empty name does not give an empty path: PathOf then returns the temporary folder itself,
    // which makes it a second folder case.
    for (const char* Name : {"missing.txt", "folder", ""})
    {
        SCOPED_TRACE(Name);
        FString Result(u"kept");
        EXPECT_FALSE(FFileHelper::LoadFileToString(Result, *PathOf(Name)));
        EXPECT_EQ(Result.ToUtf8(), "kept");
        TArray<uint8> Bytes{1, 2};
        EXPECT_FALSE(FFileHelper::LoadFileToArray(Bytes, *PathOf(Name)));
        EXPECT_EQ(Bytes.Num(), 2);
    }
    FString Result(u"kept");
    // A null name has to be reported as a failure as well, without a crash.
    EXPECT_FALSE(FFileHelper::LoadFileToString(Result, nullptr));
}

TEST_F(FileHelperTest, SaveCreatesMissingFoldersAndReplacesTheFileWithoutLeftovers)
{
    ASSERT_TRUE(FFileHelper::SaveStringToFile(FString("old"), *PathOf("a/b/c/settings.json")));
    EXPECT_EQ(ReadBytes(At("a/b/c/settings.json")), "old");
    ASSERT_TRUE(FFileHelper::SaveStringToFile(FString("newer"), *PathOf("a/b/c/settings.json")));
    EXPECT_EQ(ReadBytes(At("a/b/c/settings.json")), "newer");
    EXPECT_THAT(Listing(At("a/b/c")), ElementsAre("settings.json"));
}

TEST_F(FileHelperTest, SaveOverADirectoryFailsAndLeavesNoTemporaryFile)
{
    fs::create_directory(At("target"));
    EXPECT_FALSE(FFileHelper::SaveStringToFile(FString("x"), *PathOf("target")));
    EXPECT_TRUE(fs::is_directory(At("target")));
    EXPECT_THAT(Listing(Temp.Path()), ElementsAre("target"));
    // With a slash at the end there is no file name to save to.
    EXPECT_FALSE(FFileHelper::SaveStringToFile(FString("x"), *PathOf("target/")));
    EXPECT_FALSE(FFileHelper::SaveStringToFile(FString("x"), nullptr));
}

TEST_F(FileHelperTest, FailedWriteOrRenameKeepsTheOldFileAndRemovesTheTemporary)
{
    for (const bool bFailWrite : {true, false})
    {
        SCOPED_TRACE(bFailWrite ? "write fails" : "rename fails");
        // Written afresh in each round, so the second does not depend on what the first left.
        WriteBytes(At("settings.ini"), "original");
        FFailingFileManager Manager;
        Manager.bFailWrite = bFailWrite;
        // Exactly one step fails in each round. While the write fails the move would work, so a
        // save that ignored the failed write would put the half-written file in place of the
        // original.
        Manager.bFailMove = !bFailWrite;
        EXPECT_FALSE(FFileHelper::SaveStringToFile(FString("replacement text"), *PathOf("settings.ini"),
                                                   EEncoding::AutoDetect, &Manager));
        EXPECT_EQ(ReadBytes(At("settings.ini")), "original");
        EXPECT_THAT(Listing(Temp.Path()), ElementsAre("settings.ini"));
    }
}

TEST_F(FileHelperTest, WriteFlagsRefuseToReplaceOrAppend)
{
    const TArray<uint8> Bytes{0, 1, 255};
    ASSERT_TRUE(FFileHelper::SaveArrayToFile(Bytes, *PathOf("data.bin")));
    // The flag is the last parameter, so the file manager before it has to be spelled out even
    // though it is the usual one.
    EXPECT_FALSE(FFileHelper::SaveArrayToFile(Bytes, *PathOf("data.bin"), &IFileManager::Get(),
                                              FILEWRITE_NoReplaceExisting));
    ASSERT_TRUE(FFileHelper::SaveArrayToFile(TArray<uint8>{7}, *PathOf("data.bin"), &IFileManager::Get(),
                                             FILEWRITE_Append));
    TArray<uint8> Loaded;
    ASSERT_TRUE(FFileHelper::LoadFileToArray(Loaded, *PathOf("data.bin")));
    // Shows both flags at once: the refused save left the first three bytes alone, and the append
    // put 7 behind them.
    EXPECT_EQ(Loaded, (TArray<uint8>{0, 1, 255, 7}));
}

TEST_F(FileHelperTest, LoadsLinesWithoutTheirLineEnds)
{
    WriteBytes(At("lines.txt"), "first\r\nsecond\n\nlast\n");
    TArray<FString> Lines;
    ASSERT_TRUE(FFileHelper::LoadFileToStringArray(Lines, *PathOf("lines.txt")));
    std::vector<std::string> Texts;
    for (const FString& Line : Lines)
        Texts.push_back(Line.ToUtf8());
    // Both kinds of line end are removed and the blank line is kept. The line end after "last"
    // closes that line and does not open an empty fifth one.
    EXPECT_THAT(Texts, ElementsAre("first", "second", "", "last"));
    EXPECT_FALSE(FFileHelper::LoadFileToStringArray(Lines, *PathOf("missing.txt")));
}

using PlatformFileTest = FileHelperTest;

TEST_F(PlatformFileTest, CreateDirectoryMakesOneLevel)
{
    IPlatformFile& Platform = FPlatformFileManager::Get().GetPlatformFile();
    EXPECT_TRUE(Platform.CreateDirectory(*PathOf("one")));
    EXPECT_TRUE(fs::is_directory(At("one")));
    EXPECT_TRUE(Platform.CreateDirectory(*PathOf("one"))) << "an existing folder is a success";
    EXPECT_FALSE(Platform.CreateDirectory(*PathOf("missing/child"))) << "the parent is missing";
    // The failed call must not have made the parent on its way.
    EXPECT_FALSE(fs::exists(At("missing")));
    WriteBytes(At("file"), "x");
    EXPECT_FALSE(Platform.CreateDirectory(*PathOf("file"))) << "a file is in the way";
    EXPECT_FALSE(Platform.CreateDirectory(u""));

    EXPECT_TRUE(Platform.CreateDirectoryTree(*PathOf("missing/child/grandchild")));
    EXPECT_TRUE(Platform.DirectoryExists(*PathOf("missing/child/grandchild")));
    // A folder exists but is not a file, so FileExists denies it.
    EXPECT_FALSE(Platform.FileExists(*PathOf("missing")));
}

TEST_F(PlatformFileTest, DeletesFilesButNotFolders)
{
    IPlatformFile& Platform = FPlatformFileManager::Get().GetPlatformFile();
    WriteBytes(At("file.txt"), "12345");
    fs::create_directory(At("folder"));
    EXPECT_EQ(Platform.FileSize(*PathOf("file.txt")), 5);
    // The -1 stands for "no file size" and cannot be confused with a real length.
    EXPECT_EQ(Platform.FileSize(*PathOf("folder")), -1);
    // The folder is empty, so std::filesystem::remove would delete it; DeleteFile has to refuse it
    // all the same.
    EXPECT_FALSE(Platform.DeleteFile(*PathOf("folder")));
    EXPECT_FALSE(Platform.DeleteFile(*PathOf("missing.txt")));
    EXPECT_TRUE(Platform.DeleteFile(*PathOf("file.txt")));
    EXPECT_FALSE(fs::exists(At("file.txt")));
    EXPECT_TRUE(fs::is_directory(At("folder")));
}

TEST_F(PlatformFileTest, FindsFilesByExtension)
{
    // Chosen for the edges of the match: an extension in capitals counts, while a file merely
    // called "json" has no extension and does not. The folder d.json below must be passed over
    // too.
    for (const char* Name : {"b.json", "a.JSON", "c.txt", "json"})
        WriteBytes(At(Name), "");
    fs::create_directory(At("d.json"));
    for (const TCHAR* Extension : {u"json", u".json", u"*.json"})
    {
        // The stale entry has to vanish, which shows that the search replaces the array and does
        // not add to it.
        TArray<FString> Names{FString("stale")};
        IFileManager::Get().FindFiles(Names, *PathOf(""), Extension);
        // Names come without their folder and in order, although b.json was created first.
        EXPECT_EQ(Names, (TArray<FString>{FString("a.JSON"), FString("b.json")}));
    }
    TArray<FString> All;
    IFileManager::Get().FindFiles(All, *PathOf(""), nullptr);
    // A null extension matches every file, so the four files are found and the folder is still
    // left out.
    EXPECT_EQ(All.Num(), 4);
}

TEST(PathsTest, SplitsPaths)
{
    struct FCase
    {
        const char* Path;
        const char* Dir;
        const char* Clean;
        const char* Base;
        const char* Extension;
    };
    // The extension begins at the last dot of the last part, so "c.tar.gz" gives "c.tar" and "gz",
    // while the dot in "a.dir/file" belongs to the folder and gives none. A path that ends in a
    // slash has a folder but no file name. Both kinds of slash split a path, and those inside the
    // folder part stay as written. For "/root.ini" the folder is empty, not "/".
    const FCase Cases[] = {
        {"a/b/c.txt", "a/b", "c.txt", "c", "txt"},
        {"c.txt", "", "c.txt", "c", "txt"},
        {"a\\b\\c.tar.gz", "a\\b", "c.tar.gz", "c.tar", "gz"},
        {"a.dir/file", "a.dir", "file", "file", ""},
        {"a/b/", "a/b", "", "", ""},
        {"/root.ini", "", "root.ini", "root", "ini"},
        {"", "", "", "", ""},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Path);
        const FString Path(Case.Path);
        EXPECT_EQ(FPaths::GetPath(Path).ToUtf8(), Case.Dir);
        EXPECT_EQ(FPaths::GetCleanFilename(Path).ToUtf8(), Case.Clean);
        EXPECT_EQ(FPaths::GetBaseFilename(Path).ToUtf8(), Case.Base);
        EXPECT_EQ(FPaths::GetExtension(Path).ToUtf8(), Case.Extension);
    }
    // Passing false keeps the folder in front of the base name; passing true below keeps the dot
    // of the extension.
    EXPECT_EQ(FPaths::GetBaseFilename(FString("a/b/c.txt"), false).ToUtf8(), "a/b/c");
    EXPECT_EQ(FPaths::GetExtension(FString("a/b/c.txt"), true).ToUtf8(), ".txt");
}

TEST(PathsTest, CombinesWithOneSeparator)
{
    EXPECT_EQ(FPaths::Combine(FString("a"), FString("b")).ToUtf8(), "a/b");
    EXPECT_EQ(FPaths::Combine(FString("a/"), FString("b")).ToUtf8(), "a/b");
    // Both parts bring a slash here, and only one may remain.
    EXPECT_EQ(FPaths::Combine(FString("a/"), FString("/b")).ToUtf8(), "a/b");
    EXPECT_EQ(FPaths::Combine(FString("a"), FString("/b")).ToUtf8(), "a/b");
    // An empty part adds no separator of its own. "/b" stays absolute here, and "a" joined with an
    // empty part gets no slash at the end.
    EXPECT_EQ(FPaths::Combine(FString(""), FString("/b")).ToUtf8(), "/b");
    EXPECT_EQ(FPaths::Combine(FString("a"), FString("")).ToUtf8(), "a");
    EXPECT_EQ(FPaths::Combine(FString("/"), FString("b")).ToUtf8(), "/b");
    EXPECT_EQ(FPaths::Combine(FString("a"), FString("b/"), FString("c.json")).ToUtf8(), "a/b/c.json");
}

TEST(PathsTest, RelativeAndNormalizedPaths)
{
    EXPECT_TRUE(FPaths::IsRelative(FString("Files/a.txt")));
    EXPECT_TRUE(FPaths::IsRelative(FString("./a")));
    EXPECT_FALSE(FPaths::IsRelative(FString("/tmp/a")));
    // The escaped literal is \\server\a, a network path. It counts as absolute, and so does the
    // drive path below, whatever platform the test runs on.
    EXPECT_FALSE(FPaths::IsRelative(FString("\\\\server\\a")));
    EXPECT_FALSE(FPaths::IsRelative(FString("C:/a")));

    FString Path("C:\\Game\\Content\\");
    // Turns backslashes into slashes and leaves the one at the end. NormalizeDirectoryName below
    // then takes that last slash away.
    FPaths::NormalizeFilename(Path);
    EXPECT_EQ(Path.ToUtf8(), "C:/Game/Content/");
    FPaths::NormalizeDirectoryName(Path);
    EXPECT_EQ(Path.ToUtf8(), "C:/Game/Content");
}

TEST(PathsTest, ContentDirectoryIsTheCurrentInstances)
{
    FTempDirectory Temp;
    std::ofstream(Temp.Path() / "level.json") << "{}";
    FCoreContext Context;
    Context.SetProjectContentDir(FString(Temp.Path().string()));
    const FString ContentDir = FPaths::ProjectContentDir();
    // The folder was set without a slash at the end and comes back with one, so a file name can be
    // appended directly, as the lines below do.
    EXPECT_EQ(ContentDir.ToUtf8(), Temp.Path().string() + "/");
    EXPECT_TRUE(FPaths::DirectoryExists(ContentDir));
    EXPECT_TRUE(FPaths::FileExists(ContentDir + "level.json"));
    EXPECT_FALSE(FPaths::FileExists(ContentDir));
    EXPECT_FALSE(FPaths::DirectoryExists(ContentDir + "level.json"));
}
