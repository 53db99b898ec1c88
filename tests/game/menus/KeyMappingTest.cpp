/*
 * Drives the key-mapping menu through three reflected calls and compares the map it returns, the
 * text it holds and the bytes of its JSON file. OpenJsonFile takes a profile from the file, from
 * text already held or from a reference map; ModifyJsonKey edits the held text; WriteJsonKey puts
 * that text on disk. The menu object carries the text from call to call, so a test opens the
 * profile before it modifies anything. HeldText also writes the file, so a check that the file is
 * still untouched has to come before it.
 */
#include "FileHelper.h"
#include "MenuTestFixture.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using namespace std::string_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
using FKeyMap = TMap<FString, FKey>;

// Pairs are added in the order given. That order matters, because Entries turns a map into a
// vector and the same pairs in another order would compare unequal.
FKeyMap MakeMap(std::initializer_list<std::pair<const char*, FKey>> Entries)
{
    FKeyMap Map;
    for (const auto& [Name, Key] : Entries)
        Map.Add(FString(Name), Key);
    return Map;
}

// Names compared with their case: the map's own comparison would hide a wrong spelling.
std::vector<std::pair<std::string, std::string>> Entries(const FKeyMap& Map)
{
    std::vector<std::pair<std::string, std::string>> Out;
    // The key goes out as its own name, so EKeys::SpaceBar becomes "SpaceBar" and the invalid key
    // becomes "None", which is how the expected tables spell them.
    for (const auto& Pair : Map)
        Out.emplace_back(Pair.Key.ToUtf8(), Pair.Value.ToString().ToUtf8());
    return Out;
}

// Relative to the temporary content directory; At turns it into a full path.
const char* const CustomFile = "UI/CustomKey.json";

class KeyMappingTest : public FMenuTest
{
protected:
    bool LoggedDeserializeFailure() const
    {
        // Searches everything logged so far, so a test that opens several files has to clear the
        // log between them or an earlier failure would count again.
        return Engine->GetCore().GetLog().Contains(FString("couldn't deserialize"));
    }
    // The held text as WriteJsonKey saves it.
    std::string HeldText(UKeyMapping* Menu)
    {
        // This replaces the file on disk as a side effect, and returns the file's old bytes if the
        // menu holds no text.
        WriteJsonKey(Menu);
        return ReadBytes(CustomFile);
    }
};
} // namespace

TEST_F(KeyMappingTest, TheDefaultTextIsOneObjectInTheReadLayoutAndReadsBackAsItsMap)
{
    // The names hold quotes, a backslash, a line break and an accented letter, so the default text
    // is valid JSON only if each of them is escaped or encoded properly.
    const FKeyMap Reference = MakeMap({{"Jump", EKeys::SpaceBar},
                                       {"Interact", EKeys::E},
                                       {"Say \"hi\" \\ now\n", EKeys::LeftShift},
                                       {"Sn\u00e9ak", EKeys::Gamepad_LeftTrigger}});
    UKeyMapping* Menu = NewMenu<UKeyMapping>();
    EXPECT_EQ(Entries(OpenJsonFile(Menu, FString("Custom"), Reference)), Entries(Reference));
    EXPECT_FALSE(LoggedDeserializeFailure());
    EXPECT_FALSE(Exists(CustomFile)) << "the default text stays in memory until it is written";

    WriteJsonKey(Menu);
    FString Saved;
    // Loaded through the engine's helper and not ReadBytes, because the accented name makes the
    // saved file UTF-16 while the JSON parser is handed UTF-8.
    ASSERT_TRUE(FFileHelper::LoadFileToString(Saved, *FString(At(CustomFile).string())));
    const nlohmann::json Root = nlohmann::json::parse(Saved.ToUtf8());
    ASSERT_TRUE(Root.is_object());
    EXPECT_EQ(Root.size(), 1u);
    EXPECT_EQ(Root["Custom"]["KeyName"],
              nlohmann::json({"Jump", "Interact", "Say \"hi\" \\ now\n", "Sn\u00e9ak"}));
    // Names and keys are two parallel arrays joined by index: element 1 of each gives the pair
    // Interact and E.
    EXPECT_EQ(Root["Custom"]["Key"], nlohmann::json({"SpaceBar", "E", "LeftShift", "Gamepad_LeftTrigger"}));

    // A new menu reads it from the file.
    EXPECT_EQ(Entries(OpenJsonFile(NewMenu<UKeyMapping>(), FString("custom"))), Entries(Reference));
}

TEST_F(KeyMappingTest, AnEmptyDefaultParsesToAnEmptyMap)
{
    UKeyMapping* Menu = NewMenu<UKeyMapping>();
    EXPECT_TRUE(OpenJsonFile(Menu, FString("Custom")).IsEmpty());
    EXPECT_FALSE(LoggedDeserializeFailure());
    // Both arrays are written even with no pairs, so the held text keeps the full layout and
    // parses without a logged failure.
    EXPECT_EQ(HeldText(Menu), "{\n\"Custom\": {\n\"KeyName\": [\n],\n\"Key\": [\n]\n}\n}\n");
}

