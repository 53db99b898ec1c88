#include "EngineTestFixture.h"
#include "HostRunner.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

// The sample game's levels, played by the host as a person would, checked on their events.
namespace
{
using nlohmann::json;

class StorylineTest : public ::testing::Test
{
protected:
    // Plays and keeps every event line and the summary.
    void Play(const std::string& Arguments)
    {
        const FHostRun Result = RunHost(Arguments + " --events json", Scratch.Path());
        ASSERT_EQ(Result.ExitCode, 0) << Result.Err;
        for (json& Entry : ParseJsonLines(Result.Out))
        {
            if (Entry["type"] == "summary")
                Summary = Entry;
            else
                Events.push_back(Entry);
        }
    }
    // Times of the events of this type whose field matches.
    std::vector<double> TimesOf(const std::string& Type, const std::string& Field,
                                const std::string& Value) const
    {
        std::vector<double> Times;
        for (const json& Entry : Events)
            if (Entry["type"] == Type && Entry.value(Field, std::string()).find(Value) != std::string::npos)
                Times.push_back(Entry["time"].get<double>());
        return Times;
    }
    std::vector<double> EventTimes(const std::string& Name) const { return TimesOf("event", "name", Name); }
    std::vector<double> LogTimes(const std::string& Text) const { return TimesOf("log", "message", Text); }
    // Times at which this actor raised or was told this event.
    std::vector<double> ActorEvent(const std::string& Actor, const std::string& Name) const
    {
        std::vector<double> Times;
        for (const json& Entry : Events)
            if (Entry["type"] == "event" && Entry["actor"] == Actor && Entry["name"] == Name)
                Times.push_back(Entry["time"].get<double>());
        return Times;
    }

