/*
 * Walks an AI-controlled bot through a simulated world and checks how move requests start, end and
 * report. StartBot begins play and spawns the bot; a test then makes a request on its controller,
 * or runs a behavior tree that does, and steps frames until the move is over. The outcome shows in
 * two places: the value the request returns at once, and MoveResults, which gains an entry when a
 * move ends. Distances to the goal are taken in 2D between actor locations, so capsule radii are
 * added to the accepted radius.
 */
#include "AITestTypes.h"
#include "BehaviorTreeBuilder.h"
#include "BlackboardComponent.h"
#include "PathFollowingComponent.h"

#include <gtest/gtest.h>

class PathFollowingTest : public FAITest
{
protected:
    void SetUp() override
    {
        FAITest::SetUp();
        MakeWorld();
    }
    // Begins play before it spawns the bot, so a test that needs another world or floor must put
    // it in place first, as WithoutNavigationOnlyADirectMoveGoes does. It also fills Bot, which
    // the tests read for position and velocity.
    AAiTestController* StartBot(const FVector& Location = FVector(0.f, 0.f, RestingZ))
    {
        World->BeginPlay();
        Bot = SpawnBot(Location, AAiTestController::StaticClass());
        Step(); // settle on the floor
        return Bot->GetController<AAiTestController>();
    }
    // Idle is the state after any ending, good or bad, so callers still check MoveResults to learn
    // how the move ended.
    int32 StepUntilIdle(AAIController* AI, int32 MaxFrames = 600)
    {
        return StepUntil([AI]() { return AI->GetMoveStatus() == EPathFollowingStatus::Idle; }, MaxFrames);
    }
    AAiTestBot* Bot = nullptr;
};

TEST_F(PathFollowingTest, MoveToLocationWalksThePawnThereAndStopsIt)
{
    AAiTestController* AI = StartBot();
    const FVector Goal(800.f, 300.f, 0.f);
    ASSERT_EQ(AI->MoveToLocation(Goal, 20.f), EPathFollowingRequestResult::RequestSuccessful);
    EXPECT_EQ(AI->GetMoveStatus(), EPathFollowingStatus::Moving);
    // 850 units at the walk speed of 600: about a second and a half.
    const int32 Frames = StepUntilIdle(AI);
    // The straight line is about 854 units and the move may end 54 short of it, so roughly 800
    // units at 600 per second take 1.33 seconds, or some 80 frames at 60 a second. The lower bound
    // catches a bot that jumps to its goal, the upper one a bot that dawdles.
    ASSERT_GT(Frames, 60);
    EXPECT_LT(Frames, 150);
    EXPECT_EQ(AI->MoveResults, (std::vector<EPathFollowingResult::Type>{EPathFollowingResult::Success}));
    // Within the radius plus the capsule's.
    EXPECT_LE(FVector::Dist2D(Bot->GetActorLocation(), Goal), 20.f + 34.f + 0.01f);
    EXPECT_TRUE(Bot->GetVelocity().IsNearlyZero());
    EXPECT_NEAR(Bot->GetActorLocation().Z, RestingZ, 1.f);
    Step(30);
    EXPECT_LE(FVector::Dist2D(Bot->GetActorLocation(), Goal), 20.f + 34.f + 0.01f) << "it stays";
}

TEST_F(PathFollowingTest, RequestsThatCannotStartFailAndAGoalReachedAlreadySucceedsAtOnce)
{
    AAiTestController* AI = StartBot();
    // Beyond the walkable area, with no partial path allowed.
    EXPECT_EQ(AI->MoveToLocation(FVector(2600.f, 0.f, 0.f), -1.f, true, true, false, true, {}, false),
              EPathFollowingRequestResult::Failed);
    // The same goal with a partial path: it walks to the area's edge.
    EXPECT_EQ(AI->MoveToLocation(FVector(2600.f, 0.f, 0.f)), EPathFollowingRequestResult::RequestSuccessful);
    AI->StopMovement();
    EXPECT_EQ(AI->MoveToActor(nullptr), EPathFollowingRequestResult::Failed);
    EXPECT_EQ(AI->MoveToLocation(FAISystem::InvalidLocation), EPathFollowingRequestResult::Failed);
    // Drops what the requests above left behind, so that the comparison below sees only the move
    // that ends at once.
    AI->MoveResults.clear();
    // The goal is 10 units away, inside the bot's own 34-unit capsule radius. Success is reported
    // although no frame has been stepped.
    EXPECT_EQ(AI->MoveToLocation(FVector(10.f, 0.f, 0.f)), EPathFollowingRequestResult::AlreadyAtGoal);
    EXPECT_EQ(AI->MoveResults, (std::vector<EPathFollowingResult::Type>{EPathFollowingResult::Success}));
    EXPECT_EQ(AI->GetMoveStatus(), EPathFollowingStatus::Idle);
}

