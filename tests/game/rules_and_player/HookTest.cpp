/*
 * Tests the grappling hook: finding a point, pulling towards it, arriving, letting go, and its
 * optional cable. The fixture registers small blueprints for a hook point, a point without a rope
 * anchor and a character with a cable, then settles a test character that records its launches.
 * Use traces from the camera and starts or ends a hold; the pull itself happens in later frames as
 * one launch per step. Tests therefore step the world between calls and read the recorded launches
 * in order.
 */
#include "CableComponent.h"
#include "CameraComponent.h"
#include "GameTestFixture.h"
#include "HookComponent.h"
#include "HookPointComponent.h"

#include <vector>

namespace
{
// A character with a camera and a hook that records the launches it is given.
class AHookTestCharacter : public ACharacter
{
    DECLARE_CLASS(AHookTestCharacter, ACharacter)
public:
    AHookTestCharacter();
    UCameraComponent* Camera = nullptr;
    UHookComponent* Hook = nullptr;
    std::vector<FVector> Launches;
    void LaunchCharacter(FVector LaunchVelocity, bool bXYOverride, bool bZOverride) override
    {
        // Without both overrides the launch would add to the current velocity, and the pull would
        // no longer have a fixed speed.
        EXPECT_TRUE(bXYOverride && bZOverride) << "a launch replaces the velocity";
        Launches.push_back(LaunchVelocity);
        ACharacter::LaunchCharacter(LaunchVelocity, bXYOverride, bZOverride);
    }
};
} // namespace

IMPLEMENT_CLASS(AHookTestCharacter, "/Script/QuobelTests")
void AHookTestCharacter::RegisterClass(TClassBuilder<AHookTestCharacter>&) {}
AHookTestCharacter::AHookTestCharacter()
{
    Camera = CreateDefaultSubobject<UCameraComponent>(FName("Camera"));
    Camera->SetupAttachment(GetCapsuleComponent());
    // The roped blueprint sets EnableCable through this sub-object name, so the two strings must
    // stay the same.
    Hook = CreateDefaultSubobject<UHookComponent>(FName("HookComponent"));
}

namespace
{
constexpr const char* HookPointPath = "/Game/Tests/BP_HookPoint";
constexpr const char* BarePointPath = "/Game/Tests/BP_BarePoint";
constexpr const char* RopedPath = "/Game/Tests/BP_RopedCharacter";

class HookTest : public FGameTest
{
protected:
    void SetUp() override
    {
        // The engine is started here with a callback instead of through FGameTest::SetUp, so that
        // the blueprints are registered before the world starts.
        StartGameEngine(
            [](FEngine& E)
            {
                // PointRope sits 10 above the box, which lets a test tell the rope anchor apart
                // from the actor's own location.
                E.CreateBlueprint<AGameTestBlock>(FString(HookPointPath))
                    .SubobjectDefault("Box", "BoxExtent", FVector(20.f, 20.f, 20.f))
                    .AddComponent<USceneComponent>("PointRope", "Box")
                    .SubobjectDefault("PointRope", "RelativeLocation", FVector(0.f, 0.f, 10.f))
                    .AddComponent<UHookPointComponent>("HookPoint");
                // Has the same box but no PointRope, so even with the tag it must be refused.
                E.CreateBlueprint<AGameTestBlock>(FString(BarePointPath))
                    .SubobjectDefault("Box", "BoxExtent", FVector(20.f, 20.f, 20.f));
                E.CreateBlueprint<AHookTestCharacter>(FString(RopedPath))
                    .AddComponent<UCableComponent>("Rope")
                    .SubobjectDefault("HookComponent", "EnableCable", true);
            });
        StartWorld(nullptr);
        Hero = Spawn<AHookTestCharacter>(FVector(0.f, 0.f, 100.f));
        Step(60);
        // Drops anything recorded while the character settled, so that tests count from zero.
        Hero->Launches.clear();
    }
    // Distance runs to the centre of the point; its near face is 20 closer at scale 1. Scale
    // stretches X alone, which makes X the largest of the three factors when it is above 1.
    AActor* PointAt(float Distance, const char* Path = HookPointPath, bool bTagged = true, float Scale = 1.f)
    {
        const FVector Location = Hero->GetActorLocation() + FVector(Distance, 0.f, 0.f);
        AActor* Point = Spawn(Engine->FindBlueprintClass(Path), Location,
                              [bTagged](AActor* A)
                              {
                                  if (bTagged)
                                      A->Tags.Add(FName("HookPoint"));
                              });
        Point->SetActorScale3D(FVector(Scale, 1.f, 1.f));
        return Point;
    }

