/*
 * Tests the navigation area, a box whose floor bots walk on, and the crowd manager that comes with
 * it. The first tests query the fixture's area for random and projected points, including how many
 * random numbers a query uses. Another loads a level from text and lets an actor record what it
 * could see of navigation while it was being built. The last one replaces the crowd class through
 * the project settings, which takes a newly started engine and a new world, and fills the crowd
 * beyond its limit.
 */
#include "AITestTypes.h"
#include "CrowdFollowingComponent.h"
#include "CrowdManager.h"
#include "LevelLoader.h"
#include "NavigationSystem.h"
#include "UnrealMathUtility.h"

#include <gtest/gtest.h>

namespace
{
// Records, while it is built, whether its world's navigation was there and what it answered.
class AAiTestNavProbe : public AActor
{
    DECLARE_CLASS(AAiTestNavProbe, AActor)
public:
    AAiTestNavProbe()
    {
        // Asked through the actor itself, so the actor must already be able to reach its world
        // inside its constructor.
        bConstructorSawNavigation = FNavigationSystem::GetCurrent<UNavigationSystemV1>(this) != nullptr;
    }
    bool bConstructorSawNavigation = false;
    bool bConstructionProjected = false;
    void OnConstruction(const FTransform& Transform) override
    {
        AActor::OnConstruction(Transform);
        FNavLocation Projected;
        const UNavigationSystemV1* Navigation = UNavigationSystemV1::GetCurrent(GetWorld());
        // Navigation may be missing altogether, in which case the flag stays false instead of the
        // call going through null.
        bConstructionProjected =
            Navigation && Navigation->ProjectPointToNavigation(GetActorLocation(), Projected);
    }
};

// A crowd with room for two, as a game's settings would name it.
class UAiTestSmallCrowd : public UCrowdManager
{
    DECLARE_CLASS(UAiTestSmallCrowd, UCrowdManager)
public:
    UAiTestSmallCrowd() { MaxAgents = 2; }
};
} // namespace

// Registered by path, because the level text below finds the class by its name.
IMPLEMENT_CLASS(AAiTestNavProbe, "/Script/QuobelTests")
void AAiTestNavProbe::RegisterClass(TClassBuilder<AAiTestNavProbe>&) {}
IMPLEMENT_CLASS(UAiTestSmallCrowd, "/Script/QuobelTests")
void UAiTestSmallCrowd::RegisterClass(TClassBuilder<UAiTestSmallCrowd>&) {}

class NavigationTest : public FAITest
{
protected:
    void SetUp() override
    {
        FAITest::SetUp();
        MakeWorld();
        // Belongs to the current World: after another MakeWorld it has to be fetched again.
        Navigation = UNavigationSystemV1::GetCurrent(World);
        ASSERT_NE(Navigation, nullptr);
    }
    std::vector<FVector> Draw(const FVector& Origin, float Radius, int32 Count)
    {
        std::vector<FVector> Points;
        for (int32 Index = 0; Index < Count; ++Index)
        {
            FNavLocation Point;
            // Each draw has to succeed, as a failed one would leave a default point in the list.
            EXPECT_TRUE(Navigation->GetRandomReachablePointInRadius(Origin, Radius, Point));
            Points.push_back(Point.Location);
        }
        return Points;
    }
    UNavigationSystemV1* Navigation = nullptr;
};

