/*
 * Places lights around a player in a running world and checks the exposure that the player's
 * sensor derives from them. An emitter registers itself with the sensor while the player is within
 * its light's attenuation radius, and the sensor measures the emitters it lists, drops those out
 * of range or destroyed, and broadcasts while exposure is full. A new emitter is therefore given
 * two steps, one to register and one to be measured, while a change to a listed light shows after
 * one. MaxExposure starts at 0.01, so nearly any light reads as 1 until a test raises it.
 */
#include "GameTestFixture.h"
#include "LightEmitterComponent.h"
#include "LightSensorComponent.h"
#include "PointLightComponent.h"
#include "PointLightEmitter.h"
#include "RectLightComponent.h"
#include "SpotLightComponent.h"
#include "SpotLightEmitter.h"

#include <cmath>

namespace
{
// Counts the full-exposure frames it hears.
class ULightSensorTestListener : public UObject
{
    DECLARE_CLASS(ULightSensorTestListener, UObject)
public:
    ULightSensorTestListener() = default;
    int32 Heard = 0;
    void OnMax() { ++Heard; }
};
} // namespace

IMPLEMENT_CLASS(ULightSensorTestListener, "/Script/QuobelTests")
void ULightSensorTestListener::RegisterClass(TClassBuilder<ULightSensorTestListener>& C)
{
    // A dynamic delegate reaches its function by name through reflection, so OnMax must be
    // registered for the AddDynamic in SetUp to work.
    C.Function(MEMBER(OnMax), FUNC_None);
}

namespace
{
class LightSensorTest : public FGameTest
{
protected:
    // The order matters: the sensor exists only once the world has its player, and Eye is read
    // after the settling steps because lights are placed relative to it. Read earlier, it would be
    // off by the player's drop to the floor.
    void SetUp() override
    {
        FGameTest::SetUp();
        StartWorld(PlayerGameMode());
        Sensor = Player()->LightSensorComponent;
        Listener = NewObject<ULightSensorTestListener>();
        Sensor->OnMaxExposure.AddDynamic(Listener, &ULightSensorTestListener::OnMax);
        Step(60); // the player settles on the floor
        Eye = Player()->GetActorLocation();
    }
    // A light emitter Distance units ahead of the player, at its height.
    template <typename T> T* LightAt(float Distance, float Intensity = 5000.f, float Radius = 1000.f)
    {
        // The offset is along X only, so Distance is the full distance to the player. The callback
        // writes the light's fields directly and does not go through its setters.
        return Spawn<T>(Eye + FVector(Distance, 0.f, 0.f),
                        [=](T* Emitter)
                        {
                            Emitter->GetLight()->Intensity = Intensity;
                            Emitter->GetLight()->AttenuationRadius = Radius;
                        });
    }
    float Exposure() { return Sensor->getExposure(); }

