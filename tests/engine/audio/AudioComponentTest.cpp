/*
 * Plays sounds through audio components in a ticking world and compares what the world's audio
 * recorder noted with the expected sequence. Three sound waves are created as the engine starts,
 * and the fixture spawns one ambient sound actor whose finish event a listener counts. Tests drive
 * the component, move the clock in quarter-second ticks and turn the records into short lines with
 * Describe. In those lines "finish" means that the sound ran out and "stop" that it was cut short.
 * The finish event is raised for both, but not for a restart or for a component that goes away
 * with its actor.
 */
#include "EngineTestFixture.h"

#include "AmbientSound.h"
#include "AudioComponent.h"
#include "GameplayStatics.h"
#include "Reflection.h"
#include "SoundAttenuation.h"
#include "SoundWave.h"
#include "World.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

// Counts OnAudioFinished, through a reflected function as Blueprints bind it.
class UAudioTestListener : public UObject
{
    DECLARE_CLASS(UAudioTestListener, UObject)
public:
    int32 Finished = 0;
    void OnFinished() { ++Finished; }
};

IMPLEMENT_CLASS(UAudioTestListener, "/Script/QuobelTests")
void UAudioTestListener::RegisterClass(TClassBuilder<UAudioTestListener>& C)
{
    // The fixture binds the listener with AddDynamic, which needs a reflected function, so
    // OnFinished has to be registered here.
    C.Function(MEMBER(OnFinished));
}

// A component that owns its emitter and the emitter's attenuation, as the game's sound managers do.
class UAudioTestVoice : public UActorComponent
{
    DECLARE_CLASS(UAudioTestVoice, UActorComponent)
public:
    // This component is itself a default subobject of the sentry, so the emitter and its filter
    // sit two levels below the actor. EmittersOfAComponentBelongToItsActor checks that ownership
    // and settings survive this nesting.
    UAudioTestVoice()
    {
        Filter = CreateDefaultSubobject<USoundAttenuation>(FName("AttenuationFilter"));
        Voice = CreateDefaultSubobject<UAudioComponent>(FName("AudioEmitterVoice"));
        // Differs from the default of 1, so the test can tell these settings from untouched ones.
        Filter->Attenuation.FocusVolumeAttenuation = 100.f;
        // On a spawned sentry this pointer has to lead to the filter of that same instance, not to
        // the one of a default object.
        Voice->AttenuationSettings = Filter;
    }
    USoundAttenuation* Filter = nullptr;
    UAudioComponent* Voice = nullptr;
};

class AAudioTestSentry : public AActor
{
    DECLARE_CLASS(AAudioTestSentry, AActor)
public:
    AAudioTestSentry()
    {
        RootComponent = CreateDefaultSubobject<USceneComponent>(FName("Root"));
        Sounds = CreateDefaultSubobject<UAudioTestVoice>(FName("Sounds"));
    }
    UAudioTestVoice* Sounds = nullptr;
};

IMPLEMENT_CLASS(UAudioTestVoice, "/Script/QuobelTests")
void UAudioTestVoice::RegisterClass(TClassBuilder<UAudioTestVoice>& C)
{
    C.Property(MEMBER(Voice), CPF_EditAnywhere);
}

IMPLEMENT_CLASS(AAudioTestSentry, "/Script/QuobelTests")
void AAudioTestSentry::RegisterClass(TClassBuilder<AAudioTestSentry>& C)
{
    C.Property(MEMBER(Sounds), CPF_VisibleAnywhere);
}