TEST_F(NavigationTest, RandomPointsLieOnTheAreaWithinTheRadiusAndASeedRepeatsThem)
{
    // Near a corner, so that many draws fall outside the area and come back onto it.
    const FVector Origin(1800.f, -1900.f, 100.f);
    const std::vector<FVector> Points = Draw(Origin, 500.f, 200);
    for (const FVector& Point : Points)
    {
        // Points moved back onto the area must still respect the radius; the 0.01 covers rounding.
        EXPECT_LE(FVector::Dist2D(Point, Origin), 500.f + 0.01f);
        EXPECT_TRUE(Navigation->IsInsideArea(Point));
        EXPECT_EQ(Point.Z, 0.f) << "on the area's floor";
    }

    // Two values of the stream per query, so the same seed gives the same points.
    FMath::SRand(42);
    const std::vector<FVector> First = Draw(Origin, 500.f, 5);
    // The eleventh value after the seed: five queries at two values each have used ten. The loop
    // below skips ten by hand and must arrive at the same one.
    const int32 Next = FMath::Rand();
    FMath::SRand(42);
    const std::vector<FVector> Again = Draw(Origin, 500.f, 5);
    EXPECT_EQ(First, Again);
    FMath::SRand(42);
    for (int32 Index = 0; Index < 10; ++Index)
        FMath::Rand();
    EXPECT_EQ(FMath::Rand(), Next);

    // A failed query draws nothing.
    FMath::SRand(7);
    // The first value after this seed. It must still be next after the three failed queries, which
    // also leave the result as it was.
    const int32 Expected = FMath::Rand();
    FMath::SRand(7);
    FNavLocation Untouched(FVector(1.f, 2.f, 3.f));
    EXPECT_FALSE(Navigation->GetRandomReachablePointInRadius(FVector(2100.f, 0.f, 100.f), 500.f, Untouched));
    EXPECT_FALSE(Navigation->GetRandomReachablePointInRadius(FVector(0.f, 0.f, 300.f), 500.f, Untouched))
        << "above the area";
    EXPECT_FALSE(Navigation->GetRandomReachablePointInRadius(FVector::ZeroVector, -1.f, Untouched));
    EXPECT_EQ(Untouched.Location, FVector(1.f, 2.f, 3.f));
    EXPECT_EQ(FMath::Rand(), Expected);

    FNavLocation AtOrigin;
    // A radius of 0 leaves one candidate, the origin itself, brought down to the floor.
    EXPECT_TRUE(Navigation->GetRandomReachablePointInRadius(FVector(5.f, 6.f, 7.f), 0.f, AtOrigin));
    EXPECT_EQ(AtOrigin.Location, FVector(5.f, 6.f, 0.f));
}

TEST_F(NavigationTest, ProjectionFindsTheNearestFloorPointWithinTheExtent)
{
    // The extent is how far the floor may be along each axis. A point 300 up is found with a
    // height of exactly 300, so the limit is included. At X = 2050 the area's edge at 2000 is 50
    // away and is found; at 2150 it is 150 away and is not. The last row shows that the signs of
    // the extent do not matter.
    const struct
    {
        FVector Point;
        FVector Extent;
        bool bFound;
        FVector Expected;
    } Cases[] = {
        {FVector(100.f, 200.f, 90.f), INVALID_NAVEXTENT, true, FVector(100.f, 200.f, 0.f)},
        {FVector(100.f, 200.f, 300.f), INVALID_NAVEXTENT, false, FVector()},
        {FVector(100.f, 200.f, 300.f), FVector(100.f, 100.f, 300.f), true, FVector(100.f, 200.f, 0.f)},
        {FVector(2050.f, 0.f, 20.f), FVector(100.f, 100.f, 100.f), true, FVector(2000.f, 0.f, 0.f)},
        {FVector(2150.f, 0.f, 20.f), FVector(100.f, 100.f, 100.f), false, FVector()},
        {FVector(0.f, -2090.f, -80.f), FVector(-100.f, -100.f, -100.f), true, FVector(0.f, -2000.f, 0.f)},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Point.ToString().ToUtf8());
        // A value that no row expects, to show that a failed projection leaves the result alone.
        FNavLocation Result(FVector(-1.f));
        EXPECT_EQ(Navigation->ProjectPointToNavigation(Case.Point, Result, Case.Extent), Case.bFound);
        EXPECT_EQ(Result.Location, Case.bFound ? Case.Expected : FVector(-1.f));
    }

    // A world without an area still has a navigation system; it just finds nothing.
    MakeWorld(false);
    FNavLocation Result;
    EXPECT_FALSE(
        UNavigationSystemV1::GetCurrent(World)->ProjectPointToNavigation(FVector::ZeroVector, Result));
}

