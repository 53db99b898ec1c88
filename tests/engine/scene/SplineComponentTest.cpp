/*
 * Checks the spline component's point access, tangents and editing, in local and in world space.
 * The fixture spawns an actor whose root is the spline, with a location, a rotation and a scale
 * that all differ from the identity, so a conversion that leaves one of them out gives a wrong
 * point. The tests then compare against positions worked out by hand, and the last one reads the
 * class defaults instead of the fixture's spline.
 */
#include "EngineTestFixture.h"

#include "SceneTestTypes.h"
#include "SplineComponent.h"
#include "World.h"

namespace
{
// Returns an assertion result rather than a bool so that a failure prints both vectors. The
// tolerance absorbs the rounding left by turning and scaling in floats.
testing::AssertionResult Near(const FVector& Actual, const FVector& Expected)
{
    if (Actual.Equals(Expected, 1e-3f))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << Actual.ToString().ToUtf8() << " instead of " << Expected.ToString().ToUtf8();
}

// A square of four points on a spline at (1000, 0, 0), turned 90 degrees to the left and scaled twice.
class FSplineComponentTest : public FEngineTest
{
protected:
    void SetUp() override
    {
        FEngineTest::SetUp();
        World = UWorld::CreateWorld();
        const FTransform Transform(FRotator(0.f, 90.f, 0.f), FVector(1000.f, 0.f, 0.f),
                                   FVector(2.f, 2.f, 2.f));
        Spline = World->SpawnActor<ASceneTestActor>(ASceneTestActor::StaticClass(), Transform)->Spline;
        // Replaces the two points that a new spline starts with, so the indices run from 0 to 3.
        Spline->SplinePoints = {FVector(0.f, 0.f, 0.f), FVector(100.f, 0.f, 0.f), FVector(100.f, 100.f, 0.f),
                                FVector(0.f, 100.f, 0.f)};
    }