namespace
{
// Passed to StartEngine, so the assets exist before SetUp looks them up by path. The durations are
// multiples of the quarter-second tick, which lets each sound end exactly on a frame.
void RegisterAudioTestSounds(FEngine& Engine)
{
    Engine.CreateAsset<USoundWave>("/Game/Sounds/S_Step")->Duration = 1.f;
    Engine.CreateAsset<USoundWave>("/Game/Sounds/S_Short")->Duration = 0.5f;
    USoundWave* Hum = Engine.CreateAsset<USoundWave>("/Game/Sounds/S_Hum");
    Hum->Duration = 2.f;
    // With this set, GetDuration answers INDEFINITELY_LOOPING_DURATION instead of the 2 seconds
    // above.
    Hum->bLooping = true;
}

// "play S_Step@0.25" for each entry, to compare whole sequences at once.
std::vector<std::string> Describe(const TArray<FAudioRecord>& Records)
{
    std::vector<std::string> Lines;
    // std::to_string prints six decimals and the first four characters are kept: 0.5 becomes
    // "0.500000" and then "0.50". From 10 seconds on only one decimal would be left, so 10.25
    // would read "10.2".
    for (const FAudioRecord& Entry : Records)
        Lines.push_back(std::string(LexToString(Entry.Kind)) + " " + Entry.SoundName.ToUtf8() + "@" +
                        std::to_string(Entry.Time).substr(0, 4));
    return Lines;
}

class FAudioComponentTest : public FEngineTest
{
protected:
    void SetUp() override
    {
        StartEngine({&RegisterAudioTestSounds});
        Step = FindObject<USoundWave>(FString("/Game/Sounds/S_Step"));
        Short = FindObject<USoundWave>(FString("/Game/Sounds/S_Short"));
        Hum = FindObject<USoundWave>(FString("/Game/Sounds/S_Hum"));
        World = UWorld::CreateWorld();
        // Play begins before the spawn, so the speaker's component gets its chance to
        // auto-activate right away. It has no sound yet, which is why the record list starts out
        // empty.
        World->BeginPlay();
        const FVector Location(100.f, 200.f, 300.f);
        const FRotator Rotation = FRotator::ZeroRotator;
        FActorSpawnParameters Params;
        // A fixed name, so that the tests can compare the owner name in the records.
        Params.Name = FName("Speaker");
        Speaker = World->SpawnActor<AAmbientSound>(AAmbientSound::StaticClass(), Location, Rotation, Params);
        Audio = Speaker->GetAudioComponent();
        Listener = NewObject<UAudioTestListener>();
        Audio->OnAudioFinished.AddDynamic(Listener, &UAudioTestListener::OnFinished);
    }

    // Whole frames of a quarter second: the times stay exact.
    void Advance(float Seconds)
    {
        // The small tolerance keeps rounding from adding a tick. Advance(0.75f) ticks at 0, 0.25
        // and 0.5 and then ends. Other amounts are rounded up to the next quarter: 0.3 gives two
        // ticks, which is half a second.
        for (float Done = 0.f; Done < Seconds - 1e-4f; Done += 0.25f)
            World->Tick(0.25f);
    }
    std::vector<std::string> Entries() const { return Describe(World->GetAudioRecorder().GetRecords()); }

