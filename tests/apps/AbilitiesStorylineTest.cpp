/*
 * Plays the default level through the host program and judges the player's abilities purely from
 * the JSON lines it prints. The fixture runs the host once before its first test and parses the
 * output into static lists; each test then filters those lines by type, pairs them by time and
 * compares them with expected speeds, values or names. Order matters throughout, since the tests
 * read the first and last entries as the start and end of an ability. The closing test stands
 * outside the fixture and plays a short level of its own.
 */
#include "EngineTestFixture.h"
#include "HostRunner.h"
#include "Vector.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

// The survival walk's abilities, as the host prints them: the climb, the hook, a torch's and a lamp's
// light, the rage mode's materials and the strikes.
namespace
{
using nlohmann::json;

class AbilitiesStorylineTest : public ::testing::Test
{
protected:
    // One play serves every test of the suite: they only read what it printed.
    static void SetUpTestSuite()
    {
        // Scratch lives only for this function, so the exit code, the texts and the parsed lines
        // are kept in the static members that the tests read.
        FTempDirectory Scratch;
        const FHostRun Result = RunHost("--duration 45 --events json", Scratch.Path());
        Played = Result;
        Events = ParseJsonLines(Result.Out);
    }
    // A fatal failure in SetUp makes gtest skip the test body, so a failed run is reported with
    // its error text instead of as empty lists in each test.
    void SetUp() override { ASSERT_EQ(Played.ExitCode, 0) << Played.Err; }
    // Keeps the order of printing, which the callers need for front(), back() and neighbour
    // checks. Entry is const, and nlohmann's const operator[] requires the key to exist, so each
    // line must carry "type".
    std::vector<json> OfType(const std::string& Type) const
    {
        std::vector<json> Out;
        for (const json& Entry : Events)
            if (Entry["type"] == Type)
                Out.push_back(Entry);
        return Out;
    }
    static FVector Velocity(const json& Launch)
    {
        return FVector(Launch["velocity"][0].get<float>(), Launch["velocity"][1].get<float>(),
                       Launch["velocity"][2].get<float>());
    }

