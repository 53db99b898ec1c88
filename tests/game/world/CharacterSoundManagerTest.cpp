/*
 * Checks the character sound component on a test block spawned away from the player. It owns three
 * emitters: footsteps share one with cues such as the jump, other cues use the effects emitter,
 * and slow motion has its own. A cue on the walk emitter therefore replaces the footsteps, while
 * one on the effects emitter plays over them. The tests read the current sound from an emitter and
 * count starts in the world's audio recorder.
 */
#include "AudioComponent.h"
#include "Character_SoundManager.h"
#include "GameTestFixture.h"
#include "SoundWave.h"

#include <gmock/gmock.h>

namespace
{
const char* const CarrierPath = "/Game/Tests/BP_PlayerSounds";

USoundWave* Wave(FEngine& E, const char* Name, float Duration, bool bLooping = false)
{
    USoundWave* Sound = E.CreateAsset<USoundWave>(FString("/Game/Tests/") + FString(Name));
    // The duration is also what InteractionSound returns for a cue, so the 0.8 given to S_Jump
    // comes back in the tests.
    Sound->Duration = Duration;
    Sound->bLooping = bLooping;
    return Sound;
}

class CharacterSoundManagerTest : public FGameTest
{
protected:
    void SetUp() override
    {
        StartGameEngine(
            [](FEngine& E)
            {
                // Held as a USoundBase pointer, and cast to one for the other sounds, so that the
                // type deduced for the default is USoundBase* and not USoundWave*.
                USoundBase* Walk = Wave(E, "S_Walk", 0.5f, true);
                E.CreateBlueprint<AGameTestBlock>(FString(CarrierPath))
                    .AddComponent<UCharacter_SoundManager>("Sounds")
                    .SubobjectDefault("Sounds", "SoundWalk", Walk)
                    .SubobjectDefault("Sounds", "JumpSound",
                                      static_cast<USoundBase*>(Wave(E, "S_Jump", 0.8f)))
                    .SubobjectDefault("Sounds", "GrabSound",
                                      static_cast<USoundBase*>(Wave(E, "S_Grab", 1.2f)))
                    .SubobjectDefault("Sounds", "ClimbSound",
                                      static_cast<USoundBase*>(Wave(E, "S_Climb", 0.6f)))
                    .SubobjectDefault("Sounds", "SoundSlowmotion",
                                      static_cast<USoundBase*>(Wave(E, "S_SlowMo", 3.f, true)));
            });
        StartWorld(PlayerGameMode());
        Carrier = Spawn(Engine->FindBlueprintClass(CarrierPath), FVector(0.f, 2000.f, 100.f));
        Sounds = Carrier->FindComponentByClass<UCharacter_SoundManager>();
        ASSERT_NE(Sounds, nullptr);
        // As content does: the walk emitter is given the footsteps, which the constructor could not see.
        Sounds->audioEmitterWalk->SetSound(Sounds->SoundWalk);
        // The slow-motion emitter needs the same treatment, since it too was built before the
        // Blueprint's sound was set.
        Sounds->audioEmitterSlowMo->SetSound(Sounds->SoundSlowmotion);
    }
    // NAME_None stands both for a silent emitter and for one without a sound, so a match with a
    // wave's name also shows that it is playing.
    FName Playing(UAudioComponent* Emitter) const
    {
        return Emitter->IsPlaying() && Emitter->Sound ? Emitter->Sound->GetFName() : NAME_None;
    }
    // Counts each recorded start, so a restart raises the number while a call that leaves a
    // playing sound alone does not.
    int32 Plays(const char* Sound) const
    {
        return World->GetAudioRecorder().CountOf(EAudioRecordKind::Play, FName(Sound));
    }