    USoundWave* Step = nullptr;
    USoundWave* Short = nullptr;
    USoundWave* Hum = nullptr;
    UWorld* World = nullptr;
    AAmbientSound* Speaker = nullptr;
    UAudioComponent* Audio = nullptr;
    UAudioTestListener* Listener = nullptr;
};

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(FAudioComponentTest, PlaysForTheSoundsDurationAndRecordsThePlayAndTheFinish)
{
    EXPECT_THAT(Entries(), IsEmpty()) << "an auto-activating component without a sound plays nothing";
    Advance(0.5f);
    Audio->SetSound(Step);
    EXPECT_FALSE(Audio->IsPlaying()) << "setting the sound of a silent component does not play it";
    Audio->Play();
    EXPECT_TRUE(Audio->IsPlaying());
    EXPECT_TRUE(Audio->IsActive());

    const FAudioRecord Play = World->GetAudioRecorder().GetRecords()[0];
    EXPECT_EQ(Play.Kind, EAudioRecordKind::Play);
    // An exact comparison works because a quarter is exact in binary, so sums of such ticks carry
    // no rounding error.
    EXPECT_DOUBLE_EQ(Play.Time, 0.5);
    EXPECT_EQ(Play.Emitter.Get(), Audio);
    EXPECT_EQ(Play.Owner.Get(), Speaker);
    EXPECT_EQ(Play.EmitterName, FName("AudioComponent0"));
    EXPECT_EQ(Play.OwnerName, FName("Speaker"));
    EXPECT_EQ(Play.Sound.Get(), Step);
    EXPECT_EQ(Play.SoundName, FName("S_Step"));
    EXPECT_TRUE(Play.Location.Equals(FVector(100.f, 200.f, 300.f)));

    // The play began at 0.5 and lasts one second. At 1.25 it is still running, and the next tick
    // reaches 1.5 and ends it.
    Advance(0.75f);
    EXPECT_TRUE(Audio->IsPlaying());
    EXPECT_THAT(Entries(), ElementsAre("play S_Step@0.50"));
    Advance(0.25f);
    EXPECT_FALSE(Audio->IsPlaying()) << "a second after it started";
    EXPECT_FALSE(Audio->IsActive());
    EXPECT_THAT(Entries(), ElementsAre("play S_Step@0.50", "finish S_Step@1.50"));
    EXPECT_EQ(Listener->Finished, 1);

    // From a start time, a play lasts what is left of the sound.
    Audio->Play(0.75f);
    EXPECT_FLOAT_EQ(World->GetAudioRecorder().GetRecords().Last().StartTime, 0.75f);
    // Starting at 0.75 leaves a quarter of the one-second sound, so a single tick uses it up.
    Advance(0.25f);
    EXPECT_FALSE(Audio->IsPlaying());
    Audio->Stop();
    EXPECT_THAT(Entries(), ElementsAre("play S_Step@0.50", "finish S_Step@1.50", "play S_Step@1.50",
                                       "finish S_Step@1.75"))
        << "a Stop after the end closes the play as finished, once";
    // One more than before: the end of the sound and the Stop that follows it count as one ending.
    EXPECT_EQ(Listener->Finished, 2);
}

TEST_F(FAudioComponentTest, LoopingSoundsPlayUntilStoppedOrFadedOut)
{
    EXPECT_FLOAT_EQ(Hum->GetDuration(), INDEFINITELY_LOOPING_DURATION);
    EXPECT_FLOAT_EQ(Step->GetDuration(), 1.f);
    Audio->SetSound(Hum);
    Audio->Play();
    EXPECT_FALSE(Audio->IsComponentTickEnabled()) << "a loop cannot run out: nothing to watch each frame";
    Advance(5.f);
    EXPECT_TRUE(Audio->IsPlaying()) << "well past its two seconds";
    Audio->Stop();
    EXPECT_FALSE(Audio->IsPlaying());
    Audio->Stop();
    EXPECT_THAT(Entries(), ElementsAre("play S_Hum@0.00", "stop S_Hum@5.00")) << "a second Stop does nothing";
    // The loop never ran out, yet the event is raised, because a Stop ends a play too. The second
    // Stop found nothing playing and did not raise it again.
    EXPECT_EQ(Listener->Finished, 1);

    Audio->Play();
    // The loop needs no tick of its own, but a fade has to be timed, so FadeOut must switch the
    // tick on. Half a second is two ticks: the sound is still playing after the first and gone
    // after the second.
    Audio->FadeOut(0.5f, 0.f);
    EXPECT_TRUE(Audio->IsComponentTickEnabled());
    Advance(0.25f);
    EXPECT_TRUE(Audio->IsPlaying());
    Advance(0.25f);
    EXPECT_FALSE(Audio->IsPlaying());
    // A completed fade is recorded as a stop, at 5.5 for the play that began at 5.
    EXPECT_THAT(Entries(),
                ElementsAre("play S_Hum@0.00", "stop S_Hum@5.00", "play S_Hum@5.00", "stop S_Hum@5.50"));
    EXPECT_EQ(Listener->Finished, 2);
}

TEST_F(FAudioComponentTest, PlayAndSetSoundRestartAPlayingComponent)
{
    Audio->SetSound(Step);
    Audio->Play();
    Advance(0.5f);
    Audio->Play();
    // The first play would have ended at 1. The restart at 0.5 moves the end to 1.5, so the sound
    // is still on at 1.25.
    Advance(0.75f);
    EXPECT_TRUE(Audio->IsPlaying()) << "the restart plays the whole sound again";
    // On a playing component this stops the old sound and starts the new one at the same time,
    // whereas on a silent one it only sets the sound.
    Audio->SetSound(Short);
    EXPECT_TRUE(Audio->IsPlaying());
    EXPECT_EQ(Audio->Sound, Short);
    EXPECT_THAT(Entries(), ElementsAre("play S_Step@0.00", "stop S_Step@0.50", "play S_Step@0.50",
                                       "stop S_Step@1.25", "play S_Short@1.25"));
    EXPECT_EQ(Listener->Finished, 0) << "restarts are not the end of a play";

    Audio->SetSound(nullptr);
    EXPECT_FALSE(Audio->IsPlaying()) << "nothing to play";
    Audio->Play();
    // Five entries were there before; clearing the sound adds the stop of S_Short. The Play after
    // it has no sound and records nothing.
    EXPECT_EQ(World->GetAudioRecorder().Num(), 6);
}

TEST_F(FAudioComponentTest, TheSoundStopsWithItsOwnerAndOnlyOnce)
{
    Audio->SetSound(Hum);
    Audio->Play();
    Advance(0.5f);
    Speaker->Destroy();
    // The stop carries the time of the Destroy, 0.5. This extra tick would bring out a second
    // entry if the sound were stopped again during cleanup.
    World->Tick(0.25f);
    EXPECT_THAT(Entries(), ElementsAre("play S_Hum@0.00", "stop S_Hum@0.50"));
    EXPECT_EQ(Listener->Finished, 0) << "a component that goes raises no finish event";
}

TEST_F(FAudioComponentTest, LevelSoundsThatAutoActivatePlayWhenTheyRegister)
{
    FActorSpawnParameters Params;
    // The hook runs on the new actor before its components register, so the sound is in place when
    // auto-activation looks for it. The speaker from SetUp got no sound that early and stayed
    // silent, which leaves this play as the first record.
    Params.CustomPreSpawnInitalization = [this](AActor* Actor)
    { static_cast<AAmbientSound*>(Actor)->GetAudioComponent()->Sound = Hum; };
    World->SpawnActor<AAmbientSound>(Params);
    ASSERT_EQ(World->GetAudioRecorder().Num(), 1);

    Params.CustomPreSpawnInitalization = [this](AActor* Actor)
    {
        UAudioComponent* Quiet = static_cast<AAmbientSound*>(Actor)->GetAudioComponent();
        Quiet->Sound = Hum;
        Quiet->bAutoActivate = false;
    };
    World->SpawnActor<AAmbientSound>(Params);
    // Still the one record of the first spawn: with auto-activation off, having a sound is not
    // enough to start it.
    EXPECT_EQ(World->GetAudioRecorder().Num(), 1);
}

TEST_F(FAudioComponentTest, OneShotSoundsAreRecordedWithoutAnEmitter)
{
    int32 Heard = 0;
    // The callback runs as a record is added, so Heard must agree with the number of records. The
    // call with a null sound below adds to neither.
    World->GetAudioRecorder().OnRecord.AddLambda([&Heard](const FAudioRecord&) { ++Heard; });
    UGameplayStatics::PlaySoundAtLocation(Speaker, Short, FVector(1.f, 2.f, 3.f));
    UGameplayStatics::PlaySoundAtLocation(Speaker, nullptr, FVector(1.f, 2.f, 3.f));
    ASSERT_EQ(World->GetAudioRecorder().Num(), 1);
    // A reference into the recorder's own list, so it must not be read after the Clear below.
    const FAudioRecord& Entry = World->GetAudioRecorder().GetRecords()[0];
    EXPECT_EQ(Entry.Emitter.Get(), nullptr);
    EXPECT_EQ(Entry.SoundName, FName("S_Short"));
    EXPECT_TRUE(Entry.Location.Equals(FVector(1.f, 2.f, 3.f)));
    EXPECT_EQ(Heard, 1);
    World->GetAudioRecorder().Clear();
    EXPECT_EQ(World->GetAudioRecorder().Num(), 0);
}

TEST_F(FAudioComponentTest, AttenuationComesFromTheOverridesTheComponentOrTheSound)
{
    const FSoundAttenuationSettings Defaults;
    EXPECT_TRUE(Defaults.bAttenuate);
    EXPECT_TRUE(Defaults.bSpatialize);
    EXPECT_FLOAT_EQ(Defaults.FalloffDistance, 3600.f);
    EXPECT_FLOAT_EQ(Defaults.FocusVolumeAttenuation, 1.f);

    // The three sources are added from weakest to strongest and none is taken away, so each step
    // shows that the new one wins over those before it. Addresses are compared, since all the
    // settings hold the same default values.
    EXPECT_EQ(Audio->GetAttenuationSettingsToApply(), nullptr);
    USoundAttenuation* OfSound = NewObject<USoundAttenuation>();
    USoundAttenuation* OfComponent = NewObject<USoundAttenuation>();
    Step->AttenuationSettings = OfSound;
    Audio->Sound = Step;
    EXPECT_EQ(Audio->GetAttenuationSettingsToApply(), &OfSound->Attenuation);
    Audio->AttenuationSettings = OfComponent;
    EXPECT_EQ(Audio->GetAttenuationSettingsToApply(), &OfComponent->Attenuation);
    Audio->bOverrideAttenuation = true;
    EXPECT_EQ(Audio->GetAttenuationSettingsToApply(), &Audio->AttenuationOverrides);
}

TEST_F(FAudioComponentTest, EmittersOfAComponentBelongToItsActor)
{
    FActorSpawnParameters Params;
    Params.Name = FName("Sentry");
    AAudioTestSentry* Sentry = World->SpawnActor<AAudioTestSentry>(Params);
    UAudioComponent* Voice = Sentry->Sounds->Voice;
    // The emitter was created by a component, yet its owner has to be the actor above that
    // component.
    EXPECT_EQ(Voice->GetOwner(), Sentry);
    const FSoundAttenuationSettings* Settings = Voice->GetAttenuationSettingsToApply();
    ASSERT_NE(Settings, nullptr);
    EXPECT_EQ(Settings, &Sentry->Sounds->Filter->Attenuation) << "each instance has its own filter";
    EXPECT_FLOAT_EQ(Settings->FocusVolumeAttenuation, 100.f);

    Voice->SetSound(Short);
    Voice->Play();
    // The emitter moves between play and stop, so the two records have different locations. No
    // tick runs in between, which is why both entries read 0.00.
    Voice->SetWorldLocation(FVector(5.f, 0.f, 0.f));
    Voice->Stop();
    EXPECT_THAT(Entries(), ElementsAre("play S_Short@0.00", "stop S_Short@0.00"));
    const FAudioRecord& Stopped = World->GetAudioRecorder().GetRecords().Last();
    EXPECT_EQ(Stopped.OwnerName, FName("Sentry"));
    EXPECT_EQ(Stopped.EmitterName, FName("AudioEmitterVoice"));
    EXPECT_TRUE(Stopped.Location.Equals(FVector(5.f, 0.f, 0.f))) << "where the emitter is at the stop";
}

TEST_F(FAudioComponentTest, ContentCannotCreateAnAbstractSound)
{
    EXPECT_EQ(Engine->CreateAsset<USoundBase>("/Game/Sounds/S_Abstract"), nullptr);
    // A refused asset must not leave its path behind for a later lookup to find.
    EXPECT_EQ(Engine->FindAsset(FString("/Game/Sounds/S_Abstract")), nullptr);
}
} // namespace
