/*
 * Runs the host program as a separate process and checks its contract with the command line: exit
 * codes, which stream gets which text, the wording of errors and the form of the event lines.
 * Tests write small levels and input scripts into temporary directories, pass their paths as
 * quoted arguments, then search the captured output. Refused input must give exit code 2 and a
 * message on the error stream, while a run that plays gives 0 and a summary. The last tests play
 * the sample level, some of them twice, to check what persists between runs and what repeats.
 */
#include "EngineTestFixture.h"
#include "HostRunner.h"

#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string Quote(const std::string& Text)
{
    return QuoteArgument(Text);
}

// Creates missing parent directories and replaces an existing file. Binary mode keeps the bytes as
// given, which the tests of encodings and byte offsets depend on. The stream is a temporary,
// closed at the end of the statement, so the host started next finds the whole text on disk.
void WriteFile(const std::filesystem::path& Path, const std::string& Text)
{
    std::filesystem::create_directories(Path.parent_path());
    std::ofstream(Path, std::ios::binary) << Text;
}

// Each test gets two fresh directories: Scratch serves the runs and the input scripts, Content
// stands in for the game's content. Files written by one test are therefore not seen by another,
// but several runs within a test share them.
class FHostTest : public ::testing::Test
{
protected:
    FHostRun Run(const std::string& Arguments) { return RunHost(Arguments, Scratch.Path()); }

    // A content directory of our own, holding Levels/<Name>.
    std::string ContentWithLevel(const std::string& Name, const std::string& Level)
    {
        // Writes the level first and returns the arguments that select it, so callers can append
        // more options to the string. The level's path is given relative to the content directory,
        // and both are quoted in case they hold spaces.
        WriteFile(Content.Path() / "Levels" / Name, Level);
        return "--content " + Quote(Content.GetDir().ToUtf8()) + " --level " + Quote("Levels/" + Name);
    }

    // Lets the tests that need the sample level skip themselves instead of failing when it is
    // absent.
    static bool SampleLevelExists()
    {
        return std::filesystem::exists(std::filesystem::path(QUOBEL_SOURCE_DIR) /
                                       "content/Levels/Sample.json");
    }

    FTempDirectory Scratch;
    FTempDirectory Content;
};

// The smallest useful level: one plain actor and no player controller. It gives a known spawn
// line, and applied input shows up as a warning.
const char* const RockLevel = R"({"actors": [{"class": "/Script/Engine.Actor", "name": "Rock"}]})";

TEST_F(FHostTest, HelpPrintsTheUsageAndSucceeds)
{
    const FHostRun Result = Run("--help");
    EXPECT_EQ(Result.ExitCode, 0);
    // Requested help goes to standard output; the usage that follows a mistake is expected on the
    // error stream instead.
    EXPECT_NE(Result.Out.find("usage: quobel"), std::string::npos);
    EXPECT_NE(Result.Out.find("--events text|json"), std::string::npos);
}

TEST_F(FHostTest, BadArgumentsExitWithTwoAndTheUsage)
{
    struct FCase
    {
        const char* Arguments;
        const char* Expected;
    };
    // Several cases sit at the edges of number types. 1e999 overflows a double, so it is no number
    // at all, while 1e39 is a valid double beyond the range of float and must get the "at most 1
    // second" message. 1e-50 is a positive double but would become zero as a float, so it is
    // refused as too small even when the duration is just as small.
    const FCase Cases[] = {
        {"--bogus", "unknown option \"--bogus\""},
        {"stray", "unknown option \"stray\""},
        {"--level", "option --level needs a value"},
        {"--duration", "option --duration needs a value"},
        {"--duration abc", "option --duration needs a positive number"},
        {"--duration 0", "option --duration needs a positive number"},
        {"--duration -2", "option --duration needs a positive number"},
        {"--duration 1e999", "option --duration needs a positive number"},
        {"--step 0", "option --step needs a positive number"},
        {"--step 1e-12", "more than"},
        {"--step 1.5", "option --step must be at most 1 second, not \"1.5\""},
        {"--step 1e39", "option --step must be at most 1 second"},
        {"--step inf", "option --step needs a positive number"},
        {"--step nan", "option --step needs a positive number"},
        {"--step 1e-50 --duration 1e-50", "option --step \"1e-50\" is too small"},
        {"--seed -3", "option --seed needs a whole number"},
        {"--seed 1.5", "option --seed needs a whole number"},
        {"--events xml", "option --events must be text or json"},
        {"--quiet=yes", "option --quiet takes no value"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Arguments);
        const FHostRun Result = Run(Case.Arguments);
        EXPECT_EQ(Result.ExitCode, 2);
        EXPECT_NE(Result.Err.find(Case.Expected), std::string::npos) << Result.Err;
        EXPECT_NE(Result.Err.find("usage: quobel"), std::string::npos);
        // Nothing may reach standard output, so a program that reads the events never meets an
        // error text among them.
        EXPECT_TRUE(Result.Out.empty());
    }
}

