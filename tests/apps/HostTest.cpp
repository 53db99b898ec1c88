#include "EngineTestFixture.h"

#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The host binary, run as a user runs it.
namespace
{
struct FHostRun
{
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

std::string ReadAll(const std::filesystem::path& Path)
{
    std::ifstream File(Path, std::ios::binary);
    std::stringstream Text;
    Text << File.rdbuf();
    return Text.str();
}

void WriteFile(const std::filesystem::path& Path, const std::string& Text)
{
    std::filesystem::create_directories(Path.parent_path());
    std::ofstream(Path, std::ios::binary) << Text;
}

std::string Quote(const std::string& Text)
{
    return "'" + Text + "'";
}

class FHostTest : public ::testing::Test
{
protected:
    FHostRun Run(const std::string& Arguments)
    {
        const std::filesystem::path Out = Scratch.Path() / "stdout.txt";
        const std::filesystem::path Err = Scratch.Path() / "stderr.txt";
        const std::string Command = Quote(QUOBEL_HOST_PATH) + " " + Arguments + " >" + Quote(Out.string()) +
                                    " 2>" + Quote(Err.string()) + " </dev/null";
        const int Status = std::system(Command.c_str());
        FHostRun Result;
        Result.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
        Result.Out = ReadAll(Out);
        Result.Err = ReadAll(Err);
        return Result;
    }

    // A content directory of our own, holding Levels/<Name>.
    std::string ContentWithLevel(const std::string& Name, const std::string& Level)
    {
        WriteFile(Content.Path() / "Levels" / Name, Level);
        return "--content " + Quote(Content.GetDir().ToUtf8()) + " --level " + Quote("Levels/" + Name);
    }

    static bool SampleLevelExists()
    {
        return std::filesystem::exists(std::filesystem::path(QUOBEL_SOURCE_DIR) /
                                       "content/Levels/Sample.json");
    }

    FTempDirectory Scratch;
    FTempDirectory Content;
};

const char* const RockLevel = R"({"actors": [{"class": "/Script/Engine.Actor", "name": "Rock"}]})";

TEST_F(FHostTest, HelpPrintsTheUsageAndSucceeds)
{
    const FHostRun Result = Run("--help");
    EXPECT_EQ(Result.ExitCode, 0);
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
        EXPECT_TRUE(Result.Out.empty());
    }
}

TEST_F(FHostTest, BadLevelFileExitsWithTwoNamingTheFileAndRunsNothing)
{
    const FHostRun Result =
        Run(ContentWithLevel("Bad.json", R"({"actors": [{"class": "/Script/Engine.Actor", "name": "Rock",
                                                         "properties": {"Pricee": 1}}]})"));
    EXPECT_EQ(Result.ExitCode, 2);
    EXPECT_NE(Result.Err.find("Levels/Bad.json: actor \"Rock\": property \"Pricee\": no such property"),
              std::string::npos)
        << Result.Err;
    EXPECT_EQ(Result.Out.find("spawn"), std::string::npos);
    EXPECT_EQ(Result.Out.find("summary"), std::string::npos);

    const FHostRun Missing =
        Run("--content " + Quote(Content.GetDir().ToUtf8()) + " --level Levels/Nope.json");
    EXPECT_EQ(Missing.ExitCode, 2);
    EXPECT_NE(Missing.Err.find("Levels/Nope.json: cannot read"), std::string::npos) << Missing.Err;

    const FHostRun NoContent = Run("--content " + Quote((Content.Path() / "absent").string()));
    EXPECT_EQ(NoContent.ExitCode, 2);
    EXPECT_NE(NoContent.Err.find("content directory"), std::string::npos) << NoContent.Err;
}

TEST_F(FHostTest, BadInputScriptExitsWithTwoNamingTheFileEventAndField)
{
    const std::string Level = ContentWithLevel("Rock.json", RockLevel);
    struct FCase
    {
        const char* Script;
        const char* Expected;
    };
    const FCase Cases[] = {
        {R"({"events": [{"time": 0, "key": "W", "action": "press"}, {"time": 1, "key": "Wq", "action": "press"}]})",
         "input.json: events[1]: unknown key \"Wq\""},
        {R"({"events": [{"time": 0, "key": "W", "action": "hold"}]})",
         "input.json: events[0]: \"action\" must be press, release or axis"},
        {R"({"events": [{"key": "W", "action": "press"}]})", "input.json: events[0]: missing \"time\""},
        {R"({"events": [{"time": -1, "key": "W", "action": "press"}]})",
         "input.json: events[0]: \"time\" must be a non-negative number"},
        {R"({"events": [{"time": 1, "key": "MouseX", "action": "axis"}]})",
         "input.json: events[0]: missing \"value\""},
        {R"({"events": [{"time": 1, "key": "W", "action": "press", "when": 2}]})",
         "input.json: events[0]: unknown field \"when\""},
        {R"({"events": [)", "input.json: malformed JSON"},
        {R"({"evnts": []})", "input.json: unknown field \"evnts\""},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Script);
        const std::filesystem::path Script = Scratch.Path() / "input.json";
        WriteFile(Script, Case.Script);
        const FHostRun Result = Run(Level + " --input " + Quote(Script.string()));
        EXPECT_EQ(Result.ExitCode, 2);
        EXPECT_NE(Result.Err.find(Case.Expected), std::string::npos) << Result.Err;
        EXPECT_EQ(Result.Out.find("summary"), std::string::npos);
    }
    const FHostRun Missing = Run(Level + " --input " + Quote((Scratch.Path() / "none.json").string()));
    EXPECT_EQ(Missing.ExitCode, 2);
    EXPECT_NE(Missing.Err.find("none.json: cannot read"), std::string::npos) << Missing.Err;
}

