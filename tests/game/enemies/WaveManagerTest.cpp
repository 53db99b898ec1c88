/*
 * Drives a survival game to check when waves start, how large they grow, who is in them and what
 * ends them. A test calls StartSurvival with a callback that places the spawn points before play
 * begins, then advances time and reads the manager's state, its sentinel list and the "OnNewWave"
 * count. The manager goes from FirstLoad through a countdown to spawning, waits in
 * WaitForEndOfWave until no sentinel holds the wave, and passes through SafeTime to the next.
 * Manager is null until StartSurvival has run.
 */
#include "AIManager.h"
#include "AISpawnPoint.h"
#include "Area.h"
#include "GameTestFixture.h"
#include "GameplayStatics.h"
#include "SentinelTestContent.h"
#include "Sentinel_AI.h"
#include "Sentinel_AIController.h"
#include "SurvivalGameMode.h"

#include <gmock/gmock.h>

namespace
{
class WaveManagerTest : public FGameTest
{
protected:
    // Only the engine starts here; each test starts the world itself, since its spawn points have
    // to exist before play begins.
    void SetUp() override { StartGameEngine(&SentinelTestContent::Register); }

    AAISpawnPoint* SpawnPointIn(EAreaName Name, const FVector& Location)
    {
        // A spawn point with a root, so that it has a place.
        AAISpawnPoint* Point = Cast<AAISpawnPoint>(Spawn(SpawnPointClass(), Location));
        // The value is wrapped in TEnumAsByte to match the type with which the property is
        // declared.
        SetReflected(Point, "Area", TEnumAsByte<EAreaName>(Name));
        return Point;
    }
    UClass* SpawnPointClass()
    {
        // The class is created on first use and found again afterwards, so a test can place
        // several spawn points without registering the same path twice.
        if (UClass* Found = Engine->FindBlueprintClass("/Game/Tests/BP_TestSpawnPoint"))
            return Found;
        return Engine->CreateBlueprint<AAISpawnPoint>(FString("/Game/Tests/BP_TestSpawnPoint"))
            .AddComponent<USceneComponent>("Marker");
    }
    void StartSurvival(const std::function<void()>& BeforePlay)
    {
        StartWorld(ASurvivalGameMode::StaticClass(), BeforePlay);
        Manager = Cast<ASurvivalGameMode>(World->GetAuthGameMode())->GetAIManager();
    }
    std::vector<ASentinel_AI*> Alive() const
    {
        // A snapshot of the manager's list, so that callers can kill or destroy sentinels while
        // looping without disturbing the iteration. It holds whatever is listed, without checking
        // validity, and its pointers should not be kept beyond a sentinel's destruction.
        std::vector<ASentinel_AI*> Out;
        for (ASentinel_AI* Sentinel : Manager->GetSentinels())
            Out.push_back(Sentinel);
        return Out;
    }
    void KillAll()
    {
        // Kills through the death state instead of Destroy, so the tests cover the way a sentinel
        // leaves the wave by dying.
        for (ASentinel_AI* Sentinel : Alive())
            Sentinel->AddState(ESentinelBuffEnum::ESE_DeadBack);
    }