TEST_F(FHostTest, BadLevelFileExitsWithTwoNamingTheFileAndRunsNothing)
{
    // The class and name are valid and only the property is misspelt. One bad property must refuse
    // the whole level, so not even Rock may be spawned.
    const FHostRun Result =
        Run(ContentWithLevel("Bad.json", R"({"actors": [{"class": "/Script/Engine.Actor", "name": "Rock",
                                                         "properties": {"Pricee": 1}}]})"));
    EXPECT_EQ(Result.ExitCode, 2);
    EXPECT_NE(Result.Err.find("Levels/Bad.json: actor \"Rock\": property \"Pricee\": no such property"),
              std::string::npos)
        << Result.Err;
    EXPECT_EQ(Result.Out.find("spawn"), std::string::npos);
    EXPECT_EQ(Result.Out.find("summary"), std::string::npos);

    // Here the content directory exists and only the level file is absent; the next run names a
    // content directory that was never created. The two mistakes must give different messages.
    const FHostRun Missing =
        Run("--content " + Quote(Content.GetDir().ToUtf8()) + " --level Levels/Nope.json");
    EXPECT_EQ(Missing.ExitCode, 2);
    EXPECT_NE(Missing.Err.find("Levels/Nope.json: cannot read"), std::string::npos) << Missing.Err;

    const FHostRun NoContent = Run("--content " + Quote((Content.Path() / "absent").string()));
    EXPECT_EQ(NoContent.ExitCode, 2);
    EXPECT_NE(NoContent.Err.find("content directory"), std::string::npos) << NoContent.Err;
}

TEST_F(FHostTest, AStepOfOneSecondIsTheLongestAccepted)
{
    // The limit is inclusive: 1 is accepted here, where 1.5 is refused among the bad arguments.
    // Three seconds in steps of one give the 3 frames expected, and --quiet still leaves the
    // summary to read them from.
    const FHostRun Result = Run(ContentWithLevel("Rock.json", RockLevel) + " --step 1 --duration 3 --quiet");
    ASSERT_EQ(Result.ExitCode, 0) << Result.Err;
    EXPECT_NE(Result.Out.find("3 frames of 1.000000 s"), std::string::npos) << Result.Out;
}

TEST_F(FHostTest, ProblemsPastThoseListedAreCountedOnTheLastLine)
{
    // 60 unknown classes in a level, 60 unknown keys in an input script: each file has more problems than
    // are listed.
    std::string Level = R"({"actors": [)";
    std::string Script = R"({"events": [)";
    for (int Index = 0; Index < 60; ++Index)
    {
        // The first entry gets no comma before it and the closing "]}" is added when the text is
        // used, so both files are well-formed JSON and fail only on their contents.
        const std::string Comma = Index ? ", " : "";
        Level += Comma + R"({"class": "/Game/Nope", "name": "A)" + std::to_string(Index) + "\"}";
        Script += Comma + R"({"time": 0, "key": "Nope", "action": "press"})";
    }
    const std::string LevelArgs = ContentWithLevel("Many.json", Level + "]}");
    const FHostRun BadLevel = Run(LevelArgs);
    EXPECT_EQ(BadLevel.ExitCode, 2);
    // Fifty problems are listed, with indices 0 to 49, and 60 - 50 = 10 are only counted. A49 must
    // therefore appear and A50 must not; the closing quote in the search text makes it match the
    // whole name.
    EXPECT_NE(BadLevel.Err.find("actor \"A49\": unknown class"), std::string::npos) << BadLevel.Err;
    EXPECT_EQ(BadLevel.Err.find("actor \"A50\""), std::string::npos) << BadLevel.Err;
    // The newlines in the search text pin the count to a line of its own, directly before the
    // closing message.
    EXPECT_NE(BadLevel.Err.find("\n... and 10 more problems\nquobel: the level was not loaded"),
              std::string::npos)
        << BadLevel.Err;

    const std::filesystem::path ScriptPath = Scratch.Path() / "input.json";
    WriteFile(ScriptPath, Script + "]}");
    // The level passed here is still the broken one, so the script's problems must be reported
    // even though the level could not be loaded either.
    const FHostRun BadScript = Run(LevelArgs + " --input " + Quote(ScriptPath.string()));
    EXPECT_EQ(BadScript.ExitCode, 2);
    EXPECT_NE(BadScript.Err.find("events[49]: unknown key"), std::string::npos) << BadScript.Err;
    EXPECT_EQ(BadScript.Err.find("events[50]"), std::string::npos) << BadScript.Err;
    EXPECT_NE(BadScript.Err.find("\n... and 10 more problems\nquobel: the input script"), std::string::npos)
        << BadScript.Err;
}