TEST_F(FHostTest, PrintsEventsAsTextOrJsonLinesAndASummary)
{
    const std::string Level = ContentWithLevel("Rock.json", RockLevel);
    const FHostRun Text = Run(Level + " --duration 0.5");
    ASSERT_EQ(Text.ExitCode, 0) << Text.Err;
    EXPECT_NE(Text.Out.find("[   0.000] spawn    Rock (Actor)\n"), std::string::npos) << Text.Out;
    EXPECT_NE(Text.Out.find("--- summary ---"), std::string::npos);
    EXPECT_NE(Text.Out.find("simulated:    0.500 s, 30 frames"), std::string::npos) << Text.Out;

    const FHostRun Json = Run(Level + " --duration 0.5 --step 0.1 --events json");
    ASSERT_EQ(Json.ExitCode, 0) << Json.Err;
    std::istringstream Lines(Json.Out);
    std::string Line;
    bool bSawRock = false;
    nlohmann::json Summary;
    while (std::getline(Lines, Line))
    {
        const nlohmann::json Event = nlohmann::json::parse(Line, nullptr, false);
        ASSERT_FALSE(Event.is_discarded()) << Line;
        ASSERT_TRUE(Event.contains("type")) << Line;
        if (Event["type"] == "spawn" && Event["actor"] == "Rock")
        {
            bSawRock = true;
            EXPECT_EQ(Event["class"], "Actor");
            EXPECT_EQ(Event["time"], 0.0);
        }
        if (Event["type"] == "summary")
            Summary = Event;
    }
    EXPECT_TRUE(bSawRock);
    ASSERT_TRUE(Summary.is_object()) << Json.Out;
    EXPECT_EQ(Summary["frames"], 5);
    EXPECT_GE(Summary["events"]["spawn"].get<int>(), 1);

    const FHostRun Quiet = Run(Level + " --duration 0.5 --quiet");
    ASSERT_EQ(Quiet.ExitCode, 0) << Quiet.Err;
    EXPECT_EQ(Quiet.Out.find("spawn    Rock"), std::string::npos);
    EXPECT_NE(Quiet.Out.find("--- summary ---"), std::string::npos);
}

TEST_F(FHostTest, DefaultRunPlaysTheSampleLevel)
{
    if (!SampleLevelExists())
        GTEST_SKIP() << "the sample level is not written yet";
    const FHostRun Result = Run("");
    ASSERT_EQ(Result.ExitCode, 0) << Result.Err;
    EXPECT_NE(Result.Out.find("--- summary ---"), std::string::npos);
    EXPECT_NE(Result.Out.find("simulated:    10.000 s, 600 frames"), std::string::npos) << Result.Out;
}

TEST_F(FHostTest, TheSampleOptionsMenuReadsAndWritesItsSettingsFilesAsFileEvents)
{
    if (!SampleLevelExists())
        GTEST_SKIP() << "the sample level is not written yet";
    const std::filesystem::path Source(QUOBEL_SOURCE_DIR);
    WriteFile(Content.Path() / "Levels/Sample.json", ReadAll(Source / "content/Levels/Sample.json"));
    const std::string Arguments = "--content " + Quote(Content.GetDir().ToUtf8()) + " --input " +
                                  Quote((Source / "content/Input/Sample.json").string()) + " --events json";
    auto FileEvents = [](const std::string& Out)
    {
        std::vector<std::string> Events;
        std::istringstream Lines(Out);
        for (std::string Line; std::getline(Lines, Line);)
        {
            const nlohmann::json Event = nlohmann::json::parse(Line);
            if (Event["type"] == "file")
                Events.push_back(Event["op"].get<std::string>() + " " + Event["path"].get<std::string>() +
                                 (Event["ok"].get<bool>() ? "" : " failed"));
        }
        return Events;
    };

    const FHostRun First = Run(Arguments);
    ASSERT_EQ(First.ExitCode, 0) << First.Err;
    EXPECT_EQ(
        FileEvents(First.Out),
        (std::vector<std::string>{"write UI/profile", "write UI/volume", "read UI/CustomKey.json failed",
                                  "write UI/CustomKey.json", "write Files/volume_Music",
                                  "write Files/volume_Music", "write Files/volume_Effects"}));
    EXPECT_EQ(ReadAll(Content.Path() / "UI/profile"), "AZERTY");
    EXPECT_EQ(ReadAll(Content.Path() / "Files/volume_Music"), "0.8");
    EXPECT_NE(ReadAll(Content.Path() / "UI/CustomKey.json").find("\"LeftShift\""), std::string::npos);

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
    auto EventsOf = [](const std::string& Out)
    {
        // Everything but the summary, whose wall-clock time differs.
        return Out.substr(0, Out.find("{\"type\":\"summary\""));
    };
    const FHostRun First = Run("--duration 3 --seed 7 --events json");
    const FHostRun Second = Run("--duration 3 --seed 7 --events json");
    ASSERT_EQ(First.ExitCode, 0) << First.Err;
    ASSERT_EQ(Second.ExitCode, 0) << Second.Err;
    EXPECT_EQ(EventsOf(First.Out), EventsOf(Second.Out));
}
} // namespace
