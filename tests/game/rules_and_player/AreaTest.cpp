/*
 * Tests how a UArea unlocks, gathers spawn points and binds doors in a started world. The fixture
 * spawns points and doors and writes their area through reflection, and each test hands them to
 * the area as a level list. A listener object bound to OnUnlocked records the name carried by each
 * broadcast, so a test can check both how often and with what value the area unlocked.
 */
#include "Area.h"
#include "AISpawnPoint.h"
#include "Door.h"
#include "GameTestFixture.h"

#include <gmock/gmock.h>

namespace
{
class AreaTest : public FGameTest
{
protected:
    void SetUp() override
    {
        FGameTest::SetUp();
        StartWorld(PlayerGameMode());
    }
    AAISpawnPoint* SpawnPointIn(EAreaName Name)
    {
        AAISpawnPoint* Point = Spawn<AAISpawnPoint>();
        SetReflected(Point, "Area", TEnumAsByte<EAreaName>(Name));
        return Point;
    }
    ADoor* Door(EAreaName A, EAreaName B)
    {
        ADoor* New = Spawn<ADoor>();
        // Both sides are set by their reflected names, so a door can name two areas or the same
        // one twice.
        SetReflected(New, "Area1", TEnumAsByte<EAreaName>(A));
        SetReflected(New, "Area2", TEnumAsByte<EAreaName>(B));
        return New;
    }
};

// Counts the unlocks it hears.
class UAreaTestListener : public UObject
{
    DECLARE_CLASS(UAreaTestListener, UObject)
public:
    UAreaTestListener() = default;
    std::vector<int32> Heard;
    void OnUnlocked(TEnumAsByte<EAreaName> AreaName) { Heard.push_back(AreaName.GetIntValue()); }
};
} // namespace

IMPLEMENT_CLASS(UAreaTestListener, "/Script/QuobelTests")
void UAreaTestListener::RegisterClass(TClassBuilder<UAreaTestListener>& C)
{
    // The handler is registered for reflection because a dynamic delegate finds its target
    // function by name.
    C.Function(MEMBER(OnUnlocked), FUNC_None, {"AreaName"});
}

namespace
{
TEST_F(AreaTest, UnlockBroadcastsOnceWithTheName)
{
    UArea* Area = NewObject<UArea>();
    Area->SetName(Area_2);
    UAreaTestListener* Listener = NewObject<UAreaTestListener>();
    Area->OnUnlocked.AddDynamic(Listener, &UAreaTestListener::OnUnlocked);
    Area->Unlock();
    // The second call must stay silent: Heard holds a single 1, the integer value of Area_2.
    Area->Unlock();
    EXPECT_TRUE(Area->GetIsUnlocked());
    EXPECT_THAT(Listener->Heard, testing::ElementsAre(1));
}

TEST_F(AreaTest, SpawnPointsOfTheAreaAreAppendedInOrder)
{
    AAISpawnPoint* A = SpawnPointIn(Area_1);
    AAISpawnPoint* B = SpawnPointIn(Area_2);
    AAISpawnPoint* C = SpawnPointIn(Area_1);
    UArea* Area = NewObject<UArea>();
    // The area is still unnamed here and matches Area_1, so B is filtered out and the null entry
    // is skipped, leaving A and C in list order.
    Area->SetSpawnsFromLevel({A, B, nullptr, C});
    EXPECT_THAT(Area->GetAISpawns().GetVector(), testing::ElementsAre(A, C));
    Area->SetName(Area_2);
    EXPECT_THAT(Area->GetAISpawns().GetVector(), testing::ElementsAre(A, C)) << "not filtered again";
    // A second call appends to the list instead of replacing it, and the new name now lets B
    // through.
    Area->SetSpawnsFromLevel({B});
    EXPECT_THAT(Area->GetAISpawns().GetVector(), testing::ElementsAre(A, C, B));
    TArray<AAISpawnPoint*> Copy = Area->GetAISpawns();
    Copy.Empty();
    EXPECT_EQ(Area->GetAISpawns().Num(), 3);
}

TEST_F(AreaTest, ADoorNamingTheAreaTwiceIsBoundOnceAndUnlocksItOnce)
{
    ADoor* Twice = Door(Area_2, Area_2);
    ADoor* Elsewhere = Door(Area_1, Area_1);
    UArea* Area = NewObject<UArea>();
    Area->SetName(Area_2);
    UAreaTestListener* Listener = NewObject<UAreaTestListener>();
    Area->OnUnlocked.AddDynamic(Listener, &UAreaTestListener::OnUnlocked);
    Area->SetDoorsFromLevel({Twice, Elsewhere});
    EXPECT_THAT(Area->GetDoors().GetVector(), testing::ElementsAre(Twice));
    // Both sides match Area_2, yet a second binding would run the unlock handler twice for one
    // opening.
    EXPECT_EQ(Twice->OnOpened.NumBindings(), 1);
    Twice->OnOpened.Broadcast();
    EXPECT_THAT(Listener->Heard, testing::ElementsAre(1));
    EXPECT_TRUE(Area->GetTraps().IsEmpty());
}
} // namespace