TEST_F(FHostTest, BadInputScriptExitsWithTwoNamingTheFileEventAndField)
{
    const std::string Level = ContentWithLevel("Rock.json", RockLevel);
    struct FCase
    {
        const char* Script;
        const char* Expected;
    };
    // Byte offsets count from 0 and columns from 1. In the 1e999 case the number starts at byte 21
    // and its last digit is byte 25, column 26. "Time" after "time" counts as a duplicate because
    // keys that differ only in case clash; its opening quote is byte 24. The stray 0x01 follows 14
    // bytes of valid JSON, hence byte 14.
    const FCase Cases[] = {
        {R"({"events": [{"time": 0, "key": "W", "action": "press"}, {"time": 1, "key": "Wq", "action": "press"}]})",
         "input.json: events[1]: unknown key \"Wq\""},
        {R"({"events": [{"time": 0, "key": "W", "action": "hold"}]})",
         "input.json: events[0]: \"action\" must be press, release or axis"},
        {R"({"events": [{"key": "W", "action": "press"}]})", "input.json: events[0]: missing \"time\""},
        {R"({"events": [{"time": -1, "key": "W", "action": "press"}]})",
         "input.json: events[0]: \"time\" must be a non-negative number"},
        {R"({"events": [{"time": 1e999, "key": "W", "action": "press"}]})",
         "input.json: malformed JSON at byte 25 (line 1, column 26): number overflow"},
        {R"({"events": [{"time": "1", "key": "W", "action": "press"}]})",
         "input.json: events[0]: \"time\" must be a non-negative number"},
        {R"({"events": [{"time": 1, "key": "MouseX", "action": "axis"}]})",
         "input.json: events[0]: missing \"value\""},
        {R"({"events": [{"time": 1, "key": "W", "action": "press", "when": 2}]})",
         "input.json: events[0]: unknown field \"when\""},
        {R"({"events": [)", "input.json: malformed JSON"},
        {R"({"evnts": []})", "input.json: unknown field \"evnts\""},
        {R"({"events": [{"time": 0, "Time": 1, "key": "W", "action": "press"}]})",
         "input.json: malformed JSON at byte 24 (line 1, column 25): duplicate key \"Time\""},
        {"{\"events\": []}\x01", "input.json: malformed JSON at byte 14"},
        {"{\"events\": [\"\xFF\"]}", "input.json: the text is not UTF-8 (byte 13 is 0xFF)"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Script);
        // Every case overwrites the same file, which is why the expected messages can all begin
        // with input.json.
        const std::filesystem::path Script = Scratch.Path() / "input.json";
        WriteFile(Script, Case.Script);
        const FHostRun Result = Run(Level + " --input " + Quote(Script.string()));
        EXPECT_EQ(Result.ExitCode, 2);
        EXPECT_NE(Result.Err.find(Case.Expected), std::string::npos) << Result.Err;
        EXPECT_EQ(Result.Out.find("summary"), std::string::npos);
    }
    const std::filesystem::path Wide = Scratch.Path() / "wide.json";
    // The explicit length of 4 is needed because a string built from a plain literal would end at
    // the first zero byte. The bytes are "{", 0, "}", 0, which is {} in little-endian UTF-16
    // without a byte-order mark.
    WriteFile(Wide, std::string("{\0}\0", 4));
    const FHostRun WideRun = Run(Level + " --input " + Quote(Wide.string()));
    EXPECT_EQ(WideRun.ExitCode, 2);
    EXPECT_NE(WideRun.Err.find("wide.json: the text is UTF-16 without a byte-order mark; it must be UTF-8"),
              std::string::npos)
        << WideRun.Err;
    const FHostRun Missing = Run(Level + " --input " + Quote((Scratch.Path() / "none.json").string()));
    EXPECT_EQ(Missing.ExitCode, 2);
    EXPECT_NE(Missing.Err.find("none.json: cannot read"), std::string::npos) << Missing.Err;
}

