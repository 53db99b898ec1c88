/*
 * Loads levels from JSON text into a fresh world and checks what reaches the actors and their
 * components. The first test sets spline points, light values, a cable attachment and sounds, then
 * reads them back from the actors found by name. The second feeds in faulty values and expects the
 * error to say where the fault is, with no actor left in the world and no sound recorded. Assets
 * named in the text are created by the content function when the engine starts.
 */
#include "EngineTestFixture.h"

#include "AudioComponent.h"
#include "CableComponent.h"
#include "LevelLoader.h"
#include "Material.h"
#include "PointLightComponent.h"
#include "SceneTestTypes.h"
#include "SoundWave.h"
#include "SplineComponent.h"
#include "World.h"

#include <string>

namespace
{
void RegisterSceneLevelContent(FEngine& Engine)
{
    Engine.CreateAsset<USoundWave>("/Game/Sounds/S_Ping")->Duration = 2.f;
    // Serves as an existing asset of the wrong class for a sound property.
    Engine.CreateAsset<UMaterial>("/Game/Materials/M_Rope");
}

class FSceneLevelTest : public FEngineTest
{
protected:
    void SetUp() override
    {
        StartEngine({&RegisterSceneLevelContent});
        World = UWorld::CreateWorld();
    }
    bool Load(const std::string& Text)
    {
        // The last argument is only a name for the source of the text; the level itself comes from
        // the string.
        return Loader.LoadFromString(World, FString(Text), FString("Levels/Scene.json"));
    }

    UWorld* World = nullptr;
    FLevelLoader Loader;
};

TEST_F(FSceneLevelTest, ALevelSetsSplinePointsLightsCablesAndSoundsByPath)
{
    // Path refers to Anchor before Anchor appears in the list, so the attachment can be resolved
    // only once both actors exist.
    ASSERT_TRUE(Load(R"({"actors": [
        {"class": "/Script/QuobelTests.SceneTestActor", "name": "Path", "location": [0, 0, 100],
         "properties": {"Ping": "/Game/Sounds/S_Ping"},
         "components": {
            "Spline": {"SplinePoints": [[0, 0, 0], [500, 0, 0], [500, 500, 0]], "bClosedLoop": true},
            "Light": {"AttenuationRadius": 250, "Intensity": 42},
            "Rope": {"AttachEndTo": {"OtherActor": "Anchor", "ComponentProperty": "Light"}, "CableLength": 300},
            "Audio": {"Sound": "/Game/Sounds/S_Ping"}}},
        {"class": "/Script/QuobelTests.SceneTestActor", "name": "Anchor", "location": [0, 900, 0]}]})"))
        << Loader.GetError().ToUtf8();
    ASceneTestActor* Path = Cast<ASceneTestActor>(Loader.FindActor(FName("Path")));
    ASceneTestActor* Anchor = Cast<ASceneTestActor>(Loader.FindActor(FName("Anchor")));
    ASSERT_NE(Path, nullptr);
    ASSERT_NE(Anchor, nullptr);

    ASSERT_EQ(Path->Spline->GetNumberOfSplinePoints(), 3);
    EXPECT_TRUE(Path->Spline->IsClosedLoop());
    // The point is local to the spline, which is the root of the actor: (500, 500, 0) plus the
    // actor location (0, 0, 100).
    EXPECT_TRUE(Path->Spline->GetLocationAtSplinePoint(2, ESplineCoordinateSpace::World)
                    .Equals(FVector(500.f, 500.f, 100.f)));
    EXPECT_EQ(Anchor->Spline->GetNumberOfSplinePoints(), 2) << "a spline the level leaves alone";

    EXPECT_FLOAT_EQ(Path->Light->AttenuationRadius, 250.f);
    EXPECT_FLOAT_EQ(Path->Light->Intensity, 42.f);
    // Loading gives the light its initial values without counting as a refresh, unlike later calls
    // to its setters.
    EXPECT_EQ(Path->Light->GetRenderStateRefreshCount(), 0);
    EXPECT_FLOAT_EQ(Anchor->Light->AttenuationRadius, 1000.f);

    EXPECT_EQ(Path->Rope->GetAttachedActor(), Anchor);
    EXPECT_EQ(Path->Rope->GetAttachedComponent(), Anchor->Light);
    EXPECT_FLOAT_EQ(Path->Rope->CableLength, 300.f);
    // Anchor stands at (0, 900, 0) and its light has no offset. The level gives no end offset
    // either, so the 100 along X is the cable's own default.
    EXPECT_TRUE(Path->Rope->GetCableEndLocation().Equals(FVector(100.f, 900.f, 0.f)))
        << "the end, relative to the component it is attached to";

    USoundBase* Ping = FindObject<USoundBase>(FString("/Game/Sounds/S_Ping"));
    ASSERT_NE(Ping, nullptr);
    EXPECT_EQ(Path->Ping, Ping);
    EXPECT_EQ(Path->Audio->Sound, Ping);
    EXPECT_TRUE(Path->Audio->IsPlaying()) << "the audio component plays its sound from the start";
    // One record although there are two actors: the audio component of Anchor has no sound, and
    // setting the Ping property of Path plays nothing.
    ASSERT_EQ(World->GetAudioRecorder().Num(), 1);
    const FAudioRecord& Played = World->GetAudioRecorder().GetRecords()[0];
    EXPECT_EQ(Played.OwnerName, FName("Path"));
    EXPECT_EQ(Played.EmitterName, FName("Audio"));
    EXPECT_EQ(Played.SoundName, FName("S_Ping"));
}

TEST_F(FSceneLevelTest, ABadSoundPathOrPointListNamesTheActorAndTheField)
{
    struct FCase
    {
        // A bare key and value without braces; the loop wraps it in the actor object that the
        // surrounding text opens and closes.
        const char* Fields;
        const char* Expected;
    };
    const FCase Cases[] = {
        {R"("properties": {"Ping": "/Game/Sounds/S_Nope"})",
         "actor \"Path\": property \"Ping\": no asset \"/Game/Sounds/S_Nope\""},
        {R"("properties": {"Ping": "/Game/Materials/M_Rope"})",
         "asset \"/Game/Materials/M_Rope\" is of class Material, not SoundBase"},
        {R"("components": {"Spline": {"SplinePoints": [[0, 0, 0], [1, 2]]}})",
         "actor \"Path\": component \"Spline\": property \"SplinePoints\"[1]"},
        {R"("components": {"Light": {"AttenuationRadius": "far"}})",
         "component \"Light\": property \"AttenuationRadius\""},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Fields);
        EXPECT_FALSE(Load(
            std::string(R"({"actors": [{"class": "/Script/QuobelTests.SceneTestActor", "name": "Path", )") +
            Case.Fields + "}]}"));
        EXPECT_NE(Loader.GetError().ToUtf8().find(Case.Expected), std::string::npos)
            << Loader.GetError().ToUtf8();
        // The same world serves all the cases, so an actor left over from one failed load would
        // show up here.
        EXPECT_TRUE(World->GetActors().IsEmpty());
        EXPECT_EQ(World->GetAudioRecorder().Num(), 0);
    }
}
} // namespace