TEST_F(NavigationTest, TheLevelsAreaIsInPlaceBeforeItsActorsAreBuilt)
{
    // A world of its own, so that the area can come from nowhere but the level text.
    UWorld* Level = UWorld::CreateWorld(FName("Level"));
    FLevelLoader Loader;
    ASSERT_TRUE(Loader.LoadFromString(Level, FString(R"({
        "navigation": {"min": [-500, -500, 0], "max": [500, 500, 100]},
        "actors": [ {"class": "/Script/QuobelTests.AiTestNavProbe", "name": "Probe"} ] })")))
        << Loader.GetError().ToUtf8();
    const AAiTestNavProbe* Probe = Cast<AAiTestNavProbe>(Loader.FindActor(FName("Probe")));
    ASSERT_NE(Probe, nullptr);
    // The two flags check different things: that the system was there in the constructor, and that
    // the area was already set by the time of construction.
    EXPECT_TRUE(Probe->bConstructorSawNavigation);
    EXPECT_TRUE(Probe->bConstructionProjected);
    const UNavigationSystemV1* LevelNavigation = FNavigationSystem::GetCurrent<UNavigationSystemV1>(Level);
    ASSERT_NE(LevelNavigation, nullptr);
    EXPECT_EQ(LevelNavigation->GetAreaMin(), FVector(-500.f, -500.f, 0.f));
    EXPECT_EQ(LevelNavigation->GetAreaMax(), FVector(500.f, 500.f, 100.f));
}

TEST_F(NavigationTest, TheSettingsNameTheCrowdAndCrowdAgentsBeyondItsLimitStillMove)
{
    const UCrowdManager* Default = UCrowdManager::GetCurrent(World);
    ASSERT_NE(Default, nullptr);
    EXPECT_EQ(Default->GetClass(), UCrowdManager::StaticClass());
    EXPECT_EQ(Default->MaxAgents, 50);
    const UClass* CrowdClass = UCrowdManager::StaticClass();
    EXPECT_TRUE(CrowdClass->HasAllClassFlags(CLASS_Config | CLASS_DefaultConfig | CLASS_Transient));
    EXPECT_EQ(CrowdClass->GetConfigName(), FName("Engine"));
    EXPECT_EQ(CrowdClass->GetSuperClass()->GetName(), FString("CrowdManagerBase"));

    // The class is set while the engine starts, before the world that will create its crowd from
    // it.
    StartEngine({[](FEngine&) {
        UNavigationSystemV1::GetProjectSettings()->CrowdManagerClass = UAiTestSmallCrowd::StaticClass();
    }});
    MakeWorld();
    UCrowdManager* Crowd = UCrowdManager::GetCurrent(World);
    ASSERT_NE(Crowd, nullptr);
    EXPECT_EQ(Crowd->GetClass(), UAiTestSmallCrowd::StaticClass());
    World->BeginPlay();
    std::vector<AAiTestBot*> Bots;
    // Three bots for two places: the first two become agents, and the third falls back to plain
    // path following.
    for (int32 Index = 0; Index < 3; ++Index)
        Bots.push_back(SpawnBot(FVector(0.f, 200.f * static_cast<float>(Index), RestingZ),
                                AAiTestCrowdController::StaticClass()));
    EXPECT_EQ(Crowd->GetNumAgents(), 2);
    auto CrowdOf = [](AAiTestBot* Bot) {
        return Cast<UCrowdFollowingComponent>(
            Bot->GetController<AAIController>()->GetPathFollowingComponent());
    };
    EXPECT_TRUE(CrowdOf(Bots[0])->IsCrowdSimulationEnabled());
    EXPECT_FALSE(CrowdOf(Bots[2])->IsCrowdSimulationEnabled());
    AAIController* Third = Bots[2]->GetController<AAIController>();
    ASSERT_EQ(Third->MoveToLocation(FVector(600.f, 400.f, 0.f)),
              EPathFollowingRequestResult::RequestSuccessful);
    // The third bot walks 600 along X without the crowd; a result of -1 would mean it never came
    // to rest.
    EXPECT_GT(StepUntil([Third]() { return Third->GetMoveStatus() == EPathFollowingStatus::Idle; }, 300), 0);

    // A destroyed agent leaves room.
    Bots[0]->Destroy();
    Step();
    // One agent remains, so the third bot has not moved into the free place on its own.
    EXPECT_EQ(Crowd->GetNumAgents(), 1);
}