    FTempDirectory Scratch;
    std::vector<json> Events;
    json Summary;
};

TEST_F(StorylineTest, TheDefaultRunIsTheSurvivalStoryline)
{
    Play("");
    EXPECT_THAT(EventTimes("FindSoundManager"), testing::ElementsAre(0.0));

    // The door is paid for and Area_2 unlocks.
    ASSERT_EQ(EventTimes("OpenDoor").size(), 1u);
    EXPECT_EQ(LogTimes("Area_2 unlocked"), EventTimes("OpenDoor"));

    // The first wave after 5 seconds, its sentinels 2.5 seconds apart; three waves within a minute.
    const std::vector<double> Waves = EventTimes("OnNewWave");
    ASSERT_GE(Waves.size(), 3u);
    EXPECT_NEAR(Waves[0], 5.0, 0.05);
    EXPECT_LT(Waves[2], 60.0);
    const std::vector<double> Sentinels = TimesOf("spawn", "class", "Sentinel_BP_C");
    ASSERT_GE(Sentinels.size(), 3u);
    EXPECT_NEAR(Sentinels[0] - Waves[0], 1.0 / 60.0, 1e-3) << "the frame after the wave start";
    EXPECT_NEAR(Sentinels[1] - Sentinels[0], 2.5, 0.05);
    EXPECT_NEAR(Sentinels[2] - Sentinels[1], 2.5, 0.05);
    // Snipers come from the unlocked Area_2, at a later wave.
    const std::vector<double> Snipers = TimesOf("spawn", "class", "Sniper_BP_C");
    ASSERT_FALSE(Snipers.empty());
    EXPECT_GT(Snipers[0], Waves[1]);
    EXPECT_LT(Snipers[0], 60.0);

    // Traps strike; a stun lifts 3 seconds later; a dead sentinel is destroyed 5 seconds after it fell.
    EXPECT_FALSE(EventTimes("OnAttack").empty());
    bool bStunLifted = false;
    bool bDestroyedLater = false;
    for (const json& Entry : Events)
    {
        if (Entry["type"] == "event" && Entry["name"] == "OnDeBuffBP")
            for (double Struck : ActorEvent(Entry["actor"], "OnAddBuffBP"))
                bStunLifted |= std::abs(Entry["time"].get<double>() - Struck - 3.0) < 0.05;
        if (Entry["type"] == "destroy" && Entry["class"] == "Sentinel_BP_C")
            for (double Struck : ActorEvent(Entry["actor"], "OnAddBuffBP"))
                bDestroyedLater |= std::abs(Entry["time"].get<double>() - Struck - 5.0) < 0.05;
    }
    EXPECT_TRUE(bStunLifted);
    EXPECT_TRUE(bDestroyedLater);

    // Sentinels light torches; the player puts one out.
    EXPECT_FALSE(EventTimes("InstantiateTorch").empty());
    EXPECT_FALSE(LogTimes("burns").empty());
    EXPECT_FALSE(LogTimes("goes out").empty());

    // The player lives through it.
    EXPECT_TRUE(EventTimes("OnGameEndEvent").empty());
    EXPECT_GE(Summary["waves"].get<int>(), 3);
    EXPECT_DOUBLE_EQ(Summary["simulatedSeconds"].get<double>(), 75.0);
}

TEST_F(StorylineTest, TheDefaultRunIsHeard)
{
    Play("");
    auto Sounds = [this](const std::string& Action, const std::string& Emitter, const std::string& Sound)
    {
        std::vector<json> Found;
        for (const json& Entry : Events)
            if (Entry["type"] == "sound" && Entry["action"] == Action &&
                Entry["emitter"].get<std::string>().find(Emitter) != std::string::npos &&
                Entry["sound"] == Sound)
                Found.push_back(Entry);
        return Found;
    };
    // The ambience from the start; the player's footsteps where the player walks, the cues.
    EXPECT_FALSE(Sounds("play", "SoundManager.Ambiance", "S_Ambience").empty());
    const std::vector<json> Steps = Sounds("play", "BP_QuobelCharacter_C_0.audioEmitterWalk", "S_Footsteps");
    ASSERT_FALSE(Steps.empty());
    EXPECT_FALSE(Sounds("stop", "BP_QuobelCharacter_C_0.audioEmitterWalk", "S_Footsteps").empty());
    EXPECT_NE(Steps.back()["location"], Steps.front()["location"]) << "the emitter follows the player";
    EXPECT_GE(Sounds("play", "BP_QuobelCharacter_C_0.AudioEmitterFall", "S_Interact").size(), 3u);
    EXPECT_GE(Sounds("play", "BP_QuobelCharacter_C_0.audioEmitterWalk", "S_Jump").size(), 1u);

    // A sentinel's first patrol voice comes 5 to 15 seconds after it spawns (if it lives that long).
    bool bVoiceInTime = false;
    for (const json& Spawn : Events)
        if (Spawn["type"] == "spawn" && Spawn["class"] == "Sentinel_BP_C")
            for (const json& Entry : Events)
                if (Entry["type"] == "sound" && Entry["action"] == "play" &&
                    Entry["emitter"] == Spawn["actor"].get<std::string>() + ".audioEmitterVoice" &&
                    Entry["sound"].get<std::string>().rfind("S_Patrol", 0) == 0)
                {
                    const double Delay = Entry["time"].get<double>() - Spawn["time"].get<double>();
                    bVoiceInTime |= Delay >= 5.0 && Delay <= 15.0 + 1.0 / 60.0;
                    break;
                }
    EXPECT_TRUE(bVoiceInTime);
    EXPECT_FALSE(Sounds("play", "audioEmitterVoice", "S_Death").empty()) << "the fallen sentinels' cue";

    // Crossing the zones swaps the ambience.
    const std::vector<double> Crossings = EventTimes("TransitionSound");
    ASSERT_GE(Crossings.size(), 3u);
    EXPECT_FALSE(Sounds("play", "SoundManager.Ambiance", "S_Sanctuary").empty());

    // The rocks fall as the player walks west: the scene's zoom is printed on its first and last frame,
    // the lights go out over its last 45 %.
    const std::vector<double> Fall = LogTimes("The rocks of RockFall start to fall");
    ASSERT_EQ(Fall.size(), 1u);
    const std::vector<double> Zooms = ActorEvent("RockFall", "ZoomCam");
    ASSERT_EQ(Zooms.size(), 2u);
    EXPECT_DOUBLE_EQ(Zooms[0], Fall[0]);
    EXPECT_NEAR(Zooms[1] - Zooms[0], 9.0, 0.02);
    const std::vector<double> Lights = ActorEvent("RockFall", "ShutDownLights");
    ASSERT_EQ(Lights.size(), 2u);
    EXPECT_NEAR(Lights[0] - Fall[0], 9.0 * 0.55, 0.02);
    EXPECT_DOUBLE_EQ(Lights[1], Zooms[1]);
    EXPECT_EQ(LogTimes("The lights of RockFall go out").size(), 1u);
}

TEST_F(StorylineTest, TheLastStandEndsWithThePlayersDeath)
{
    Play("--level Levels/LastStand.json --duration 120");
    const std::vector<double> Ends = EventTimes("OnGameEndEvent");
    ASSERT_FALSE(Ends.empty());
    EXPECT_LT(Ends[0], 120.0);
    EXPECT_EQ(LogTimes("The player has fallen").front(), Ends[0]);
    EXPECT_GE(Summary["sentinelsAlive"].get<int>(), 1);
}
} // namespace

