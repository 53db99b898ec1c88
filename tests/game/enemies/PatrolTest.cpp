/*
 * Checks how a sentinel's controller joins, follows and leaves a spline path, and what it lets go
 * of on death or when it takes another pawn. SetUp starts the engine, then the world, then spawns
 * a sentinel and keeps the controller that possessed it. The tests build a path with PathThrough,
 * put the controller on it with SetPath or Start, and read back the index, the direction and the
 * "PatrolLocation" blackboard entry. The last test questions the path itself, without the
 * controller.
 */
#include "BlackboardComponent.h"
#include "GameTestFixture.h"
#include "SentinelTestContent.h"
#include "Sentinel_AI.h"
#include "Sentinel_AIController.h"
#include "SplineComponent.h"
#include "SplinePath.h"
#include "TextRenderComponent.h"

#include <gmock/gmock.h>

namespace
{
class PatrolTest : public FGameTest
{
protected:
    void SetUp() override
    {
        // The sentinel blueprint looked up below is registered by this callback, so the engine has
        // to start before the world and before the lookup.
        StartGameEngine(&SentinelTestContent::Register);
        StartWorld(PlayerGameMode());
        Sentinel = Cast<ASentinel_AI>(
            Spawn(Engine->FindBlueprintClass(SentinelTestContent::Sentinel), FVector(0.f, 0.f, 100.f)));
        // Read after the spawn, because the sentinel has a controller only once it has been
        // possessed.
        Controller = Sentinel->GetAIController();
    }
    // A path through these world points (the path actor stands at the origin).
    ASplinePath* PathThrough(const TArray<FVector>& Points, bool bLoop, bool bNumbers = false)
    {
        return Spawn<ASplinePath>(FVector::ZeroVector,
                                  [&](ASplinePath* Path)
                                  {
                                      // With the actor at the origin, local positions equal world
                                      // positions, so the tests can compare results directly with
                                      // the points they passed in.
                                      Path->GetSpline()->SetSplinePoints(Points,
                                                                         ESplineCoordinateSpace::Local);
                                      Path->bLoop = bLoop;
                                      // The property is reached by its name through reflection, so
                                      // renaming it in ASplinePath means changing this string too.
                                      SetReflected(Path, "bDrawSplinePointsNumbers", bNumbers);
                                  });
    }
    static TArray<FVector> Square()
    {
        // The last corner is at x = 100 rather than 0. That makes it the nearest to a pawn above
        // the origin, and keeps every point different from FVector::ZeroVector, which stays
        // recognisable as a fallback.
        return {FVector(1000, 0, 0), FVector(1000, 1000, 0), FVector(0, 1000, 0), FVector(100, 0, 0)};
    }
    // Starts the controller on the path at Index, going in Direction.
    void Start(ASplinePath* Path, int32 Index, bool bForward)
    {
        // Direction is drawn at random: draw until it comes as asked.
        do
            Controller->SetPath(Path);
        while (Controller->GetForward() != bForward);
        // Set after the loop, because each SetPath call picks the nearest point and would
        // overwrite an index set earlier.
        Controller->SetActualPointInPath(Index);
    }

    ASentinel_AI* Sentinel = nullptr;
    ASentinel_AIController* Controller = nullptr;
};

TEST_F(PatrolTest, SetPathStartsAtThePointNearestThePawn)
{
    ASplinePath* Path = PathThrough(Square(), true);
    Controller->SetPath(Path);
    EXPECT_EQ(Controller->GetPath(), Path);
    // Seen from the spawn place (0, 0, 100), point 3 is about 141 units away, points 0 and 2 about
    // 1005, and point 1 about 1418.
    EXPECT_EQ(Controller->GetActualPointInPath(), 3);
    EXPECT_EQ(Controller->Blackboard->GetValueAsVector(FName("PatrolLocation")), FVector(100, 0, 0));

    Controller->SetPath(nullptr);
    EXPECT_EQ(Controller->GetPath(), Path) << "null keeps the path";
    EXPECT_EQ(Controller->GetActualPointInPath(), 3);
}

TEST_F(PatrolTest, TheRouteWrapsOnALoopAndTurnsOtherwise)
{
    // Indices run from 0 to 3. On a loop, 3 forward wraps to 0 and 0 backward wraps to 3, with the
    // direction kept. On an open path, 3 forward turns back to 2 and 0 backward turns to 1, with
    // the direction flipped. The step from 2 to 3 shows that arriving at the end does not flip it
    // yet; the next call does.
    struct FCase
    {
        bool bLoop;
        int32 From;
        bool bForward;
        int32 Next;
        bool bForwardAfter;
    } Cases[] = {{true, 3, true, 0, true},
                 {true, 0, false, 3, false},
                 {false, 2, true, 3, true},
                 {false, 3, true, 2, false},
                 {false, 0, false, 1, true}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << (Case.bLoop ? "loop" : "open") << " from " << Case.From);
        ASplinePath* Path = PathThrough(Square(), Case.bLoop);
        Start(Path, Case.From, Case.bForward);
        // The call moves the index and may flip the direction as well as return a location, so it
        // is made once per case and its result kept.
        const FVector Location = Controller->GetNextPatrolLocation();
        EXPECT_EQ(Controller->GetActualPointInPath(), Case.Next);
        EXPECT_EQ(Controller->GetForward(), Case.bForwardAfter);
        EXPECT_EQ(Location, Square()[Case.Next]);
    }
}