    AHookTestCharacter* Hero = nullptr;
};

TEST_F(HookTest, DefaultsAreThoseOfTheHook)
{
    const UHookComponent* Hook = GetDefault<UHookComponent>();
    EXPECT_FLOAT_EQ(Hook->Range, 2000.f);
    EXPECT_FLOAT_EQ(Hook->Speed, 2000.f);
    EXPECT_TRUE(Hook->DrawDebug);
    EXPECT_FALSE(Hook->EnableCable);
    EXPECT_EQ(Hook->ColorCable, FColor(255, 0, 0, 255));
}

TEST_F(HookTest, TheHookPullsEveryFrameThenThrowsForwardOnArrivalAndLetsGo)
{
    AActor* Point = PointAt(1000.f);
    ASSERT_TRUE(Hero->Hook->Use());
    EXPECT_TRUE(Hero->Hook->IsHolding());
    // The hook aims at PointRope, 10 above the actor, and not at the spot the trace hit.
    const FVector Target = Point->GetActorLocation() + FVector(0.f, 0.f, 10.f);
    EXPECT_TRUE(Hero->Hook->GetHookTarget().Equals(Target, 1e-3f));
    EXPECT_TRUE(Hero->Launches.empty()) << "the pull starts on the next frame";
    Step(1);
    ASSERT_EQ(Hero->Launches.size(), 1u);
    EXPECT_NEAR(Hero->Launches[0].Size(), 2000.f, 1e-2f);
    // The target is 1000 ahead and nearly level, so almost all of the 2000 must lie along X.
    EXPECT_GT(Hero->Launches[0].X, 1990.f);
    // The cap ends the loop if the hook never arrives. At 2000 per second a frame covers about 33
    // units, so the 610 or so to the arrival distance take about 19 frames.
    for (int32 Frame = 0; Frame < 120 && Hero->Hook->IsHolding(); ++Frame)
        Step(1);
    EXPECT_FALSE(Hero->Hook->IsHolding());
    // At least two pulls and the final throw. In the arrival frame the pull is launched first and
    // the throw after it, so the throw is the last entry.
    ASSERT_GE(Hero->Launches.size(), 3u);
    EXPECT_TRUE(Hero->Launches.back().Equals(FVector(700.f, 0.f, 0.f), 1e-2f)) << "along the camera";
    EXPECT_NEAR(Hero->Launches[Hero->Launches.size() - 2].Size(), 2000.f, 1e-2f) << "the pull comes first";
    // Arrival is at 390 for scale 1; one frame of travel, 33.3, is allowed on top, 423.3 in all.
    EXPECT_LT(FVector::Dist(Hero->GetActorLocation(), Target), 390.f + 2000.f / 60.f);
}

TEST_F(HookTest, TheArrivalDistanceGrowsWithTheHookPointsLargestScale)
{
    for (const float Scale : {1.f, 2.f})
    {
        SCOPED_TRACE(Scale);
        AActor* Point = PointAt(600.f, HookPointPath, true, Scale);
        ASSERT_TRUE(Hero->Hook->Use());
        Step(1);
        // The arrival distance is 390 times the largest scale. At scale 1 the hook still holds at
        // 600, while at scale 2 the limit is 780 and the first step already counts as arrival.
        EXPECT_EQ(Hero->Hook->IsHolding(), Scale == 1.f) << "600 is below 780 but not below 390";
        // Lets go before the point is destroyed, because another Use during a hold would release
        // instead of tracing for the next case.
        if (Hero->Hook->IsHolding())
            Hero->Hook->Use();
        Point->Destroy();
        Hero->Launches.clear();
    }
}

TEST_F(HookTest, UseWhileHoldingLetsGoWithoutALaunch)
{
    PointAt(1000.f);
    ASSERT_TRUE(Hero->Hook->Use());
    // Use returns true just when a hold begins, so a release reports false although it did its
    // work.
    EXPECT_FALSE(Hero->Hook->Use());
    EXPECT_FALSE(Hero->Hook->IsHolding());
    EXPECT_TRUE(Hero->Hook->GetHookTarget().IsZero());
    Step(1);
    EXPECT_TRUE(Hero->Launches.empty());
    EXPECT_TRUE(Hero->Hook->Use()) << "the next Use traces again";
}

TEST_F(HookTest, OnlyATaggedPointWithARopeInRangeAndInSightIsHooked)
{
    const struct
    {
        const char* Name;
        float Distance;
        const char* Path;
        bool bTagged;
    } Cases[] = {{"untagged", 1000.f, HookPointPath, false},
                 {"no PointRope", 1000.f, BarePointPath, true},
                 {"beyond range", 2200.f, HookPointPath, true}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        AActor* Point = PointAt(Case.Distance, Case.Path, Case.bTagged);
        EXPECT_FALSE(Hero->Hook->Use());
        EXPECT_FALSE(Hero->Hook->IsHolding());
        Point->Destroy();
    }
    PointAt(1000.f);
    // The point behind is valid, so the refusal comes from the block halfway along the trace.
    AGameTestBlock* Blocker = Spawn<AGameTestBlock>(Hero->GetActorLocation() + FVector(500.f, 0.f, 0.f));
    Blocker->Box->SetBoxExtent(FVector(10.f, 100.f, 100.f));
    EXPECT_FALSE(Hero->Hook->Use()) << "hidden behind a blocker";
}

TEST_F(HookTest, ADestroyedHookPointFreesTheHookWithoutALaunch)
{
    AActor* Point = PointAt(1000.f);
    ASSERT_TRUE(Hero->Hook->Use());
    Point->Destroy();
    // The loss of the point is noticed during the next frame, which must end the hold without a
    // pull or a throw.
    Step(1);
    EXPECT_FALSE(Hero->Hook->IsHolding());
    EXPECT_TRUE(Hero->Launches.empty());
}

TEST_F(HookTest, WithoutCharacterOrCameraTheHookFindsNothing)
{
    AActor* Point = PointAt(300.f);
    // The owner is a hook point, neither a character nor a camera holder, so there is nothing to
    // trace from.
    UHookComponent* Orphan = NewObject<UHookComponent>(Point, FName("Hook"));
    Orphan->RegisterComponent();
    Step(1);
    EXPECT_FALSE(Orphan->Use()) << "the trace points stay zero";
    EXPECT_FALSE(NewObject<UHookComponent>()->Use());
}

TEST_F(HookTest, HookPointsAnswerOnlyThePlayer)
{
    AActor* Point = PointAt(1000.f);
    UHookPointComponent* Component = Point->FindComponentByClass<UHookPointComponent>();
    ASSERT_NE(Component, nullptr);
    EXPECT_EQ(Component->PointToAttachRope, Point->GetDefaultSubobjectByName(FName("PointRope")));
    EXPECT_FALSE(IInteractable::Execute_CanInteract(Component, nullptr));
    // Hero is a character but not an AFirstPersonCharacter, which is the type the check asks for.
    EXPECT_FALSE(IInteractable::Execute_CanInteract(Component, Hero));
    AFirstPersonCharacter* Player = Spawn<AFirstPersonCharacter>(FVector(0.f, 500.f, 100.f));
    EXPECT_TRUE(IInteractable::Execute_CanInteract(Component, Player));
    IInteractable::Execute_Interact(Component, Player);
}

TEST_F(HookTest, ACableIsHiddenAtBeginPlayAndFollowsThePlayerWhileHolding)
{
    // Spawned 1000 to the side, away from Hero, so the two do not get in each other's way.
    AHookTestCharacter* Roped = Cast<AHookTestCharacter>(
        Spawn(Engine->FindBlueprintClass(RopedPath), Hero->GetActorLocation() + FVector(0.f, 1000.f, 0.f)));
    ASSERT_NE(Roped, nullptr);
    UCableComponent* Rope = Roped->Hook->GetCable();
    ASSERT_NE(Rope, nullptr);
    EXPECT_FALSE(Rope->bEnableCollision);
    EXPECT_FALSE(Rope->IsVisible());
    EXPECT_EQ(Hero->Hook->GetCable(), nullptr) << "no cable without EnableCable";
    Step(30);
    Spawn(Engine->FindBlueprintClass(HookPointPath), Roped->GetActorLocation() + FVector(1500.f, 0.f, 0.f),
          [](AActor* A) { A->Tags.Add(FName("HookPoint")); });
    ASSERT_TRUE(Roped->Hook->Use());
    Step(1);
    // The cable may trail the character by one frame of pull, 33.3 units, plus 1 of slack.
    EXPECT_LT(FVector::Dist(Rope->GetComponentLocation(), Roped->GetActorLocation()), 2000.f / 60.f + 1.f);
    EXPECT_FALSE(Rope->IsVisible()) << "never shown natively";
}
} // namespace