    AActor* Carrier = nullptr;
    UCharacter_SoundManager* Sounds = nullptr;
};

TEST_F(CharacterSoundManagerTest, TheEmittersAreUnattachedSubobjectsThatGotTheConstructorsSounds)
{
    EXPECT_EQ(Sounds->audioEmitterWalk->GetFName(), FName("AudioEmitterWalk"));
    EXPECT_EQ(Sounds->audioEmitterSlowMo->GetFName(), FName("AudioEmitterSlowMo"));
    // This object name does not follow the field's name, so a lookup by name has to use
    // AudioEmitterFall.
    EXPECT_EQ(Sounds->audioEmitterEffects->GetFName(), FName("AudioEmitterFall"));
    EXPECT_EQ(Sounds->audioEmitterWalk->GetAttachParent(), nullptr);
    EXPECT_TRUE(Sounds->PrimaryComponentTick.bCanEverTick);
    // A fresh one: the values a Blueprint gives come after the constructor, so the emitters hold none.
    UCharacter_SoundManager* Fresh = Cast<UCharacter_SoundManager>(
        Spawn(Engine->FindBlueprintClass(CarrierPath), FVector(0.f, 3000.f, 100.f))
            ->FindComponentByClass<UCharacter_SoundManager>());
    EXPECT_NE(Fresh->SoundWalk, nullptr);
    EXPECT_EQ(Fresh->audioEmitterWalk->Sound, nullptr);
    EXPECT_EQ(Fresh->audioEmitterSlowMo->Sound, nullptr);
}

TEST_F(CharacterSoundManagerTest, AWalkEmitterCueCutsTheFootstepsAndStaysItsSound)
{
    Sounds->PlayWalkSound(true);
    EXPECT_EQ(Playing(Sounds->audioEmitterWalk), FName("S_Walk"));
    EXPECT_FLOAT_EQ(Sounds->InteractionSound(Jump), 0.8f);
    EXPECT_EQ(Playing(Sounds->audioEmitterWalk), FName("S_Jump"));
    // One second outlasts the 0.8 s jump, so the walk emitter is silent when the next call comes.
    // That call plays whatever sound the emitter holds, which is still S_Jump, and this makes the
    // second play counted below.
    StepSeconds(1.f);
    Sounds->PlayWalkSound(false);
    EXPECT_EQ(Playing(Sounds->audioEmitterWalk), FName("S_Jump")) << "the cue's sound stays";
    EXPECT_EQ(Plays("S_Jump"), 2);
}

TEST_F(CharacterSoundManagerTest, EachCueUsesItsEmitterAndAnUnsetOrUnknownCuePlaysNothing)
{
    Sounds->PlayWalkSound(true);
    EXPECT_FLOAT_EQ(Sounds->InteractionSound(GrabFruit), 1.2f);
    EXPECT_EQ(Playing(Sounds->audioEmitterEffects), FName("S_Grab"));
    EXPECT_EQ(Playing(Sounds->audioEmitterWalk), FName("S_Walk")) << "the effects do not cut the steps";
    EXPECT_FLOAT_EQ(Sounds->InteractionSound(GrabFruit), 1.2f);
    EXPECT_EQ(Plays("S_Grab"), 2) << "restarted from the start";
    EXPECT_FLOAT_EQ(Sounds->InteractionSound(Interaction), 0.f) << "no sound set";
    EXPECT_FALSE(Sounds->audioEmitterEffects->IsPlaying()) << "but the emitter was cut off";
    // An unknown cue is turned away before an emitter is touched, unlike the unset one above: the
    // recorder gains no entry and the footsteps go on.
    const int32 Before = World->GetAudioRecorder().Num();
    for (const int32 Value : {10, 255})
        EXPECT_FLOAT_EQ(Sounds->InteractionSound(TEnumAsByte<InteractionPlayerTypes>(Value)), 0.f);
    EXPECT_EQ(World->GetAudioRecorder().Num(), Before);
    EXPECT_EQ(Playing(Sounds->audioEmitterWalk), FName("S_Walk"));
}

TEST_F(CharacterSoundManagerTest, PlayingWhatPlaysDoesNotRestartItAndStoppingTheSilentDoesNothing)
{
    // The second call finds the emitter playing and leaves it alone, so repeated calls do not
    // start the loop over. Slow motion below follows the same rule.
    Sounds->PlayWalkSound(true);
    Sounds->PlayWalkSound(true);
    EXPECT_EQ(Plays("S_Walk"), 1);
    Sounds->PlaySlowMoSound();
    Sounds->PlaySlowMoSound();
    EXPECT_EQ(Plays("S_SlowMo"), 1);
    Sounds->StopSlowMoSound();
    // Taken after the first stop, which may add an entry of its own, so the second stop has to add
    // none at all.
    const int32 Before = World->GetAudioRecorder().Num();
    Sounds->StopSlowMoSound();
    EXPECT_EQ(World->GetAudioRecorder().Num(), Before);
    Sounds->StopWalkSound();
    Sounds->StopWalkSound();
    EXPECT_FALSE(Sounds->audioEmitterWalk->IsPlaying());
    // Only the two slow-motion calls touch its emitter.
    Sounds->InteractionSound(Climb);
    Sounds->InteractionSound(GrabFruit);
    EXPECT_FALSE(Sounds->audioEmitterSlowMo->IsPlaying());
    EXPECT_EQ(Sounds->audioEmitterSlowMo->Sound->GetFName(), FName("S_SlowMo"));
}
} // namespace