TEST_F(FHostTest, InputEventsFireOnlyWithinTheRun)
{
    // The level has no player controller, so an applied event shows as the host's warning about it.
    const std::string Level = ContentWithLevel("Rock.json", RockLevel);
    struct FCase
    {
        const char* Time;
        const char* Step;
        bool bFires;
    };
    // An event plays if its time is before the duration, so 0.49 fires in the last frame of 0.1 s
    // and 0.5 does not. The huge times are finite doubles and therefore valid: the run must still
    // succeed and simply never reach them.
    const FCase Cases[] = {
        {"0", "0.1", true},
        {"0.49", "0.1", true},
        {"0.5", "0.1", false},
        {"0.51", "0.1", false},
        {"2e17", "0.1", false},
        {"1e300", "0.1", false},
        {"1.7e308", "0.1", false},
        // The last frame of 0.3 s runs to 0.6 s, past the duration: what lies beyond 0.5 s is not played.
        {"0.45", "0.3", true},
        {"0.55", "0.3", false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Time);
        const std::filesystem::path Script = Scratch.Path() / "input.json";
        // Time is pasted in as text, so the host parses the number exactly as the table spells it.
        WriteFile(Script, std::string(R"({"events": [{"time": )") + Case.Time +
                              R"(, "key": "W", "action": "press"}]})");
        const FHostRun Result =
            Run(Level + " --duration 0.5 --step " + Case.Step + " --input " + Quote(Script.string()));
        ASSERT_EQ(Result.ExitCode, 0) << Result.Err;
        // Comparing the search result with bFires checks both directions: the warning must be
        // there when the event is due and absent when it is not.
        EXPECT_EQ(Result.Out.find("No player controller") != std::string::npos, Case.bFires) << Result.Out;
    }
}

TEST_F(FHostTest, PrintsEventsAsTextOrJsonLinesAndASummary)
{
    const std::string Level = ContentWithLevel("Rock.json", RockLevel);
    // No step is given, so this also fixes the default: 30 frames in 0.5 s is 60 frames per
    // second.
    const FHostRun Text = Run(Level + " --duration 0.5");
    ASSERT_EQ(Text.ExitCode, 0) << Text.Err;
    EXPECT_NE(Text.Out.find("[   0.000] spawn    Rock (Actor)\n"), std::string::npos) << Text.Out;
    EXPECT_NE(Text.Out.find("--- summary ---"), std::string::npos);
    EXPECT_NE(Text.Out.find("simulated:    0.500 s, 30 frames"), std::string::npos) << Text.Out;

    const FHostRun Json = Run(Level + " --duration 0.5 --step 0.1 --events json");
    ASSERT_EQ(Json.ExitCode, 0) << Json.Err;
    bool bSawRock = false;
    nlohmann::json Summary;
    for (const nlohmann::json& Event : ParseJsonLines(Json.Out))
    {
        // nlohmann marks text it could not parse as discarded, so this comes before any field is
        // read and stops at the first line that is not JSON.
        ASSERT_FALSE(Event.is_discarded()) << Json.Out;
        ASSERT_TRUE(Event.contains("type")) << Event.dump();
        if (Event["type"] == "spawn" && Event["actor"] == "Rock")
        {
            bSawRock = true;
            EXPECT_EQ(Event["class"], "Actor");
            EXPECT_EQ(Event["time"], 0.0);
        }
        // Summary stays null unless such a line arrives, and the is_object() assertion below
        // catches that before its fields are used.
        if (Event["type"] == "summary")
            Summary = Event;
    }
    EXPECT_TRUE(bSawRock);
    ASSERT_TRUE(Summary.is_object()) << Json.Out;
    EXPECT_EQ(Summary["frames"], 5);
    // Only a lower bound, since the level's own actor need not be the only one spawned.
    EXPECT_GE(Summary["events"]["spawn"].get<int>(), 1);

    // Quiet mode drops the event lines but must keep the summary.
    const FHostRun Quiet = Run(Level + " --duration 0.5 --quiet");
    ASSERT_EQ(Quiet.ExitCode, 0) << Quiet.Err;
    EXPECT_EQ(Quiet.Out.find("spawn    Rock"), std::string::npos);
    EXPECT_NE(Quiet.Out.find("--- summary ---"), std::string::npos);
}