namespace
{
// Levels that lack what the survival game mode looks for play with its quiet failures.
class SparseLevelTest : public StorylineTest
{
protected:
    void PlayLevel(const std::string& Actors, const std::string& Starts)
    {
        std::filesystem::create_directories(Content.Path() / "Levels");
        std::ofstream(Content.Path() / "Levels/Sparse.json")
            << R"({"gameMode": "/Game/Blueprints/BP_SurvivalGameMode", "playerStarts": [)" << Starts
            << R"(], "navigation": {"min": [-1000, -1000, 0], "max": [1000, 1000, 200]},
                  "actors": [{"class": "/Game/Blueprints/Level/BP_Floor", "name": "Floor", "location": [0, 0, -10]})"
            << Actors << "]}";
        // The sample content's classes, read from the repository's content; the level from ours.
        Play("--content " + QuoteArgument(Content.GetDir().ToUtf8()) +
             " --level Levels/Sparse.json --duration 20");
    }
    FTempDirectory Content;
};

TEST_F(SparseLevelTest, WithoutSpawnPointsNoWaveStarts)
{
    PlayLevel("", R"({"name": "Start", "location": [0, 0, 100]})");
    EXPECT_THAT(EventTimes("FindSoundManager"), testing::ElementsAre(0.0));
    EXPECT_TRUE(EventTimes("OnNewWave").empty());
    EXPECT_EQ(Summary["waves"], 0);
}

TEST_F(SparseLevelTest, WithoutAPlayerStartOrPathPointsTheWavesStillCome)
{
    PlayLevel(R"(, {"class": "/Game/Blueprints/Level/BP_PatrolPath", "name": "Empty",
                    "components": {"Spline": {"SplinePoints": []}}},
                  {"class": "/Game/Blueprints/Level/BP_SpawnPoint", "name": "Spawn", "location": [500, 0, 0],
                   "properties": {"Area": "Area_1", "Paths": ["Empty"]}})",
              "");
    EXPECT_EQ(EventTimes("OnNewWave").size(), 1u);
    EXPECT_EQ(TimesOf("spawn", "class", "Sentinel_BP_C").size(), 3u);
}

TEST_F(SparseLevelTest, ASpawnPointOfAnAreaThatNoDoorOpensIsNeverUsed)
{
    PlayLevel(R"(, {"class": "/Game/Blueprints/Level/BP_SpawnPoint", "name": "Spawn", "location": [500, 0, 0],
                   "properties": {"Area": "Area_2"}})",
              R"({"name": "Start", "location": [0, 0, 100]})");
    EXPECT_TRUE(EventTimes("OnNewWave").empty());
}
} // namespace

namespace
{
TEST_F(SparseLevelTest, ASentinelThatSeesThePlayerCallsOutThenStrikes)
{
    PlayLevel(
        R"(, {"class": "/Game/Blueprints/AI/Sentinel_BP", "name": "Watcher", "location": [500, 0, 100]})",
        R"({"name": "Start", "location": [0, 0, 100]})");
    std::vector<std::string> Voice;
    for (const json& Entry : Events)
        if (Entry["type"] == "sound" && Entry["action"] == "play" &&
            Entry["emitter"] == "Watcher.audioEmitterVoice")
            Voice.push_back(Entry["sound"]);
    ASSERT_GE(Voice.size(), 2u);
    EXPECT_EQ(Voice[0], "S_DetectedBip");
    EXPECT_EQ(Voice[1], "S_Attack");
}
} // namespace