TEST_F(KeyMappingTest, ReadsTheProfileNamedByTheCaller)
{
    const struct
    {
        const char* Name;
        std::string File;
        // Pairs in the order of the file. For the names "Jump" and "jump" with keys "SpaceBar" and
        // "E" there is one pair, jump and E: the later name replaces the spelling as well as the
        // key.
        std::vector<std::pair<std::string, std::string>> Expected;
        // True just for text that does not parse as a single object. A profile that is absent or
        // of another type gives the same empty map, but without a log entry.
        bool bLogged;
    } Cases[] = {
        {"mapping named in another case",
         R"({"Custom": {"KeyName": ["Jump", "Interact"], "Key": ["SpaceBar", "LeftShift"]}})",
         {{"Jump", "SpaceBar"}, {"Interact", "LeftShift"}},
         false},
        {"key names in any case",
         R"({"custom": {"KeyName": ["Jump"], "Key": ["spacebar"]}})",
         {{"Jump", "SpaceBar"}},
         false},
        {"a display name or an unknown text is the invalid key, in its place",
         R"({"Custom": {"KeyName": ["Jump", "Run", "Interact"], "Key": ["Space Bar", "Nope", "E"]}})",
         {{"Jump", "None"}, {"Run", "None"}, {"Interact", "E"}},
         false},
        {"names that differ in case: the later pair wins",
         R"({"Custom": {"KeyName": ["Jump", "jump"], "Key": ["SpaceBar", "E"]}})",
         {{"jump", "E"}},
         false},
        {"names without keys are left out",
         R"({"Custom": {"KeyName": ["Jump", "Interact"], "Key": ["SpaceBar"], "Other": 1}, "More": []})",
         {{"Jump", "SpaceBar"}},
         false},
        {"elements that are not strings read as their text",
         R"({"Custom": {"KeyName": [1, true, null], "Key": ["E", "F", "G"]}})",
         {{"1", "E"}, {"true", "F"}, {"", "G"}},
         false},
        {"no profile", R"({"Other": {"KeyName": ["Jump"], "Key": ["E"]}})", {}, false},
        {"a profile of another type", R"({"Custom": ["Jump"]})", {}, false},
        {"an empty object", "{}", {}, false},
        {"malformed", R"({"Custom": {"KeyName": ["Jump"], )", {}, true},
        {"an array at the root", R"([{"Custom": {}}])", {}, true},
        {"something after the object", "{}\n}\n", {}, true},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        WriteBytes(CustomFile, Case.File);
        // Without this, the message from a malformed case would still be found in the cases after
        // it.
        Engine->GetCore().GetLog().Clear();
        // A new menu holds no text from the previous case. The name is all capitals, unlike the
        // spelling in the files, so each lookup that succeeds has ignored case.
        EXPECT_EQ(Entries(OpenJsonFile(NewMenu<UKeyMapping>(), FString("CUSTOM"))), Case.Expected);
        EXPECT_EQ(LoggedDeserializeFailure(), Case.bLogged);
    }
}

TEST_F(KeyMappingTest, AFileOfOneCharacterIsTreatedAsEmpty)
{
    // One character counts as no content, so the reference map is used and no parse failure
    // arises; the file itself keeps its byte until a write.
    WriteBytes(CustomFile, "x");
    const FKeyMap Reference = MakeMap({{"Jump", EKeys::SpaceBar}});
    EXPECT_EQ(Entries(OpenJsonFile(NewMenu<UKeyMapping>(), FString("Custom"), Reference)),
              Entries(Reference));
    EXPECT_EQ(ReadBytes(CustomFile), "x");
}

TEST_F(KeyMappingTest, ModifyJsonKeyRenamesTheFirstQuotedMatch)
{
    // The empty name comes first so that an empty search text would have something to match, and
    // "SpaceBar" and "spacebar" differ in case alone to show that the second match stays as it is.
    const std::string File = R"({"Custom": {"KeyName": ["", "Jump"], "Key": ["SpaceBar", "spacebar"]}})";
    const struct
    {
        const char* Name;
        FString OldKey;
        FString NewKey;
        std::string Expected;
    } Cases[] = {
        {"display names lose their spaces; only the first match changes", FString("Space Bar"),
         FString("Left Shift"), R"({"Custom": {"KeyName": ["", "Jump"], "Key": ["LeftShift", "spacebar"]}})"},
        {"the match ignores case", FString("JUMP"), FString("Leap"),
         R"({"Custom": {"KeyName": ["", "Leap"], "Key": ["SpaceBar", "spacebar"]}})"},
        {"an absent old key", FString("Enter"), FString("E"), File},
        {"an empty new key leaves empty quotes", FString("Jump"), FString(""),
         R"({"Custom": {"KeyName": ["", ""], "Key": ["SpaceBar", "spacebar"]}})"},
        {"an empty old key changes nothing", FString(" "), FString("E"), File},
        {"a new key with a quote changes nothing", FString("Jump"), FString("a\"b"), File},
        {"a new key with a backslash changes nothing", FString("Jump"), FString("a\\"), File},
        {"a new key with a control character changes nothing", FString("Jump"), FString("a\nb"), File},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Restores the file in each round, because HeldText overwrote it in the round before.
        WriteBytes(CustomFile, File);
        UKeyMapping* Menu = NewMenu<UKeyMapping>();
        OpenJsonFile(Menu, FString("Custom"));
        ModifyJsonKey(Menu, Case.OldKey, Case.NewKey);
        EXPECT_EQ(ReadBytes(CustomFile), File) << "the change is in memory until it is written";
        EXPECT_EQ(HeldText(Menu), Case.Expected);
    }
}