TEST_F(FHostTest, PrintsEachSoundPlayedAndStoppedWithItsEmitterAndLocation)
{
    const std::string Level = ContentWithLevel(
        "Bell.json",
        R"({"actors": [{"class": "/Script/Engine.AmbientSound", "name": "Bell", "location": [1, 2, 3],
                         "components": {"AudioComponent0": {"Sound": "/Game/Sounds/S_Chime"}}}]})");
    // With a step of 0.25 the chime ends on the sixth frame, at 1.5 s. Both numbers are exact in
    // binary, so the JSON check further down can compare the time for equality, and a duration of
    // 2 leaves room for the end to be printed.
    const FHostRun Text = Run(Level + " --duration 2 --step 0.25");
    ASSERT_EQ(Text.ExitCode, 0) << Text.Err;
    EXPECT_NE(Text.Out.find("[   0.000] sound    play Bell.AudioComponent0 S_Chime at (1.0, 2.0, 3.0)\n"),
              std::string::npos)
        << Text.Out;
    EXPECT_NE(Text.Out.find("[   1.500] sound    finish Bell.AudioComponent0 S_Chime at (1.0, 2.0, 3.0)\n"),
              std::string::npos)
        << Text.Out;

    const FHostRun Json = Run(Level + " --duration 2 --step 0.25 --events json");
    ASSERT_EQ(Json.ExitCode, 0) << Json.Err;
    std::vector<nlohmann::json> Sounds;
    // The discarded check has to come first, because value() throws on anything that is not an
    // object.
    for (const nlohmann::json& Event : ParseJsonLines(Json.Out))
        if (!Event.is_discarded() && Event.value("type", "") == "sound")
            Sounds.push_back(Event);
    // Exactly one play and one finish: a chime that started again in the last half second would
    // add a third entry.
    ASSERT_EQ(Sounds.size(), 2u) << Json.Out;
    EXPECT_EQ(Sounds[0]["action"], "play");
    EXPECT_EQ(Sounds[0]["emitter"], "Bell.AudioComponent0");
    EXPECT_EQ(Sounds[0]["actor"], "Bell");
    EXPECT_EQ(Sounds[0]["sound"], "S_Chime");
    EXPECT_EQ(Sounds[0]["location"], nlohmann::json::array({1.0, 2.0, 3.0}));
    EXPECT_EQ(Sounds[1]["action"], "finish");
    EXPECT_EQ(Sounds[1]["time"], 1.5);
}

TEST_F(FHostTest, TheSampleLevelStillPlaysItsWalk)
{
    if (!SampleLevelExists())
        GTEST_SKIP() << "the sample level is not written yet";
    const std::string Walk = std::string(QUOBEL_SOURCE_DIR) + "/content/Input/Sample.json";
    // No --content is passed, so the run uses the host's default content. Ten seconds at the
    // default 60 frames per second make the 600 frames checked below.
    const FHostRun Result = Run("--level Levels/Sample.json --duration 10 --input " + Quote(Walk));
    ASSERT_EQ(Result.ExitCode, 0) << Result.Err;
    EXPECT_NE(Result.Out.find("--- summary ---"), std::string::npos);
    EXPECT_NE(Result.Out.find("simulated:    10.000 s, 600 frames"), std::string::npos) << Result.Out;
    // This line shows that the scripted input had its effect in the level, which the frame count
    // alone would not.
    EXPECT_NE(Result.Out.find("Beacon lit by"), std::string::npos) << Result.Out;
}