    ULightSensorComponent* Sensor = nullptr;
    ULightSensorTestListener* Listener = nullptr;
    FVector Eye;
};

TEST_F(LightSensorTest, TheSensorAndTheEmittersAreBuiltAsTheirPartsSay)
{
    EXPECT_EQ(Sensor->GetFName(), FName("LightSensorComponent"));
    EXPECT_FLOAT_EQ(Sensor->MaxExposure, 0.01f) << "BeginPlay turns 0 into 0.01";
    APointLightEmitter* Emitter = LightAt<APointLightEmitter>(500.f);
    EXPECT_EQ(Emitter->GetLight()->GetFName(), FName("Light"));
    EXPECT_TRUE(Emitter->GetLight()->IsA<UPointLightComponent>());
    EXPECT_EQ(Emitter->GetEmitter()->GetFName(), FName("Emitter"));
    EXPECT_EQ(Emitter->GetEmitter()->GetLightComponent(), Emitter->GetLight());
    EXPECT_FLOAT_EQ(Emitter->GetEmitter()->GetIntensity(), 5000.f);
    EXPECT_TRUE(LightAt<ASpotLightEmitter>(500.f)->GetLight()->IsA<USpotLightComponent>());
    // The abstract flag keeps the common base from being spawned by itself.
    EXPECT_TRUE(ALightEmitter::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
    EXPECT_FALSE(APointLightEmitter::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
}

TEST_F(LightSensorTest, NoEmitterGivesNoExposureAndNoBroadcast)
{
    Step(3);
    EXPECT_EQ(Exposure(), 0.f);
    EXPECT_EQ(Listener->Heard, 0);
}

TEST_F(LightSensorTest, APointLightContributesByDistanceAndFullExposureIsBroadcastEveryFrame)
{
    // At the starting maximum of 0.01 this light would read as 1, so a fraction can be seen only
    // with a larger one.
    Sensor->MaxExposure = 1000.f;
    APointLightEmitter* Emitter = LightAt<APointLightEmitter>(500.f);
    Step(2); // the emitter registers, then the sensor measures
    EXPECT_TRUE(Emitter->GetEmitter()->GetIsRegistered());
    // The 5 is intensity over radius, 5000 / 1000: the light falls off linearly and reaches 0 at
    // the radius. Here that is 2500 x 0.1 = 250, a quarter of the maximum.
    EXPECT_NEAR(Exposure(), 0.25f, 1e-4f) << "(5000 - 5 x 500) x 0.1 / 1000";
    EXPECT_EQ(Listener->Heard, 0);
    // The same 250 is now 2.5 times the maximum and is cut to 1.
    Sensor->MaxExposure = 100.f;
    Step(3);
    EXPECT_EQ(Exposure(), 1.f);
    EXPECT_EQ(Listener->Heard, 3);
}

TEST_F(LightSensorTest, AtTheRadiusTheEmitterStaysAndGivesNothingBeyondItIsDropped)
{
    // 5000 - 5 x 1000 = 0. The radius itself still counts as in range, so the emitter is listed
    // although it adds no light.
    APointLightEmitter* Emitter = LightAt<APointLightEmitter>(1000.f);
    Step(2);
    EXPECT_TRUE(Emitter->GetEmitter()->GetIsRegistered());
    EXPECT_NEAR(Exposure(), 0.f, 1e-3f);
    Emitter->SetActorLocation(Eye + FVector(1200.f, 0.f, 0.f));
    // Dropping takes a single step, unlike coming back into range below, which needs one to
    // register and one to measure.
    Step(1);
    EXPECT_FALSE(Emitter->GetEmitter()->GetIsRegistered());
    EXPECT_TRUE(Sensor->GetEmitters().IsEmpty());
    Emitter->SetActorLocation(Eye + FVector(500.f, 0.f, 0.f));
    Step(2);
    EXPECT_TRUE(Emitter->GetEmitter()->GetIsRegistered()) << "back in range, it registers again";
    EXPECT_EQ(Exposure(), 1.f);
}

TEST_F(LightSensorTest, ASpotLightSeesThePlayerOnlyInsideItsCone)
{
    Sensor->MaxExposure = 1000.f;
    ASpotLightEmitter* Spot = LightAt<ASpotLightEmitter>(500.f);
    // The angle is in radians, hence the conversion to degrees for the yaw below.
    const float Half = static_cast<USpotLightComponent*>(Spot->GetLight())->GetHalfConeAngle();
    // The owner faces +X, away from the player: the player is behind the light.
    Step(2);
    EXPECT_EQ(Exposure(), 0.f);
    for (const float Angle : {0.f, Half * 0.99f, Half * 1.01f})
    {
        SCOPED_TRACE(Angle);
        // A yaw of 180 aims the light straight back at the player, and taking Angle off turns the
        // axis away by just that much. The player is then inside the cone at 0.99 of the half
        // angle and outside at 1.01. The distance stays 500, so inside the cone the result is the
        // 0.25 of a point light, with no fading towards the edge.
        const float Yaw = 180.f - Angle * 180.f / 3.14159265f;
        Spot->SetActorRotation(FRotator(0.f, Yaw, 0.f));
        // One step per angle is enough, because the spot is in range, and so listed, whichever way
        // it faces.
        Step(1);
        EXPECT_NEAR(Exposure(), Angle <= Half ? 0.25f : 0.f, 1e-3f);
    }
}

TEST_F(LightSensorTest, RectangularAndSwitchedOffLightsStayRegisteredAndGiveNothing)
{
    Sensor->MaxExposure = 1000.f;
    AActor* Rect = Spawn<AActor>(Eye + FVector(300.f, 0.f, 0.f));
    URectLightComponent* RectLight = NewObject<URectLightComponent>(Rect, FName("Rect"));
    // The emitter component is given no light, it has to find one on its owner. The light is
    // therefore made the root and registered before the emitter is created.
    Rect->SetRootComponent(RectLight);
    RectLight->RegisterComponent();
    ULightEmitterComponent* RectEmitter = NewObject<ULightEmitterComponent>(Rect, FName("Emitter"));
    RectEmitter->RegisterComponent();
    APointLightEmitter* Off = LightAt<APointLightEmitter>(500.f);
    Off->GetEmitter()->Enable(false);
    Step(3);
    EXPECT_EQ(RectEmitter->GetLightComponent(), RectLight);
    EXPECT_TRUE(RectEmitter->GetIsRegistered());
    EXPECT_TRUE(Off->GetEmitter()->GetIsRegistered());
    // Both emitters are listed, so the zero exposure comes from what they contribute and not from
    // being out of range.
    EXPECT_EQ(Sensor->GetEmitters().Num(), 2);
    EXPECT_EQ(Exposure(), 0.f);
}

TEST_F(LightSensorTest, BlockersAndTheLightOwnersOwnCollisionHideTheLight)
{
    Sensor->MaxExposure = 1000.f;
    LightAt<APointLightEmitter>(500.f);
    Step(2);
    EXPECT_GT(Exposure(), 0.f);
    // The box extent is a half size: the wall is 20 thick and 400 wide and high, halfway along the
    // 500 units, so it crosses the line between the light and the player.
    AGameTestBlock* Wall = Spawn<AGameTestBlock>(Eye + FVector(250.f, 0.f, 0.f), [](AGameTestBlock* B)
                                                 { B->Box->InitBoxExtent(FVector(10.f, 200.f, 200.f)); });
    Step(1);
    EXPECT_EQ(Exposure(), 0.f);
    Wall->Destroy();
    // One step after the wall is gone the light counts again: being blocked leaves nothing behind
    // in the sensor.
    Step(1);
    EXPECT_GT(Exposure(), 0.f);
}

TEST_F(LightSensorTest, AddEmitterRefusesCopiesAndTakesANullThatTheNextUpdateDrops)
{
    APointLightEmitter* Emitter = LightAt<APointLightEmitter>(500.f);
    Step(1);
    // The step above has already listed the emitter, so adding it by hand is a copy and is
    // refused. The null is accepted and counted until the next update removes it.
    EXPECT_FALSE(Sensor->AddEmitter(Emitter->GetEmitter()));
    EXPECT_TRUE(Sensor->AddEmitter(nullptr));
    EXPECT_EQ(Sensor->GetEmitters().Num(), 2);
    Step(1);
    EXPECT_EQ(Sensor->GetEmitters().Num(), 1);
    EXPECT_EQ(Sensor->GetEmitters()[0], Emitter->GetEmitter());
}

TEST_F(LightSensorTest, ADestroyedEmitterIsDropped)
{
    APointLightEmitter* Emitter = LightAt<APointLightEmitter>(500.f);
    Step(2);
    Emitter->Destroy();
    // The exposure is back at 0 in the same step that empties the list, so no earlier value
    // lingers.
    Step(1);
    EXPECT_TRUE(Sensor->GetEmitters().IsEmpty());
    EXPECT_EQ(Exposure(), 0.f);
}

TEST_F(LightSensorTest, UnregisterOnlyClearsTheFlag)
{
    APointLightEmitter* Emitter = LightAt<APointLightEmitter>(500.f);
    Step(2);
    // The emitter's flag and the sensor's list are separate states. Clearing the flag leaves the
    // entry in the list, so the light still counts towards the exposure, and from here on the flag
    // does not tell whether the emitter is listed.
    Emitter->GetEmitter()->UnregisterFromSensor();
    Step(2);
    EXPECT_FALSE(Emitter->GetEmitter()->GetIsRegistered()) << "the sensor answers it is listed already";
    EXPECT_EQ(Sensor->GetEmitters().Num(), 1);
    EXPECT_EQ(Exposure(), 1.f);
}

TEST_F(LightSensorTest, AZeroRadiusOrAZeroMaxExposureNeverGivesANumberThatIsNot)
{
    // Put into the falloff formula, these values give 5000 / 0 x 0, which is not a number; the
    // expected result is 0.
    APointLightEmitter* Emitter = LightAt<APointLightEmitter>(0.f, 5000.f, 0.f);
    Step(2);
    EXPECT_TRUE(Emitter->GetEmitter()->GetIsRegistered()) << "at distance 0 it is within radius 0";
    EXPECT_EQ(Exposure(), 0.f);
    Emitter->GetLight()->AttenuationRadius = 1000.f;
    Emitter->SetActorLocation(Eye + FVector(500.f, 0.f, 0.f));
    // BeginPlay is long past, so nothing raises this 0 to 0.01 and the sensor has to cope with a
    // zero divisor: a light worth 250 against a maximum of 0 reads as 1.
    Sensor->MaxExposure = 0.f;
    Step(1);
    EXPECT_FALSE(std::isnan(Exposure()));
    EXPECT_EQ(Exposure(), 1.f);
}

TEST_F(LightSensorTest, EnableNeverLosesTheLightsIntensity)
{
    // At 5000 units with a radius of 1000 the emitter is out of range, so the sensor plays no part
    // in this test.
    APointLightEmitter* Emitter = LightAt<APointLightEmitter>(5000.f, 800.f);
    ULightEmitterComponent* Component = Emitter->GetEmitter();
    // Switching off writes 0 to the light and keeps the old value for later. In {false, false,
    // true} the second false must not save the 0 written by the first, or the true would bring
    // back 0. In {false, true, true} the second true must leave the restored 800 alone.
    const struct
    {
        std::vector<bool> Calls;
        float Expected;
    } Cases[] = {{{true}, 800.f},
                 {{false}, 0.f},
                 {{false, true}, 800.f},
                 {{false, false, true}, 800.f},
                 {{false, true, true}, 800.f}};
    for (const auto& Case : Cases)
    {
        Emitter->GetLight()->Intensity = 800.f;
        Component->Enable(true); // forget what any earlier case saved
        for (const bool State : Case.Calls)
            Component->Enable(State);
        EXPECT_FLOAT_EQ(Emitter->GetLight()->Intensity, Case.Expected) << Case.Calls.size();
        EXPECT_FLOAT_EQ(Component->GetIntensity(), Case.Expected);
    }
    EXPECT_EQ(Emitter->GetLight()->GetRenderStateRefreshCount(), 0) << "Enable writes the field";
}

TEST_F(LightSensorTest, SetLightIntensityGoesThroughTheSetterAndTheCacheFollowsOnlyWhileEnabled)
{
    APointLightEmitter* Emitter = LightAt<APointLightEmitter>(5000.f, 800.f);
    Emitter->SetLightIntensity(600.f);
    EXPECT_EQ(Emitter->GetLight()->GetRenderStateRefreshCount(), 1);
    Step(1);
    EXPECT_FLOAT_EQ(Emitter->GetEmitter()->GetIntensity(), 800.f) << "not enabled: the cache stays";
    // Once enabled, the emitter copies the light's intensity as it is stepped, so the 700 set next
    // arrives one step later.
    Emitter->GetEmitter()->Enable(true);
    Emitter->SetLightIntensity(700.f);
    Step(1);
    EXPECT_FLOAT_EQ(Emitter->GetEmitter()->GetIntensity(), 700.f);
}

TEST_F(LightSensorTest, AnEmitterWithoutLightOrPlayerNeverRegisters)
{
    // The block carries no light, so the component has nothing to take a range or an intensity
    // from, and Enable and the range query have to cope with that.
    AActor* Bare = Spawn<AGameTestBlock>(Eye + FVector(100.f, 0.f, 500.f));
    ULightEmitterComponent* Emitter = NewObject<ULightEmitterComponent>(Bare, FName("Emitter"));
    Emitter->RegisterComponent();
    Emitter->Enable(false);
    Step(2);
    EXPECT_FALSE(Emitter->IsPlayerInRange());
    EXPECT_FALSE(Emitter->GetIsRegistered());
    EXPECT_TRUE(Sensor->GetEmitters().IsEmpty());
}
} // namespace