    // Static because gtest builds a new fixture object for each test; plain members would lose the
    // run's results.
    static inline FHostRun Played;
    static inline std::vector<json> Events;
};

TEST_F(AbilitiesStorylineTest, ThePlayerClimbsTheWallThenJumpsOffItsTop)
{
    std::vector<FVector> Climbs;
    for (const json& Launch : OfType("launch"))
        if (Launch["kind"] == "climb")
            Climbs.push_back(Velocity(Launch));
    ASSERT_GE(Climbs.size(), 3u);
    // Stops one short, because the last launch is the jump and is checked apart: with 3 climbs,
    // indices 0 and 1 must be straight up at 300. Writing Index + 1 avoids subtracting from an
    // unsigned size.
    for (size_t Index = 0; Index + 1 < Climbs.size(); ++Index)
        EXPECT_TRUE(Climbs[Index].Equals(FVector(0.f, 0.f, 300.f), 0.1f)) << Index;
    EXPECT_TRUE(Climbs.back().Equals(FVector(0.f, -300.f, 300.f), 0.1f)) << "off the wall, facing -Y";
}

TEST_F(AbilitiesStorylineTest, TheHookPullsAtItsSpeedAndFlingsForwardOnArrival)
{
    std::vector<FVector> Pulls;
    for (const json& Launch : OfType("launch"))
        if (Launch["kind"] == "hook")
            Pulls.push_back(Velocity(Launch));
    ASSERT_GE(Pulls.size(), 5u);
    // Only the length of a pull is compared, so its direction may change from launch to launch.
    // The last entry is the fling on arrival, which has its own speed of 700.
    for (size_t Index = 0; Index + 1 < Pulls.size(); ++Index)
        EXPECT_NEAR(Pulls[Index].Size(), 2000.f, 0.5f) << Index;
    EXPECT_TRUE(Pulls.back().Equals(FVector(700.f, 0.f, 0.f), 0.1f));
}

TEST_F(AbilitiesStorylineTest, ExposureRisesToFullByATorchThenALampAndEachFullRunIsPrintedByItsEnds)
{
    const std::vector<json> Exposures = OfType("exposure");
    ASSERT_FALSE(Exposures.empty());
    // Starting from zero holds the first printed value to the same rule: a first value of 0.04
    // would fail, 0.06 passes.
    float Previous = 0.f;
    for (const json& Entry : Exposures)
    {
        const float Value = Entry["exposure"].get<float>();
        EXPECT_GE(Value, 0.f);
        EXPECT_LE(Value, 1.f);
        EXPECT_GT(std::fabs(Value - Previous), 0.05f) << "printed only when it moved by more than 0.05";
        Previous = Value;
    }
    // Three full runs: by the torch the player walks up to (until it puts the torch out), then by the lamp
    // the hook passes, and by that lamp again on the way to the sentinels.
    const std::vector<json> Runs = OfType("maxexp");
    ASSERT_EQ(Runs.size(), 6u);
    for (size_t Index = 0; Index < Runs.size(); ++Index)
    {
        // Even entries open a run and odd ones close it, so entry 3 ends the second run. Times may
        // be equal, which allows a run to begin and end on one frame.
        EXPECT_EQ(Runs[Index]["run"], Index % 2 == 0 ? "begins" : "ends") << Index;
        if (Index > 0)
        {
            EXPECT_GE(Runs[Index]["time"].get<double>(), Runs[Index - 1]["time"].get<double>()) << Index;
        }
    }
    // A negative time means "not found yet", so only the first matching message is taken, and the
    // assertion after the loop fails if there was none.
    double TorchOut = -1.0;
    for (const json& Entry : OfType("log"))
        if (TorchOut < 0.0 &&
            Entry.value("message", std::string()).find("TorchWest goes out") != std::string::npos)
            TorchOut = Entry["time"].get<double>();
    ASSERT_GT(TorchOut, 0.0);
    EXPECT_LT(Runs[0]["time"].get<double>(), TorchOut);
    // The tolerance of 1/30 s is two frames at 60 frames per second.
    EXPECT_NEAR(Runs[1]["time"].get<double>(), TorchOut, 1.0 / 30.0) << "the last full frame is before it";
}

TEST_F(AbilitiesStorylineTest, RageModeDrivesBothRadiiAndTheBlurAndEachChangeIsPrintedOnce)
{
    std::map<std::string, std::vector<float>> Values;
    for (const json& Entry : OfType("material"))
        Values[Entry["material"].get<std::string>() + " " + Entry["parameter"].get<std::string>()].push_back(
            Entry["value"].get<float>());
    for (const char* Key : {"MI_RageMode Radius", "MI_WallHack Radius"})
    {
        SCOPED_TRACE(Key);
        // The map's operator[] creates an empty list for a key that was never printed; the size
        // check then stops the test before front() and back() are used.
        const std::vector<float>& Radii = Values[Key];
        ASSERT_GE(Radii.size(), 3u);
        EXPECT_EQ(Radii.front(), 0.f) << "written from the first frame";
        EXPECT_EQ(Radii.back(), 0.f) << "back to zero after rage mode";
        for (size_t Index = 1; Index < Radii.size(); ++Index)
            EXPECT_NE(Radii[Index], Radii[Index - 1]);
        EXPECT_NEAR(*std::max_element(Radii.begin(), Radii.end()), 5000.f, 100.f) << "one second of rage";
    }
    EXPECT_THAT(Values["MI_SpeedBlur SpeedEffect"], testing::ElementsAre(0.6f, 0.f));
}
// The sentinel the trap stunned, struck from behind the frame it stands again; then, in Area_2, the two
// snipers that come at the player, each struck from the front. Each falls where it is struck.
TEST_F(AbilitiesStorylineTest, ThePlayerStrikesASentinelFromBehindAndTwoSnipersFromTheFront)
{
    std::vector<std::string> Strikes;
    std::vector<double> StrikeTimes;
    for (const json& Entry : OfType("log"))
    {
        const std::string Message = Entry.value("message", std::string());
        // Drops the striker's name and the leading space, leaving text such as "strikes
        // Sniper_BP_C_1 from the front". Strikes and StrikeTimes grow together and share an index.
        if (const size_t At = Message.find(" strikes "); At != std::string::npos)
        {
            Strikes.push_back(Message.substr(At + 1));
            StrikeTimes.push_back(Entry["time"].get<double>());
        }
    }
    ASSERT_THAT(Strikes, testing::ElementsAre("strikes Sentinel_BP_C_4 from the back",
                                              "strikes Sniper_BP_C_1 from the front",
                                              "strikes Sniper_BP_C_2 from the front"));
    for (size_t Index = 0; Index < Strikes.size(); ++Index)
    {
        // The 8 is the length of "strikes ". In "strikes Sniper_BP_C_1 from the front", " from "
        // is found at 21, so 21 - 8 = 13 characters are cut out: the actor's name.
        const std::string Struck = Strikes[Index].substr(8, Strikes[Index].find(" from ") - 8);
        bool bFell = false;
        // The times are compared exactly: the buff event must carry the same time as the strike,
        // so a fall on a later frame does not count.
        for (const json& Entry : OfType("event"))
            bFell |= Entry["name"] == "OnAddBuffBP" && Entry["actor"] == Struck &&
                     Entry["time"].get<double>() == StrikeTimes[Index];
        EXPECT_TRUE(bFell) << Struck;
    }
    // Each match overwrites the one before, so the last lifting of the stun is the one compared
    // with the strike.
    double StunLifted = -1.0;
    for (const json& Entry : OfType("event"))
        if (Entry["name"] == "OnDeBuffBP" && Entry["actor"] == "Sentinel_BP_C_4")
            StunLifted = Entry["time"].get<double>();
    ASSERT_GT(StunLifted, 0.0);
    EXPECT_GT(StrikeTimes[0], StunLifted) << "struck once it stands again, before it turns";
}
} // namespace

