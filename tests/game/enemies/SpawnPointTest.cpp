/*
 * Checks how a spawn point draws a patrol path and a location. Paths are spawned with their
 * availability already decided and put into the point's "Paths" array through reflection. Scripted
 * random values then make each draw predictable.
 */
#include "AISpawnPoint.h"
#include "CoreContext.h"
#include "GameTestFixture.h"
#include "SplinePath.h"

namespace
{
class SpawnPointTest : public FGameTest
{
protected:
    void SetUp() override
    {
        StartGameEngine(
            [](FEngine& E)
            {
                // The added component gives the blueprint a root and therefore a location; the
                // native class spawned directly has none, which the last test relies on.
                E.CreateBlueprint<AAISpawnPoint>(FString("/Game/Tests/BP_Point"))
                    .AddComponent<USceneComponent>("Marker");
            });
        StartWorld(PlayerGameMode());
    }
    ASplinePath* Path(bool bAvailable)
    {
        return Spawn<ASplinePath>(FVector::ZeroVector,
                                  [=](ASplinePath* New) { New->bIsAvailable = bAvailable; });
    }
};

TEST_F(SpawnPointTest, ARandomPathIsDrawnAmongTheAvailableOnes)
{
    AAISpawnPoint* Point = Spawn<AAISpawnPoint>();
    EXPECT_EQ(Point->GetRandomValidPath(), nullptr) << "no path";
    ASplinePath* Closed = Path(false);
    ASplinePath* Open = Path(true);
    ASplinePath* Other = Path(true);
    // The closed path and the null entry are both skipped, so the open path wins whatever the
    // random value is.
    SetReflected(Point, "Paths", TArray<ASplinePath*>{Closed, Open, nullptr});
    for (int32 Draw = 0; Draw < 5; ++Draw)
        EXPECT_EQ(Point->GetRandomValidPath(), Open);

    SetReflected(Point, "Paths", TArray<ASplinePath*>{Open, Closed, Other});
    FCRandStream& Random = FCoreContext::Get().GetRandom();
    // Two usable paths split the values 0 to 32767 into halves of 16384: 16383 is the last draw
    // for Open and 16384 the first for Other. Closed sits between them and takes no share.
    const struct
    {
        int32 R;
        ASplinePath* Expected;
    } Draws[] = {{0, Open}, {16383, Open}, {16384, Other}, {32767, Other}};
    for (const auto& Draw : Draws)
    {
        Random.Script(Draw.R);
        EXPECT_EQ(Point->GetRandomValidPath(), Draw.Expected) << Draw.R;
    }
    TArray<ASplinePath*> Copy = Point->GetAllPaths();
    Copy.Empty();
    // The full list still counts the closed path, unlike the draw.
    EXPECT_EQ(Point->GetAllPaths().Num(), 3);
}

TEST_F(SpawnPointTest, ARandomPointIsReachableWithinTheRadiusOrThePointItself)
{
    AAISpawnPoint* Point = Cast<AAISpawnPoint>(
        Spawn(Engine->FindBlueprintClass("/Game/Tests/BP_Point"), FVector(300.f, 200.f, 0.f)));
    // The fixture's world has no walkable area: the spawn point's own location.
    EXPECT_EQ(Point->GetRandomPointInRadius(), FVector(300.f, 200.f, 0.f));
    // No root: the origin.
    EXPECT_EQ(Spawn<AAISpawnPoint>()->GetRandomPointInRadius(), FVector::ZeroVector);
}
} // namespace