TEST_F(FHostTest, TheSampleOptionsMenuReadsAndWritesItsSettingsFilesAsFileEvents)
{
    if (!SampleLevelExists())
        GTEST_SKIP() << "the sample level is not written yet";
    const std::filesystem::path Source(QUOBEL_SOURCE_DIR);
    // The level is copied into the temporary content directory because the menu writes its
    // settings files under that directory. This keeps them out of the source tree and lets the
    // first run start with none.
    WriteFile(Content.Path() / "Levels/Sample.json", ReadWholeFile(Source / "content/Levels/Sample.json"));
    const std::string Arguments = "--content " + Quote(Content.GetDir().ToUtf8()) +
                                  " --level Levels/Sample.json --duration 10 --input " +
                                  Quote((Source / "content/Input/Sample.json").string()) + " --events json";
    // Turns each file event into one string, such as "read UI/CustomKey.json failed", so a whole
    // run can be compared as an ordered list.
    auto FileEvents = [](const std::string& Out)
    {
        std::vector<std::string> Events;
        for (const nlohmann::json& Event : ParseJsonLines(Out))
        {
            if (Event["type"] == "file")
                Events.push_back(Event["op"].get<std::string>() + " " + Event["path"].get<std::string>() +
                                 (Event["ok"].get<bool>() ? "" : " failed"));
        }
        return Events;
    };

    const FHostRun First = Run(Arguments);
    ASSERT_EQ(First.ExitCode, 0) << First.Err;
    // With no settings on disk, the first run writes profile and volume without reading them, and
    // its one read, of CustomKey.json, fails before the file is written. The comparison is exact,
    // so an extra, missing or reordered access fails.
    EXPECT_EQ(
        FileEvents(First.Out),
        (std::vector<std::string>{"write UI/profile", "write UI/volume", "read UI/CustomKey.json failed",
                                  "write UI/CustomKey.json", "write Files/volume_Music",
                                  "write Files/volume_Music", "write Files/volume_Effects"}));
    EXPECT_EQ(ReadWholeFile(Content.Path() / "UI/profile"), "AZERTY");
    // volume_Music was written twice, so this is the value that stands after the second write.
    EXPECT_EQ(ReadWholeFile(Content.Path() / "Files/volume_Music"), "0.8");
    EXPECT_NE(ReadWholeFile(Content.Path() / "UI/CustomKey.json").find("\"LeftShift\""), std::string::npos);

    // The arguments and the directory are the same, so the only difference is the files left by
    // the first run. Now profile and volume are read and no longer written, CustomKey.json is read
    // with success, and volume_Music is read before its write.
    const FHostRun Second = Run(Arguments);
    ASSERT_EQ(Second.ExitCode, 0) << Second.Err;
    EXPECT_EQ(FileEvents(Second.Out),
              (std::vector<std::string>{"read UI/profile", "read UI/volume", "read UI/CustomKey.json",
                                        "write UI/CustomKey.json", "read Files/volume_Music",
                                        "write Files/volume_Music", "write Files/volume_Effects"}));
}

TEST_F(FHostTest, SameSeedAndLevelGiveTheSameRun)
{
    if (!SampleLevelExists())
        GTEST_SKIP() << "the sample level is not written yet";
    // Cuts the text where the summary begins, which relies on "type" being its first key and on
    // there being no spaces. If no summary is found, find() returns npos and substr() keeps the
    // whole text.
    auto EventsOf = [](const std::string& Out)
    {
        // Everything but the summary, whose wall-clock time differs.
        return Out.substr(0, Out.find("{\"type\":\"summary\""));
    };
    // Both runs are given the same seed and no level, so they play the same default one. The
    // events are compared as raw text, so even a different order or number format counts as a
    // difference.
    const FHostRun First = Run("--duration 3 --seed 7 --events json");
    const FHostRun Second = Run("--duration 3 --seed 7 --events json");
    ASSERT_EQ(First.ExitCode, 0) << First.Err;
    ASSERT_EQ(Second.ExitCode, 0) << Second.Err;
    EXPECT_EQ(EventsOf(First.Out), EventsOf(Second.Out));
}
} // namespace