namespace
{
// The strikes walk: one sentinel struck from behind, then, after a quarter turn, one that faces the
// player; the content names the side it animates.
TEST(AbilitiesStrikeTest, SentinelsAreStruckFromBehindAndFromTheFrontAndFall)
{
    FTempDirectory Scratch;
    const FHostRun Result = RunHost("--level Levels/Strikes.json --input " +
                                        QuoteArgument(QUOBEL_SOURCE_DIR "/content/Input/Strikes.json") +
                                        " --duration 3 --events json",
                                    Scratch.Path());
    ASSERT_EQ(Result.ExitCode, 0) << Result.Err;
    std::vector<std::string> Strikes;
    std::vector<std::string> Fallen;
    for (const json& Entry : ParseJsonLines(Result.Out))
    {
        // Lines of other types may have no "message"; value() gives an empty string for them where
        // get() would have nothing to read.
        const std::string Message = Entry.value("message", std::string());
        if (Entry["type"] == "log" && Message.find(" strikes ") != std::string::npos)
            Strikes.push_back(Message.substr(Message.find(" strikes ") + 1));
        if (Entry["type"] == "event" && Entry["name"] == "OnAddBuffBP")
            Fallen.push_back(Entry["actor"].get<std::string>());
    }
    EXPECT_THAT(Strikes,
                testing::ElementsAre("strikes Behind from the back", "strikes Facing from the front"));
    // ElementsAre fixes both order and number, so a buff event on any other actor, or a second one
    // on these two, fails the test.
    EXPECT_THAT(Fallen, testing::ElementsAre("Behind", "Facing"));
}
} // namespace
