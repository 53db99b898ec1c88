/*
 * Checks two actors through the events they raise: a box zone that raises TransitionSound when
 * another actor enters, and a timed scene that lowers rocks while raising ZoomCam and, late in its
 * run, ShutDownLights. The zone tests move actors in and out and step a frame so that overlaps are
 * seen. The scene tests call MovingRock, then tick the world with chosen frame lengths, because
 * the fall depends on the number of frames. Event counts add up over a test until ClearEvents is
 * called.
 */
#include "GameTestFixture.h"
#include "SoundCinematicSanctuary.h"
#include "SwitchSoundZone.h"

#include <gmock/gmock.h>

namespace
{
class SoundActorsTest : public FGameTest
{
protected:
    void SetUp() override
    {
        FGameTest::SetUp();
        StartWorld(PlayerGameMode());
    }
    // Clear of the floor, which would enter it too.
    ASwitchSoundZone* ZoneAt(const FVector& Location)
    {
        // The extents are half sizes, so a zone placed at Z 300 spans Z 100 to 500 and stays above
        // the floor.
        return Spawn<ASwitchSoundZone>(Location, [](ASwitchSoundZone* Zone)
                                       { Zone->TriggerSound->InitBoxExtent(FVector(100.f, 100.f, 200.f)); });
    }
    AActor* Rock(const FVector& Location) { return Spawn<AGameTestBlock>(Location); }
    // Runs frames of Step seconds and notes, for each, whether ShutDownLights was raised on it.
    std::vector<bool> RunScene(int32 Frames, float StepTime)
    {
        std::vector<bool> Lights;
        for (int32 Frame = 0; Frame < Frames; ++Frame)
        {
            // Events accumulate, so comparing the count before and after the tick tells whether
            // this one frame raised it.
            const int32 Before = CountEvents("ShutDownLights");
            World->Tick(StepTime);
            Lights.push_back(CountEvents("ShutDownLights") > Before);
        }
        return Lights;
    }
};

TEST_F(SoundActorsTest, TheZoneIsAnUnattachedBoxThatBindsItsHandlerWhenConstructed)
{
    ASwitchSoundZone* Zone = ZoneAt(FVector(1000.f, 0.f, 300.f));
    ASSERT_NE(Zone->TriggerSound, nullptr);
    EXPECT_EQ(Zone->TriggerSound->GetFName(), FName("Zone Detection"));
    EXPECT_EQ(Zone->TriggerSound->GetAttachParent(), nullptr);
    EXPECT_TRUE(Zone->TriggerSound->OnComponentBeginOverlap.IsBound()) << "bound before BeginPlay";
    EXPECT_TRUE(Zone->PrimaryActorTick.bCanEverTick);
}

TEST_F(SoundActorsTest, EveryEntryOfAnyActorRaisesTransitionSoundAndLeavingRaisesNothing)
{
    ZoneAt(FVector(1000.f, 0.f, 300.f));
    AFirstPersonCharacter* Hero = Player();
    Hero->SetActorLocation(FVector(1000.f, 0.f, 100.f));
    Step();
    EXPECT_EQ(CountEvents("TransitionSound"), 1);
    Hero->SetActorLocation(FVector(-1000.f, 0.f, 100.f));
    Step();
    EXPECT_EQ(CountEvents("TransitionSound"), 1);
    Hero->SetActorLocation(FVector(1000.f, 0.f, 100.f));
    Step();
    EXPECT_EQ(CountEvents("TransitionSound"), 2);
    // Not only the player: any actor whose components overlap the box.
    AActor* Block = Rock(FVector(-3000.f, 0.f, 100.f));
    // The hero is still inside the box, and staying there adds nothing: the third event comes from
    // the block alone.
    Block->SetActorLocation(FVector(1000.f, 50.f, 100.f));
    Step();
    EXPECT_EQ(CountEvents("TransitionSound"), 3);
}

TEST_F(SoundActorsTest, TheZonesOwnerDoesNotRaiseIt)
{
    AActor* Owner = Rock(FVector(-3000.f, 0.f, 100.f));
    ASwitchSoundZone* Zone = ZoneAt(FVector(1000.f, 0.f, 300.f));
    // The owner has to be set before the move, since the check applies at the moment of entry.
    Zone->SetOwner(Owner);
    Owner->SetActorLocation(FVector(1000.f, 0.f, 100.f));
    Step();
    EXPECT_EQ(CountEvents("TransitionSound"), 0);
}

TEST_F(SoundActorsTest, WithTheDefaultsHalfSecondFramesRunEighteenFramesAndTheLastNineShutTheLights)
{
    AActor* First = Rock(FVector(0.f, 3000.f, 500.f));
    AActor* Second = Rock(FVector(0.f, -3000.f, 500.f));
    ASoundCinematicSanctuary* Scene =
        Spawn<ASoundCinematicSanctuary>(FVector::ZeroVector,
                                        [&](ASoundCinematicSanctuary* S) {
                                            // The null sits between two valid rocks, so the second
                                            // one moves only if the loop carries on past it.
                                            S->RockToMove = {First, nullptr, Second};
                                        });
    Step();
    EXPECT_EQ(CountEvents("ZoomCam"), 0) << "idle until started";
    Scene->MovingRock();
    // The default length is 9 s, or 18 frames of 0.5 s. The two extra frames show that the scene
    // stops by itself.
    const std::vector<bool> Lights = RunScene(20, 0.5f);
    std::vector<bool> Expected(20, false);
    // Frame 8 leaves 4.5 s, exactly half of 9, and raises nothing. Frame 9 leaves 4.0 s and is the
    // first below half; frame 17 leaves 0.
    for (int32 Frame = 9; Frame < 18; ++Frame)
        Expected[Frame] = true;
    EXPECT_EQ(Lights, Expected) << "after 4.0 s left up to 0.0 s left; 4.5 s left (0.5) raises none";
    EXPECT_EQ(CountEvents("ZoomCam"), 18);
    EXPECT_FLOAT_EQ(First->GetActorLocation().Z, 482.f) << "one unit per frame, a null entry skipped";
    EXPECT_FLOAT_EQ(Second->GetActorLocation().Z, 482.f);
}

TEST_F(SoundActorsTest, TheFallIsPerFrameSoItsLengthFollowsTheFrameRate)
{
    // Nine seconds hold 540 frames at 60 per second and 270 at 30, with one unit of fall per
    // frame.
    for (const auto& [StepTime, Drop] : {std::pair{1.f / 60.f, 540.f}, std::pair{1.f / 30.f, 270.f}})
    {
        AActor* Stone = Rock(FVector(0.f, 3000.f, 1000.f));
        ASoundCinematicSanctuary* Scene = Spawn<ASoundCinematicSanctuary>(
            FVector::ZeroVector, [&](ASoundCinematicSanctuary* S) { S->RockToMove = {Stone}; });
        Scene->MovingRock();
        RunScene(600, StepTime);
        // Summing fractions such as 1/60 in floats can shift the end by a frame, hence the margin
        // of 2 units.
        EXPECT_NEAR(1000.f - Stone->GetActorLocation().Z, Drop, 2.f) << StepTime;
        Stone->Destroy();
        Scene->Destroy();
    }
}

TEST_F(SoundActorsTest, MovingRockAgainRestoresTheFullTimeWithoutMovingTheRocksBack)
{
    AActor* Stone = Rock(FVector(0.f, 3000.f, 500.f));
    ASoundCinematicSanctuary* Scene = Spawn<ASoundCinematicSanctuary>(
        FVector::ZeroVector, [&](ASoundCinematicSanctuary* S) { S->RockToMove = {Stone}; });
    Scene->MovingRock();
    RunScene(10, 0.5f);
    // Called with 4.0 s still left, this puts the time back to 9 s instead of adding to it. The
    // rock falls for 10 + 18 = 28 frames in total.
    Scene->MovingRock();
    EXPECT_FLOAT_EQ(Scene->GetDelayRemaining(), 9.f);
    RunScene(20, 0.5f);
    EXPECT_FLOAT_EQ(Stone->GetActorLocation().Z, 500.f - 28.f);
    EXPECT_EQ(CountEvents("ZoomCam"), 28);
}

TEST_F(SoundActorsTest, AnEmptySceneStillRaisesItsEventsAndALengthOfZeroLeavesItIdle)
{
    ASoundCinematicSanctuary* Empty = Spawn<ASoundCinematicSanctuary>();
    Empty->MovingRock();
    RunScene(18, 0.5f);
    EXPECT_EQ(CountEvents("ZoomCam"), 18);
    EXPECT_EQ(CountEvents("ShutDownLights"), 9);
    // The first run left 18 ZoomCam events, which would hide whether the next runs raise any.
    ClearEvents();
    for (const float Length : {0.f, -1.f})
    {
        // MovingRock takes the length from DelayMax when it is called, so the same actor can be
        // reused with a new value.
        Empty->DelayMax = Length;
        Empty->MovingRock();
        RunScene(3, 0.5f);
        EXPECT_EQ(CountEvents("ZoomCam"), 0) << Length;
    }
}
} // namespace