    UAIManager* Manager = nullptr;
};

TEST_F(WaveManagerTest, TheFirstWaveStartsAfterTheDelayAndSpawnsOneSentinelEveryInterval)
{
    StartSurvival([&]() { SpawnPointIn(Area_1, FVector(500.f, 0.f, 0.f)); });
    ASSERT_EQ(Manager->GetSpawns().Num(), 1);
    int32 Frame = 0;
    int32 WaveFrame = -1;
    std::vector<int32> SpawnFrames;
    // 15 s of frames, enough for the third spawn at about 10 s.
    while (Frame < 60 * 15)
    {
        // The size is taken before the frame and compared after it, so each growth of the list is
        // recorded with the frame that caused it.
        const size_t Before = Alive().size();
        Step();
        ++Frame;
        // The negative start value makes sure that only the first frame showing the event is kept.
        if (WaveFrame < 0 && CountEvents("OnNewWave") == 1)
            WaveFrame = Frame;
        if (Alive().size() > Before)
            SpawnFrames.push_back(Frame);
    }
    // 5 s at 1/60 s: the countdown is found at or below zero on frame 301.
    EXPECT_EQ(WaveFrame, 301);
    ASSERT_EQ(SpawnFrames.size(), 3u);
    EXPECT_EQ(SpawnFrames[0], 302) << "the frame after the wave start";
    // 2.5 s as the countdown rounds it to frames: it counts down while above zero, in single precision.
    float Countdown = 2.5f;
    // Starts at 1 for the frame that finds the countdown finished. Exact arithmetic would need 150
    // subtractions of 1/60 and give 151, but rounding can leave a tiny rest that costs one more
    // frame, so the subtraction is repeated here instead of writing a fixed number.
    int32 Interval = 1;
    for (; Countdown > 0.f; ++Interval)
        Countdown -= FrameTime;
    EXPECT_EQ(SpawnFrames[1] - SpawnFrames[0], Interval);
    EXPECT_EQ(SpawnFrames[2] - SpawnFrames[1], Interval);
    EXPECT_EQ(Manager->GetWaveState(), WaitForEndOfWave);
    for (ASentinel_AI* Sentinel : Alive())
    {
        ASentinel_AIController* Controller = Sentinel->GetAIController();
        ASSERT_NE(Controller, nullptr);
        EXPECT_EQ(Controller->GetAIType(), ESentinelType::EST_Patrouilleur);
        EXPECT_EQ(Controller->GetAIManager(), Manager);
        // The tolerance accepts heights from 50 to 250.
        EXPECT_NEAR(Sentinel->GetActorLocation().Z, 150.f, 100.f) << "150 above the drawn point";
        EXPECT_EQ(Sentinel->GetClass(), Engine->FindBlueprintClass(SentinelTestContent::Sentinel));
    }
}

TEST_F(WaveManagerTest, WavesGrowAfterTheSafeTimeOnceEverySentinelIsGone)
{
    StartSurvival([&]() { SpawnPointIn(Area_1, FVector(500.f, 0.f, 0.f)); });
    StepSeconds(5.1f);
    ASSERT_EQ(CountEvents("OnNewWave"), 1);
    // Long frames, each sentinel taken away as it comes: one spawn every other frame.
    std::vector<int32> Sizes{0};
    for (int32 Frame = 0; Frame < 6000 && Sizes.size() <= 14; ++Frame)
    {
        // Counted before the tick, so that a wave starting in this tick gets its own entry before
        // any new sentinel is added to the sizes.
        const int32 Waves = CountEvents("OnNewWave");
        // A 3 s frame outlasts both the 2.5 s spawn interval and the 3 s safe time, so either
        // countdown is used up in one tick. The 14 waves add up to 954 sentinels, or about 1900
        // frames at one every other frame; the limit of 6000 merely stops a run that never gets
        // there.
        World->Tick(3.f);
        if (CountEvents("OnNewWave") > Waves)
            Sizes.push_back(0);
        for (ASentinel_AI* Sentinel : Alive())
            if (IsValid(Sentinel))
            {
                ++Sizes.back();
                Sentinel->Destroy();
            }
    }
    // The loop ends when the fifteenth entry is opened, so that entry is incomplete.
    Sizes.pop_back(); // the wave still spawning
    // The size saturates at 255 rather than wrapping to 15.
    EXPECT_THAT(Sizes, testing::ElementsAre(3, 5, 7, 10, 14, 20, 28, 39, 54, 75, 104, 143, 197, 255));
}

TEST_F(WaveManagerTest, TheNextWaveWaitsForTheLastSentinelThenTheSafeTime)
{
    StartSurvival([&]() { SpawnPointIn(Area_1, FVector(500.f, 0.f, 0.f)); });
    StepSeconds(11.f);
    ASSERT_EQ(Alive().size(), 3u);
    // Far longer than the safe time, so only the living sentinels can be holding back the second
    // wave.
    StepSeconds(30.f);
    EXPECT_EQ(CountEvents("OnNewWave"), 1) << "while sentinels live, no new wave";
    KillAll();
    // One frame is enough for the manager to notice; the death state alone ends the wave, without
    // the test destroying anybody.
    Step();
    EXPECT_EQ(Manager->GetWaveState(), SafeTime);
    // Together with the 0.2 s below this reaches 2.9 s and 3.1 s, on either side of the safe time.
    StepSeconds(2.9f);
    EXPECT_EQ(CountEvents("OnNewWave"), 1) << "3 s of safe time";
    StepSeconds(0.2f);
    EXPECT_EQ(CountEvents("OnNewWave"), 2);
    EXPECT_EQ(Manager->GetAIPerWave(), 5);
}

TEST_F(WaveManagerTest, SnipersComeFromTheSecondAreaFromTheWaveAfterItIsUnlocked)
{
    StartSurvival(
        [&]()
        {
            SpawnPointIn(Area_1, FVector(500.f, 0.f, 0.f));
            SpawnPointIn(Area_2, FVector(-500.f, 0.f, 0.f));
        });
    ASurvivalGameMode* Game = Cast<ASurvivalGameMode>(World->GetAuthGameMode());
    // Just after the first wave has started at 5 s, so the unlock below comes too late for that
    // wave.
    StepSeconds(6.f);
    UArea* Second = GetReflected<TMap<TEnumAsByte<EAreaName>, UArea*>>(Game, "Areas").FindRef(Area_2);
    // FindRef gives null for an area that is not in the map, and the next line would follow it.
    ASSERT_NE(Second, nullptr);
    Second->Unlock();
    StepSeconds(6.f);
    ASSERT_EQ(Alive().size(), 3u);
    for (ASentinel_AI* Sentinel : Alive())
        EXPECT_EQ(Sentinel->GetAIController()->GetAIType(), ESentinelType::EST_Patrouilleur)
            << "the unlock counts from the next wave start";
    KillAll();
    // Covers 3 s of safe time and five spawns 2.5 s apart.
    StepSeconds(20.f);
    EXPECT_EQ(Manager->GetSpawns().Num(), 2);
    int32 Snipers = 0;
    for (ASentinel_AI* Sentinel : Alive())
        if (Sentinel->GetAIController()->GetAIType() == ESentinelType::EST_Sniper)
        {
            ++Snipers;
            EXPECT_EQ(Sentinel->GetClass(), Engine->FindBlueprintClass(SentinelTestContent::Sniper));
        }
    // The test asks for at least one sniper and does not fix how the wave is divided.
    EXPECT_GT(Snipers, 0);
}

TEST_F(WaveManagerTest, ASentinelWithoutItsControllerIsNotListed)
{
    // Starts the engine again after SetUp, this time with its own sentinel blueprint at the usual
    // path, one that receives no controller.
    StartGameEngine(
        [](FEngine& E)
        {
            E.CreateBlueprint<ASentinel_AI>(FString(SentinelTestContent::Sentinel))
                .Default("AutoPossessAI", EAutoPossessAI::Disabled);
            E.CreateBlueprint<ASentinel_AI>(FString(SentinelTestContent::Sniper));
        });
    StartSurvival([&]() { SpawnPointIn(Area_1, FVector(500.f, 0.f, 0.f)); });
    StepSeconds(12.f);
    EXPECT_TRUE(Alive().empty());
    TArray<AActor*> Sentinels;
    // Searches the world and not the manager's list, because a sentinel that was merely left
    // unlisted would still be found here.
    UGameplayStatics::GetAllActorsOfClass(World, ASentinel_AI::StaticClass(), Sentinels);
    EXPECT_TRUE(Sentinels.IsEmpty()) << "destroyed at once";
    EXPECT_EQ(Manager->GetWaveState(), SafeTime) << "nothing holds the wave";
}

TEST_F(WaveManagerTest, ADestroyedSentinelDoesNotHoldTheWave)
{
    StartSurvival([&]() { SpawnPointIn(Area_1, FVector(500.f, 0.f, 0.f)); });
    StepSeconds(11.f);
    ASSERT_EQ(Alive().size(), 3u);
    for (ASentinel_AI* Sentinel : Alive())
        Sentinel->Destroy();
    // Gives the manager time to see that its entries are destroyed, though none of them went
    // through a death state.
    Step(2);
    EXPECT_EQ(Manager->GetWaveState(), SafeTime);
}

TEST_F(WaveManagerTest, WithoutSpawnPointsNoWaveEverStarts)
{
    // No callback means no spawn points, and the 20 s are well past the 5 s after which a first
    // wave would normally start.
    StartSurvival(nullptr);
    StepSeconds(20.f);
    EXPECT_EQ(CountEvents("OnNewWave"), 0);
    EXPECT_EQ(Manager->GetWaveState(), FirstLoad);
}

TEST_F(WaveManagerTest, RemovingFromTheListTakesEveryEntryOfThatSentinel)
{
    StartSurvival([&]() { SpawnPointIn(Area_1, FVector(500.f, 0.f, 0.f)); });
    StepSeconds(11.f);
    // Taken before the removals, so that the sentinels can still be named by their original
    // positions.
    std::vector<ASentinel_AI*> Before = Alive();
    ASSERT_EQ(Before.size(), 3u);
    Manager->RemoveAIFromList(nullptr);
    EXPECT_EQ(Alive().size(), 3u);
    // Takes out the middle entry, which shows that the others remain and keep their order.
    Manager->RemoveAIFromList(Before[1]);
    EXPECT_THAT(Alive(), testing::ElementsAre(Before[0], Before[2]));
}
} // namespace