TEST_F(KeyMappingTest, WrittenTextReadsBackTheSame)
{
    const std::string File = R"({"Custom": {"KeyName": ["Jump", "Interact"], "Key": ["SpaceBar", "E"]}})";
    WriteBytes(CustomFile, File);
    UKeyMapping* Menu = NewMenu<UKeyMapping>();
    const FKeyMap Before = OpenJsonFile(Menu, FString("Custom"));
    // The match covers the quotes too, so "E" hits the key and not a letter inside "KeyName" or
    // "Interact".
    ModifyJsonKey(Menu, FString("E"), FString("F"));
    WriteJsonKey(Menu);
    EXPECT_EQ(Entries(OpenJsonFile(Menu, FString("Custom"))),
              Entries(MakeMap({{"Jump", EKeys::SpaceBar}, {"Interact", EKeys::F}})));
    // The map returned by the first open still has its two pairs after the later calls.
    EXPECT_EQ(Before.Num(), 2);
}

TEST_F(KeyMappingTest, WithoutAFileTheHeldTextIsWhatIsRead)
{
    WriteBytes(CustomFile, R"({"Custom": {"KeyName": ["Jump"], "Key": ["SpaceBar"]}})");
    UKeyMapping* Menu = NewMenu<UKeyMapping>();
    OpenJsonFile(Menu, FString("Custom"));
    // With the file gone the menu falls back on its held text, which already has the change to
    // Enter. The reference map passed below is ignored because held text comes before it.
    std::filesystem::remove(At(CustomFile));
    ModifyJsonKey(Menu, FString("SpaceBar"), FString("Enter"));
    EXPECT_EQ(Entries(OpenJsonFile(Menu, FString("Custom"), MakeMap({{"Other", EKeys::A}}))),
              Entries(MakeMap({{"Jump", EKeys::Enter}})));
}

TEST_F(KeyMappingTest, WriteJsonKeyBeforeAnyOpenLeavesTheFileAlone)
{
    const std::string File = R"({"Custom": {"KeyName": ["Jump"], "Key": ["E"]}})";
    WriteBytes(CustomFile, File);
    // A menu that has opened nothing holds no text, so writing neither empties an existing file
    // nor, further down, creates one.
    WriteJsonKey(NewMenu<UKeyMapping>());
    EXPECT_EQ(ReadBytes(CustomFile), File);
    std::filesystem::remove(At(CustomFile));
    WriteJsonKey(NewMenu<UKeyMapping>());
    EXPECT_FALSE(Exists(CustomFile));
}

TEST_F(KeyMappingTest, TextBeyondAsciiIsWrittenAsUtf16)
{
    // The literal is split after \xA9 because a hex escape takes in every hex digit that follows,
    // and the "a" of "ak" is one.
    WriteBytes(CustomFile, "{\"C\": {\"KeyName\": [\"Sn\xC3\xA9"
                           "ak\"], \"Key\": [\"E\"]}}");
    UKeyMapping* Menu = NewMenu<UKeyMapping>();
    EXPECT_EQ(Entries(OpenJsonFile(Menu, FString("C"))), Entries(MakeMap({{"Sn\u00e9ak", EKeys::E}})));
    WriteJsonKey(Menu);
    // Six bytes: the little-endian byte order mark, then "{" and a quote at two bytes each. The s
    // suffix keeps the zero bytes that would end a plain C string.
    EXPECT_EQ(ReadBytes(CustomFile).substr(0, 6), "\xFF\xFE{\0\"\0"s);
    EXPECT_EQ(Entries(OpenJsonFile(NewMenu<UKeyMapping>(), FString("C"))),
              Entries(MakeMap({{"Sn\u00e9ak", EKeys::E}})));
}

TEST_F(KeyMappingTest, AFailedSaveLeavesThePreviousFileWhole)
{
    const std::string File = R"({"Custom": {"KeyName": ["Jump"], "Key": ["SpaceBar"]}})";
    WriteBytes(CustomFile, File);
    UKeyMapping* Menu = NewMenu<UKeyMapping>();
    OpenJsonFile(Menu, FString("Custom"));
    ModifyJsonKey(Menu, FString("SpaceBar"), FString("LeftShift"));
    // Matches every path containing this text. Such a write stores half its bytes and reports
    // failure, so the old file survives only if the new text was not written straight over it.
    Faulty.FailWritesOf = u"CustomKey";
    UseFaultyDisk();
    WriteJsonKey(Menu);
    EXPECT_EQ(ReadBytes(CustomFile), File);
    // A single file also shows that no half-written one stays beside it.
    EXPECT_THAT(ListFiles(), ElementsAre(CustomFile));
}
