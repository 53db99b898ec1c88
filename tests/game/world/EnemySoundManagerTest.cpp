/*
 * Spawns a voiced enemy blueprint, or a child of it with ActiveSound off, in a running world and
 * checks what the component's two emitters play. The tests drive it by cue calls and by stepping
 * frames, then read its countdown, its emitters and the world's audio recorder. That recorder
 * counts plays by sound name for the whole world, so one count covers several voices together. The
 * last test starts an engine with a fixed seed and no world, and checks the delay held by the
 * class default.
 */
#include "AudioComponent.h"
#include "Enemy_SoundManager.h"
#include "GameTestFixture.h"
#include "SoundAttenuation.h"
#include "SoundWave.h"

#include <gmock/gmock.h>

namespace
{
const char* const VoicedPath = "/Game/Tests/BP_Voiced";
const char* const SilentPath = "/Game/Tests/BP_Unvoiced";

USoundBase* Wave(FEngine& E, const char* Name, float Duration, bool bLooping = false)
{
    USoundWave* Sound = E.CreateAsset<USoundWave>(FString("/Game/Tests/") + FString(Name));
    Sound->Duration = Duration;
    Sound->bLooping = bLooping;
    return Sound;
}

class EnemySoundManagerTest : public FGameTest
{
protected:
    void SetUp() override
    {
        StartGameEngine(
            [](FEngine& E)
            {
                // A single entry makes the random pick certain, so counting S_Patrol plays counts
                // every patrol sound.
                const TArray<USoundBase*> Patrols = {Wave(E, "S_Patrol", 2.f)};
                UClass* Voiced = E.CreateBlueprint<AGameTestBlock>(FString(VoicedPath))
                                     .AddComponent<UEnemy_SoundManager>("Voice")
                                     .SubobjectDefault("Voice", "ActiveSound", true)
                                     .SubobjectDefault("Voice", "SoundsRandomPatrol", Patrols)
                                     .SubobjectDefault("Voice", "SoundWalk", Wave(E, "S_Steps", 0.5f, true))
                                     .SubobjectDefault("Voice", "SoundDetectedBip", Wave(E, "S_Bip", 0.4f))
                                     .SubobjectDefault("Voice", "SoundAttack", Wave(E, "S_Attack", 0.7f))
                                     .SubobjectDefault("Voice", "SoundDeath", Wave(E, "S_Death", 1.5f))
                                     .SubobjectDefault("Voice", "SoundShutdown", Wave(E, "S_Shutdown", 1.f));
                // The child inherits the sounds and the component from the voiced blueprint, so
                // ActiveSound is the one difference between the two.
                E.CreateBlueprint(Voiced, FString(SilentPath))
                    .SubobjectDefault("Voice", "ActiveSound", false);
            });
        StartWorld(PlayerGameMode());
    }
    UEnemy_SoundManager* SpawnVoice(const char* Path, const FVector& Location = FVector(0.f, 2000.f, 100.f))
    {
        return Spawn(Engine->FindBlueprintClass(Path), Location)->FindComponentByClass<UEnemy_SoundManager>();
    }
    int32 Plays(const char* Sound) const
    {
        return World->GetAudioRecorder().CountOf(EAudioRecordKind::Play, FName(Sound));
    }
    // Frames until the next patrol sound starts; -1 if none comes within Limit seconds.
    float SecondsToNextPatrolSound(float Limit)
    {
        // Plays from before the call are in this baseline, so a sound that has already started
        // does not end the wait.
        const int32 Before = Plays("S_Patrol");
        for (float Elapsed = 0.f; Elapsed < Limit; Elapsed += FrameTime)
        {
            Step();
            // The time is returned in seconds and includes the frame just stepped: a sound on the
            // very first frame gives FrameTime, not 0, which keeps a hit distinct from the -1 of a
            // miss.
            if (Plays("S_Patrol") > Before)
                return Elapsed + FrameTime;
        }
        return -1.f;
    }
};

TEST_F(EnemySoundManagerTest, TheConstructorMakesASpatialisedVoiceAndKnowsItsOwner)
{
    UEnemy_SoundManager* Voice = SpawnVoice(VoicedPath);
    ASSERT_NE(Voice->GetAttenuationFilter(), nullptr);
    EXPECT_EQ(Voice->GetAttenuationFilter()->GetFName(), FName("AttenuationFilter"));
    EXPECT_EQ(Voice->audioEmitterVoice->GetFName(), FName("AudioEmitterVoice"));
    EXPECT_EQ(Voice->audioEmitterWalk->GetFName(), FName("AudioEmitterWalk"));
    EXPECT_EQ(Voice->audioEmitterVoice->AttenuationSettings, Voice->GetAttenuationFilter());
    EXPECT_EQ(Voice->audioEmitterWalk->AttenuationSettings, nullptr);
    EXPECT_TRUE(Voice->GetAttenuationFilter()->Attenuation.bSpatialize);
    EXPECT_TRUE(Voice->GetAttenuationFilter()->Attenuation.bAttenuate);
    EXPECT_EQ(Voice->GetOwnerActor(), Voice->GetOwner());
    EXPECT_NE(Voice->GetOwnerActor(), nullptr);
    EXPECT_EQ(Voice->GetCurrentInteraction(), static_cast<int32>(Patrol));
    EXPECT_GE(Voice->GetPatrolSoundCountdown(), 5.f);
    EXPECT_LE(Voice->GetPatrolSoundCountdown(), 15.f);
    EXPECT_FLOAT_EQ(Voice->delayBetweenPatrolSound, 20.f);
    // Class defaults draw too (the stream is there by then), so delays differ from one to the next.
    std::set<float> Delays;
    // The set keeps distinct values, so a size above 1 needs just two of the eight delays to
    // differ. A fixed delay would leave one entry.
    for (int32 Index = 0; Index < 8; ++Index)
        Delays.insert(
            SpawnVoice(VoicedPath, FVector(0.f, 2000.f + 300.f * Index, 100.f))->GetPatrolSoundCountdown());
    EXPECT_GT(Delays.size(), 1u);
}

TEST_F(EnemySoundManagerTest, ThePatrolVoiceComesAfterTheFirstDelayThenEveryTwentySeconds)
{
    UEnemy_SoundManager* Voice = SpawnVoice(VoicedPath);
    EXPECT_EQ(Plays("S_Steps"), 1) << "footsteps from BeginPlay";
    // The countdown must be read before stepping, because it runs down with the frames. The 16 s
    // limit covers the longest first delay of 15 s.
    const float First = Voice->GetPatrolSoundCountdown();
    EXPECT_NEAR(SecondsToNextPatrolSound(16.f), First, 2 * FrameTime);
    // This wait begins on the frame where the first patrol sound started, so it measures one full
    // delay of 20 s.
    EXPECT_NEAR(SecondsToNextPatrolSound(25.f), 20.f, 2 * FrameTime);
    // The emitters follow the owner.
    Voice->GetOwner()->SetActorLocation(FVector(500.f, 2500.f, 100.f));
    // The emitters take the owner's new location during a tick, so one frame has to run before
    // they are compared.
    Step();
    EXPECT_EQ(Voice->audioEmitterVoice->GetComponentLocation(), FVector(500.f, 2500.f, 100.f));
    EXPECT_EQ(Voice->audioEmitterWalk->GetComponentLocation(), FVector(500.f, 2500.f, 100.f));
}

TEST_F(EnemySoundManagerTest, ASilentSentinelNeverPatrolsAloudButItsCountdownRunsAndItsCuesSound)
{
    UEnemy_SoundManager* Voice = SpawnVoice(SilentPath);
    EXPECT_EQ(Plays("S_Steps"), 0);
    StepSeconds(16.f);
    // A first delay of 5 s leaves 20 - 11 = 9 s here and one of 15 s leaves 19 s. Without a
    // restart the value would be below zero.
    EXPECT_GT(Voice->GetPatrolSoundCountdown(), 4.f) << "restarted from 20";
    // At least two delays of 20 s run out within 45 s, so silence here is not just a long wait.
    EXPECT_EQ(SecondsToNextPatrolSound(45.f), -1.f);
    // ActiveSound gates the footsteps and the patrol voice; a direct cue still returns its sound's
    // length and plays.
    EXPECT_FLOAT_EQ(Voice->EnemyInteractionSound(Attack), 0.7f);
    Voice->DeathSound();
    EXPECT_EQ(Plays("S_Death"), 1);
}

TEST_F(EnemySoundManagerTest, EachCueActsOnTheEmittersAsItsRowSays)
{
    UEnemy_SoundManager* Voice = SpawnVoice(VoicedPath);
    // The return value is the length of the cue's sound in seconds, here the 0.4 given to S_Bip.
    EXPECT_FLOAT_EQ(Voice->EnemyInteractionSound(DetectedBip), 0.4f);
    EXPECT_TRUE(Voice->audioEmitterWalk->IsPlaying()) << "the footsteps go on";
    EXPECT_TRUE(Voice->audioEmitterVoice->IsPlaying());
    // The blueprint sets no stun sound, so the length is 0, yet the cue still stops both the
    // footsteps and the bip that was playing.
    EXPECT_FLOAT_EQ(Voice->EnemyInteractionSound(Stun), 0.f);
    EXPECT_FALSE(Voice->audioEmitterWalk->IsPlaying());
    EXPECT_FALSE(Voice->audioEmitterVoice->IsPlaying());
    EXPECT_FLOAT_EQ(Voice->EnemyInteractionSound(LostQuote), 0.f) << "no sound set";
    EXPECT_FLOAT_EQ(Voice->EnemyInteractionSound(ShutDown), 1.f);
    EXPECT_FALSE(Voice->audioEmitterWalk->IsPlaying());
    // Frozen while not patrolling; Patrol restarts the steps and the full delay.
    const float Frozen = Voice->GetPatrolSoundCountdown();
    StepSeconds(2.f);
    EXPECT_FLOAT_EQ(Voice->GetPatrolSoundCountdown(), Frozen);
    // Patrol returns 0 although the patrol list has an entry: the cue restarts the footsteps but
    // leaves the voice silent until the delay has passed.
    EXPECT_FLOAT_EQ(Voice->EnemyInteractionSound(Patrol), 0.f);
    EXPECT_TRUE(Voice->audioEmitterWalk->IsPlaying());
    EXPECT_FALSE(Voice->audioEmitterVoice->IsPlaying());
    EXPECT_NEAR(SecondsToNextPatrolSound(25.f), 20.f, 2 * FrameTime);
}

TEST_F(EnemySoundManagerTest, AValueOutsideTheCuesSilencesTheVoiceAndStopsThePatrol)
{
    UEnemy_SoundManager* Voice = SpawnVoice(VoicedPath);
    // Starts the voice first, so that the out-of-range value has something to silence.
    Voice->EnemyInteractionSound(DetectedBip);
    for (const int32 Value : {10, 255})
    {
        // The cast puts a number with no matching cue into the byte-sized enum, up to its maximum
        // of 255. The component stores it as given, and since it is not Patrol the countdown stays
        // frozen.
        EXPECT_FLOAT_EQ(Voice->EnemyInteractionSound(TEnumAsByte<InteractionTypes>(Value)), 0.f);
        EXPECT_EQ(Voice->GetCurrentInteraction(), Value);
        EXPECT_FALSE(Voice->audioEmitterVoice->IsPlaying());
    }
    EXPECT_EQ(SecondsToNextPatrolSound(25.f), -1.f);
}

TEST_F(EnemySoundManagerTest, BothWaysOfDyingLeaveTheSameStateAndOnlyOneReturnsTheLength)
{
    UEnemy_SoundManager* ByCue = SpawnVoice(VoicedPath);
    UEnemy_SoundManager* ByCall = SpawnVoice(VoicedPath, FVector(0.f, 2500.f, 100.f));
    // The cue hands back the 1.5 s of S_Death, while DeathSound reaches the same state without its
    // caller getting a length.
    EXPECT_FLOAT_EQ(ByCue->EnemyInteractionSound(Death), 1.5f);
    ByCall->DeathSound();
    for (UEnemy_SoundManager* Voice : {ByCue, ByCall})
    {
        EXPECT_EQ(Voice->GetCurrentInteraction(), static_cast<int32>(Death));
        EXPECT_FALSE(Voice->audioEmitterWalk->IsPlaying());
        EXPECT_EQ(Voice->audioEmitterVoice->Sound->GetFName(), FName("S_Death"));
        EXPECT_TRUE(Voice->audioEmitterVoice->IsPlaying());
    }
    // Plays are counted across the world, so one wait of 25 s proves that both voices stay quiet.
    EXPECT_EQ(SecondsToNextPatrolSound(25.f), -1.f);
}

TEST_F(EnemySoundManagerTest, AnEmptyPatrolListOrNoOwnerIsQuiet)
{
    UEnemy_SoundManager* Voice = SpawnVoice(VoicedPath);
    Voice->SoundsRandomPatrol.Reset();
    Voice->EnemyInteractionSound(DetectedBip);
    // Leaving and re-entering Patrol sets the countdown to a known 20 s in place of the random
    // first delay. After 21 s it has run out once and about 19 s remain.
    Voice->EnemyInteractionSound(Patrol);
    StepSeconds(21.f);
    EXPECT_FALSE(Voice->audioEmitterVoice->IsPlaying());
    EXPECT_GT(Voice->GetPatrolSoundCountdown(), 15.f) << "the countdown restarted";

    // A component made outside any actor has no owner: its emitters stay put, the rest works.
    UEnemy_SoundManager* Loose = NewObject<UEnemy_SoundManager>();
    EXPECT_EQ(Loose->GetOwnerActor(), nullptr);
    // A location away from the origin shows that the tick leaves the emitter alone, rather than
    // moving it to a default position.
    Loose->audioEmitterVoice->SetWorldLocation(FVector(1.f, 2.f, 3.f));
    // One tick of 30 s outlasts any first delay. The countdown then reads exactly 20, so the
    // overshoot is dropped: carrying it over from a delay of 5 s would give 20 - 25 = -5.
    Loose->TickComponent(30.f, LEVELTICK_All, &Loose->PrimaryComponentTick);
    EXPECT_EQ(Loose->audioEmitterVoice->GetComponentLocation(), FVector(1.f, 2.f, 3.f));
    EXPECT_FLOAT_EQ(Loose->GetPatrolSoundCountdown(), 20.f);
    EXPECT_FLOAT_EQ(Loose->EnemyInteractionSound(Stun), 0.f);
}
} // namespace

namespace
{
using EnemySoundDefaultsTest = FEngineTest;

TEST_F(EnemySoundDefaultsTest, TheClassDefaultDrawsItsDelayFromTheSeededStream)
{
    StartEngine({}, 7);
    FCRandStream Seeded(7);
    bool bFound = false;
    const float Delay = GetDefault<UEnemy_SoundManager>()->GetPatrolSoundCountdown();
    // Accepts a match in the first 16 draws, so the test does not depend on how many draws came
    // earlier. Rand values of 0 and 32767 map to 5 and 15 s, and the exact comparison works
    // because the same formula is applied to the same draw.
    for (int32 Draw = 0; Draw < 16 && !bFound; ++Draw)
        bFound = Delay == 5.f + 10.f * (static_cast<float>(Seeded.Rand()) / 32767.f);
    EXPECT_TRUE(bFound) << Delay;
}
} // namespace