TEST_F(PathFollowingTest, WithoutNavigationOnlyADirectMoveGoes)
{
    // Replaces the world that SetUp made with one that has a floor but no navigation.
    World = UWorld::CreateWorld();
    AddBlock(FVector(0.f, 0.f, -50.f), FVector(5000.f, 5000.f, 50.f));
    AAiTestController* AI = StartBot();
    EXPECT_EQ(AI->MoveToLocation(FVector(400.f, 0.f, 0.f)), EPathFollowingRequestResult::Failed);
    // The fourth argument turns path finding off, so the bot heads straight for the goal and needs
    // no navigation.
    EXPECT_EQ(AI->MoveToLocation(FVector(400.f, 0.f, RestingZ), 10.f, true, false),
              EPathFollowingRequestResult::RequestSuccessful);
    EXPECT_GT(StepUntilIdle(AI), 0);
    EXPECT_EQ(AI->MoveResults.back(), EPathFollowingResult::Success);
}

TEST_F(PathFollowingTest, StopMovementAbortsTheMoveAndANewRequestReplacesTheOld)
{
    AAiTestController* AI = StartBot();
    ASSERT_EQ(AI->MoveToLocation(FVector(1500.f, 0.f, 0.f)), EPathFollowingRequestResult::RequestSuccessful);
    const FAIRequestID First = AI->GetCurrentMoveRequestID();
    Step(20);
    ASSERT_EQ(AI->MoveToLocation(FVector(-1500.f, 0.f, 0.f)), EPathFollowingRequestResult::RequestSuccessful);
    EXPECT_NE(AI->GetCurrentMoveRequestID(), First);
    Step(20);
    AI->StopMovement();
    EXPECT_EQ(AI->GetMoveStatus(), EPathFollowingStatus::Idle);
    EXPECT_TRUE(Bot->GetVelocity().IsNearlyZero());
    // The first entry comes from the second request pushing out the first, the second from
    // StopMovement.
    EXPECT_EQ(AI->MoveResults, (std::vector<EPathFollowingResult::Type>{EPathFollowingResult::Aborted,
                                                                        EPathFollowingResult::Aborted}));
    const FVector Stopped = Bot->GetActorLocation();
    Step(10);
    EXPECT_LT(FVector::Dist2D(Bot->GetActorLocation(), Stopped), 1.f);
}

TEST_F(PathFollowingTest, MoveToActorFollowsItsGoalAndAWallEndsTheMoveAsBlocked)
{
    AAiTestController* AI = StartBot();
    AAiTestBot* Goal = SpawnBot(FVector(600.f, 0.f, RestingZ));
    // Without a controller the goal is a plain target that no AI moves.
    Goal->GetController()->UnPossess();
    ASSERT_EQ(AI->MoveToActor(Goal, 10.f), EPathFollowingRequestResult::RequestSuccessful);
    Step(20);
    // After 20 frames the bot has covered at most 200 of the 600 units, so it is still on its way.
    // Success now depends on following the actor rather than the place where it stood at the
    // request.
    Goal->SetActorLocation(FVector(600.f, 500.f, RestingZ));
    ASSERT_GT(StepUntilIdle(AI), 0);
    EXPECT_EQ(AI->MoveResults.back(), EPathFollowingResult::Success);
    // Both capsules and the radius.
    EXPECT_LE(FVector::Dist2D(Bot->GetActorLocation(), Goal->GetActorLocation()), 10.f + 34.f + 34.f + 0.01f);

    // The wall stands between the bot and a goal 600 units away. The request is still accepted, so
    // the obstacle only shows while the bot walks and makes no progress.
    AddBlock(Bot->GetActorLocation() + FVector(150.f, 0.f, 0.f), FVector(20.f, 400.f, 200.f));
    ASSERT_EQ(AI->MoveToLocation(Bot->GetActorLocation() + FVector(600.f, 0.f, 0.f)),
              EPathFollowingRequestResult::RequestSuccessful);
    // Ten samples half a second apart.
    const int32 Frames = StepUntilIdle(AI, 900);
    // Ten samples at half a second are 5 seconds, or 300 frames; one second of slack leaves 240.
    EXPECT_GT(Frames, 5 * 60 - 60);
    EXPECT_EQ(AI->MoveResults.back(), EPathFollowingResult::Blocked);
}

TEST_F(PathFollowingTest, TheTreesMoveToRunsUntilThePawnArrivesAndFacesWhereItGoes)
{
    UBehaviorTree* Tree = NewObject<UBehaviorTree>(GetTransientPackage());
    Tree->BlackboardAsset = MakeBlackboard();
    FBehaviorTreeBuilder(*Tree)
        .Sequence()
        .BlackboardCondition("PatrolLocation")
        .MoveTo("PatrolLocation", 25.f)
        .Task(MakeTask(Tree, "arrived", EBTNodeResult::InProgress))
        .End();
    AAiTestController* AI = StartBot();
    ASSERT_TRUE(AI->RunBehaviorTree(Tree));
    const FVector Goal(0.f, 700.f, 0.f);
    // The tree is already running when the key gets its value; the blackboard condition lets the
    // sequence on to MoveTo once it is set.
    AI->GetBlackboardComponent()->SetValueAsVector("PatrolLocation", Goal);
    const int32 Frames = StepUntil([this]() { return !Log.empty(); }, 300);
    ASSERT_GT(Frames, 0);
    EXPECT_LE(FVector::Dist2D(Bot->GetActorLocation(), Goal), 25.f + 34.f + 0.01f);
    // The goal lies straight along +Y from the start, which is a yaw of 90 degrees.
    EXPECT_NEAR(Bot->GetActorRotation().Yaw, 90.f, 0.5f) << "no strafing: it turned to its goal";
}