    UWorld* World = nullptr;
    USplineComponent* Spline = nullptr;
};

TEST_F(FSplineComponentTest, IndicesOutsideTheSplineReadAsItsEnds)
{
    const FVector LocalPoints[] = {FVector(0.f, 0.f, 0.f), FVector(100.f, 0.f, 0.f),
                                   FVector(100.f, 100.f, 0.f), FVector(0.f, 100.f, 0.f)};
    // Each point is the local one scaled, then turned, then moved. For (100, 100, 0): scaled to
    // (200, 200, 0), turned to (-200, 200, 0), moved to (800, 200, 0).
    const FVector WorldPoints[] = {FVector(1000.f, 0.f, 0.f), FVector(1000.f, 200.f, 0.f),
                                   FVector(800.f, 200.f, 0.f), FVector(800.f, 0.f, 0.f)};
    struct FCase
    {
        bool bClosedLoop;
        int32 Index;
        int32 Expected;
    };
    // A negative index reads as point 0 either way. Past the end, an open spline stays at its last
    // point, while a loop returns to point 0. The loop does not count round: with a remainder,
    // index 9 of 4 points would give 1 and index -1 would give 3.
    const FCase Cases[] = {
        {false, -1, 0}, {false, -7, 0}, {false, 0, 0}, {false, 2, 2}, {false, 3, 3},
        {false, 4, 3},  {false, 9, 3},  {true, -1, 0}, {true, -7, 0}, {true, 2, 2},
        {true, 3, 3},   {true, 4, 0},   {true, 9, 0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << (Case.bClosedLoop ? "closed" : "open") << " index " << Case.Index);
        Spline->SetClosedLoop(Case.bClosedLoop);
        EXPECT_EQ(Spline->IsClosedLoop(), Case.bClosedLoop);
        EXPECT_EQ(Spline->GetNumberOfSplinePoints(), 4);
        EXPECT_TRUE(Near(Spline->GetLocationAtSplinePoint(Case.Index, ESplineCoordinateSpace::Local),
                         LocalPoints[Case.Expected]));
        EXPECT_TRUE(Near(Spline->GetLocationAtSplinePoint(Case.Index, ESplineCoordinateSpace::World),
                         WorldPoints[Case.Expected]));
    }
}

TEST_F(FSplineComponentTest, TangentsSpanTheNeighboursAndWrapOnALoop)
{
    FVector Location, Tangent;
    Spline->GetLocationAndTangentAtSplinePoint(0, Location, Tangent, ESplineCoordinateSpace::Local);
    EXPECT_TRUE(Near(Location, FVector(0.f, 0.f, 0.f)));
    EXPECT_TRUE(Near(Tangent, FVector(100.f, 0.f, 0.f)))
        << "the start of an open spline points at the next point";
    // An inner point takes half the way from its previous to its next neighbour: ((100, 100) - (0,
    // 0)) / 2 = (50, 50).
    EXPECT_TRUE(
        Near(Spline->GetTangentAtSplinePoint(1, ESplineCoordinateSpace::Local), FVector(50.f, 50.f, 0.f)));
    // The last point of an open spline has no next one, so the tangent is the full step from the
    // point before: (0, 100) - (100, 100) = (-100, 0).
    EXPECT_TRUE(
        Near(Spline->GetTangentAtSplinePoint(3, ESplineCoordinateSpace::Local), FVector(-100.f, 0.f, 0.f)));
    Spline->GetLocationAndTangentAtSplinePoint(0, Location, Tangent, ESplineCoordinateSpace::World);
    EXPECT_TRUE(Near(Location, FVector(1000.f, 0.f, 0.f)));
    // A tangent is a direction with a length, so the component's location is not added to it.
    EXPECT_TRUE(Near(Tangent, FVector(0.f, 200.f, 0.f))) << "turned and scaled with the component";

    // On a loop the end points get neighbours across the seam and follow the rule for inner
    // points. Point 0 lies between 3 and 1: ((100, 0) - (0, 100)) / 2 = (50, -50).
    Spline->SetClosedLoop(true);
    EXPECT_TRUE(
        Near(Spline->GetTangentAtSplinePoint(0, ESplineCoordinateSpace::Local), FVector(50.f, -50.f, 0.f)));
    EXPECT_TRUE(
        Near(Spline->GetTangentAtSplinePoint(3, ESplineCoordinateSpace::Local), FVector(-50.f, -50.f, 0.f)));
}

TEST_F(FSplineComponentTest, PointsAreWrittenInEitherSpace)
{
    // World input goes through the inverse transform: minus the location it is (0, 400, 50),
    // turned back (400, 0, 50), halved (200, 0, 25).
    Spline->SetLocationAtSplinePoint(1, FVector(1000.f, 400.f, 50.f), ESplineCoordinateSpace::World);
    EXPECT_TRUE(
        Near(Spline->GetLocationAtSplinePoint(1, ESplineCoordinateSpace::Local), FVector(200.f, 0.f, 25.f)));
    Spline->SetLocationAtSplinePoint(2, FVector(7.f, 8.f, 9.f), ESplineCoordinateSpace::Local);
    EXPECT_TRUE(
        Near(Spline->GetLocationAtSplinePoint(2, ESplineCoordinateSpace::Local), FVector(7.f, 8.f, 9.f)));
    // Index 4 is one past the last point; the setter does not append there.
    Spline->SetLocationAtSplinePoint(4, FVector(1.f, 1.f, 1.f), ESplineCoordinateSpace::Local);
    Spline->SetLocationAtSplinePoint(-1, FVector(1.f, 1.f, 1.f), ESplineCoordinateSpace::Local);
    EXPECT_EQ(Spline->GetNumberOfSplinePoints(), 4) << "an index outside the spline changes nothing";
    EXPECT_TRUE(
        Near(Spline->GetLocationAtSplinePoint(3, ESplineCoordinateSpace::Local), FVector(0.f, 100.f, 0.f)));

    Spline->ClearSplinePoints();
    EXPECT_EQ(Spline->GetNumberOfSplinePoints(), 0);
    EXPECT_TRUE(
        Near(Spline->GetLocationAtSplinePoint(0, ESplineCoordinateSpace::World), FVector(1000.f, 0.f, 0.f)))
        << "a spline without points answers with its own location";
    EXPECT_TRUE(Near(Spline->GetTangentAtSplinePoint(0, ESplineCoordinateSpace::World), FVector::ZeroVector));
    Spline->AddSplinePoint(FVector(1000.f, 20.f, 0.f), ESplineCoordinateSpace::World);
    // Inserting at index 0 pushes the point added before it to index 1. That one was stored as
    // (10, 0, 0), half of its 20 units from the component.
    Spline->AddSplinePointAtIndex(FVector(5.f, 0.f, 0.f), 0, ESplineCoordinateSpace::Local);
    ASSERT_EQ(Spline->GetNumberOfSplinePoints(), 2);
    EXPECT_TRUE(
        Near(Spline->GetLocationAtSplinePoint(0, ESplineCoordinateSpace::Local), FVector(5.f, 0.f, 0.f)));
    EXPECT_TRUE(
        Near(Spline->GetLocationAtSplinePoint(1, ESplineCoordinateSpace::Local), FVector(10.f, 0.f, 0.f)));
}

TEST_F(FSplineComponentTest, ANewSplineHasTheEnginesTwoPoints)
{
    // The default object is used because the fixture has already overwritten the points of its own
    // spline.
    const USplineComponent* Fresh = GetDefault<USplineComponent>();
    ASSERT_EQ(Fresh->GetNumberOfSplinePoints(), 2);
    EXPECT_TRUE(
        Near(Fresh->GetLocationAtSplinePoint(0, ESplineCoordinateSpace::Local), FVector(0.f, 0.f, 0.f)));
    EXPECT_TRUE(
        Near(Fresh->GetLocationAtSplinePoint(1, ESplineCoordinateSpace::Local), FVector(100.f, 0.f, 0.f)));
    EXPECT_FALSE(Fresh->IsClosedLoop());
}
} // namespace