TEST_F(PatrolTest, NothingSendsTheSentinelToTheOrigin)
{
    // Kept as the expected answer for the cases below in which the path has no point to offer.
    const FVector Pawn = Sentinel->GetActorLocation();
    // A route of one point that does not loop stays on it.
    ASplinePath* One = PathThrough({FVector(500, 500, 0)}, false);
    for (bool bForward : {true, false})
    {
        Start(One, 0, bForward);
        // The only point is both ends of the route, so a step either way would leave the path.
        // Repeating the call shows that the index does not drift away from 0 over time.
        for (int32 Call = 0; Call < 3; ++Call)
        {
            EXPECT_EQ(Controller->GetNextPatrolLocation(), FVector(500, 500, 0));
            EXPECT_EQ(Controller->GetActualPointInPath(), 0);
        }
    }
    // A looping route of one point: point 0 every time.
    Start(PathThrough({FVector(500, 500, 0)}, true), 0, true);
    EXPECT_EQ(Controller->GetNextPatrolLocation(), FVector(500, 500, 0));

    // An index that is not on the path, and a path without points: the sentinel stays where it is.
    Start(PathThrough(Square(), true), 0, true);
    // The last valid index is 3. The index is left at 17 rather than corrected, and only the
    // returned location falls back to the pawn.
    Controller->SetActualPointInPath(17);
    EXPECT_EQ(Controller->GetNextPatrolLocation(), Pawn);
    EXPECT_EQ(Controller->GetActualPointInPath(), 17);
    Controller->SetPath(PathThrough({}, true));
    // Without points there is no nearest one, which the index reports as -1, while the blackboard
    // receives the pawn's location instead of a zero vector.
    EXPECT_EQ(Controller->GetActualPointInPath(), -1);
    EXPECT_EQ(Controller->Blackboard->GetValueAsVector(FName("PatrolLocation")), Pawn);
    EXPECT_EQ(Controller->GetNextPatrolLocation(), Pawn);
}

TEST_F(PatrolTest, DieForgetsTheTargetsAndDestroysTheSentinelFiveSecondsLater)
{
    // The target is written straight into the three places that hold it, so that the checks can
    // tell them apart: Die clears the controller's own record but not the blackboard entry.
    Controller->ActualTarget = Player();
    Controller->Targets.Add(Player());
    Controller->Blackboard->SetValueAsObject(FName("TargetActor"), Player());
    Controller->Die();
    EXPECT_FALSE(Controller->HaveATarget());
    EXPECT_EQ(Controller->GetActualTarget(), nullptr);
    EXPECT_EQ(Controller->Blackboard->GetValueAsObject(FName("TargetActor")), Player()) << "left as it was";
    // The raw pointer cannot be asked whether its actor still exists; the weak one can. The two
    // steps reach 4.9 s and 5.1 s, one on each side of the five-second delay.
    const TWeakObjectPtr<ASentinel_AI> Weak(Sentinel);
    StepSeconds(4.9f);
    EXPECT_TRUE(Weak.IsValid());
    StepSeconds(0.2f);
    EXPECT_FALSE(Weak.IsValid());
}

TEST_F(PatrolTest, PossessingAnotherPawnClearsTheSentinelButNotItsLink)
{
    AFirstPersonCharacter* Other = Spawn<AFirstPersonCharacter>(FVector(0.f, 500.f, 100.f));
    Controller->Possess(Other);
    EXPECT_EQ(Controller->GetControlledSentinel(), nullptr);
    EXPECT_EQ(Sentinel->GetAIController(), Controller);
    // The controller no longer has a sentinel to destroy, so the old one survives although it
    // still links back to this controller.
    Controller->DestroyAI();
    EXPECT_FALSE(Sentinel->IsActorBeingDestroyed());
}

TEST_F(PatrolTest, PathLookupsAndLabels)
{
    ASplinePath* Path = PathThrough(Square(), false, true);
    FVector Out;
    int32 Index = 0;
    EXPECT_TRUE(Path->FindNearestPointOnSpline(FVector(990, 10, 0), Out, Index));
    EXPECT_EQ(Index, 0);
    // The result is the spline point itself, about 14 units from the query, not the closest place
    // on the curve.
    EXPECT_EQ(Out, FVector(1000, 0, 0));
    // A negative index is answered with point 0.
    EXPECT_EQ(Path->GetPointLocationAt(-3, Index), FVector(1000, 0, 0));
    EXPECT_EQ(Index, 0);
    int32 Next = 99;
    bool bForward = true;
    // Index 9 is past the end. The location is then the zero vector and Next is not written, which
    // the preset 99 makes visible.
    EXPECT_EQ(Path->GetNextPointLocationFromIndex(9, Next, bForward), FVector::ZeroVector);
    EXPECT_EQ(Next, 99);

    const TArray<UTextRenderComponent*>& Labels = Path->GetTextRenderComponents();
    // Fatal on mismatch, because the loop below indexes the labels up to 3.
    ASSERT_EQ(Labels.Num(), 4);
    for (int32 Point = 0; Point < 4; ++Point)
    {
        EXPECT_EQ(Labels[Point]->GetName(), FString::Printf(TEXT("TextRender %i"), Point));
        EXPECT_EQ(Labels[Point]->Text.ToString(), FString::Printf(TEXT("Point %i"), Point));
        // Each label floats 50 above its point, so label 0 is at (1000, 0, 50) relative to the
        // root.
        EXPECT_EQ(Labels[Point]->RelativeLocation, Square()[Point] + FVector(0, 0, 50));
        EXPECT_EQ(Labels[Point]->GetAttachParent(), Path->GetRootComponent());
    }
}
} // namespace
