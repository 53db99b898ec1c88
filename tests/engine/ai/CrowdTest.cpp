/*
 * Tests how walkers in a crowd queue behind each other, first as plain arithmetic and then with
 * characters in a world. FCrowdQueue gets each agent's place, intent and size through Add, takes
 * them in with BeginFrame, and then SpeedScale answers how much of its speed a walker may use,
 * from 0 to 1. The queue tests check that number against hand calculation and against a
 * brute-force answer. The world tests spawn bots, order moves and step until the bots are idle,
 * comparing crowd controllers with plain path following.
 */
#include "AITestTypes.h"
#include "CharacterMovementComponent.h"
#include "CrowdFollowingComponent.h"
#include "CrowdManager.h"
#include "CrowdQueue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

// Self stands at the origin going along +X; each row puts one other agent somewhere with some intent.
TEST(CrowdQueueTest, AnAgentSlowsOnlyBehindThoseInItsWayGoingItsWay)
{
    constexpr float Radius = 34.f;
    constexpr float HalfHeight = 88.f;
    // Centre distance at which two agents touch: 2 * 34 = 68.
    constexpr float Reached = 2.f * Radius;
    // The scale is (gap - 10) / 70, held between 0 and 1, where the gap is the free distance
    // before contact. A gap of 45 gives 35 / 70 = 0.5. For the agent 40 to the side, contact comes
    // when the centres are sqrt(68 * 68 - 40 * 40), about 55, apart along the path, so the gap is
    // 120 - 55 = 65 and the scale about 0.79.
    const struct
    {
        const char* Name;
        FVector Location;
        // An agent going partly our way slows us as fully as one going straight ahead; one that
        // crosses, comes towards us or stands still does not slow us at all.
        FVector Intent;
        float Scale;
    } Cases[] = {
        {"ahead beyond the slowing gap",
         {Reached + FCrowdQueue::SlowGap + 1.f, 0.f, 0.f},
         {1.f, 0.f, 0.f},
         1.f},
        {"ahead halfway into the slowing gap", {Reached + 45.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 0.5f},
        {"ahead at the small gap", {Reached + FCrowdQueue::MinGap, 0.f, 0.f}, {1.f, 0.f, 0.f}, 0.f},
        {"ahead and touching", {Reached, 0.f, 0.f}, {1.f, 0.f, 0.f}, 0.f},
        {"ahead, partly in the lane",
         {120.f, 40.f, 0.f},
         {1.f, 0.f, 0.f},
         (120.f - std::sqrt(Reached * Reached - 1600.f) - 10.f) / 70.f},
        {"ahead, just clear of the lane", {100.f, Reached, 0.f}, {1.f, 0.f, 0.f}, 1.f},
        {"ahead going half our way",
         {100.f, 0.f, 0.f},
         {0.7071f, 0.7071f, 0.f},
         (100.f - Reached - 10.f) / 70.f},
        {"ahead crossing", {100.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, 1.f},
        {"ahead coming the other way", {100.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}, 1.f},
        {"ahead standing", {100.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 1.f},
        {"behind", {-100.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 1.f},
        {"ahead on the floor above", {100.f, 0.f, 400.f}, {1.f, 0.f, 0.f}, 1.f},
        {"far away", {-5000.f, 3000.f, 0.f}, {1.f, 0.f, 0.f}, 1.f},
    };
    // Just the addresses matter: they tell the agents apart, so the equal values do no harm.
    const int Self = 0;
    const int Other = 0;
    for (const auto& Case : Cases)
    {
        FCrowdQueue Queue;
        // The asking agent is in the queue too, at distance zero and going its own way. Passing
        // its key to SpeedScale is what keeps it from stopping for itself.
        Queue.Add({&Self, FVector::ZeroVector, FVector(1.f, 0.f, 0.f), Radius, HalfHeight});
        Queue.Add({&Other, Case.Location, Case.Intent, Radius, HalfHeight});
        // Comes after the last Add and before the first query, in this and the other queue tests.
        Queue.BeginFrame();
        EXPECT_NEAR(Queue.SpeedScale(&Self, FVector::ZeroVector, FVector(1.f, 0.f, 0.f), Radius, HalfHeight),
                    Case.Scale, 1e-4f)
            << Case.Name;
    }
}

TEST(CrowdQueueTest, TheNearestInTheWayCountsAndBadPlacesAnswerWithoutHarm)
{
    const int Self = 0;
    const int Near = 0;
    const int Far = 0;
    const int Lost = 0;
    FCrowdQueue Queue;
    // The gap is 60 along X, so the scale is 50 / 70. Near has a gap of 17 along Y, which gives 7
    // / 70 = 1 / 10.
    Queue.Add({&Far, FVector(68.f + 60.f, 0.f, 0.f), FVector(1.f, 0.f, 0.f), 34.f, 88.f});
    // A place that is no number, or is absurdly large, must neither break the sorting nor slow
    // anyone; the agent still counts in Num.
    Queue.Add({&Lost, FVector(NAN, 1.e30f, 0.f), FVector(1.f, 0.f, 0.f), 34.f, 88.f});
    Queue.Add({&Near, FVector(0.f, 68.f + 17.f, 0.f), FVector(0.f, 1.f, 0.f), 34.f, 88.f});
    Queue.BeginFrame();
    EXPECT_EQ(Queue.Num(), 3);
    EXPECT_NEAR(Queue.SpeedScale(&Self, FVector::ZeroVector, FVector(1.f, 0.f, 0.f), 34.f, 88.f), 50.f / 70.f,
                1e-4f);
    EXPECT_NEAR(Queue.SpeedScale(&Self, FVector::ZeroVector, FVector(0.f, 1.f, 0.f), 34.f, 88.f), 1.f / 10.f,
                1e-4f);
    // An unusable place or no direction to go gives full speed, so bad input cannot leave a walker
    // stuck.
    EXPECT_EQ(Queue.SpeedScale(&Self, FVector(NAN, 0.f, 0.f), FVector(1.f, 0.f, 0.f), 34.f, 88.f), 1.f);
    EXPECT_EQ(Queue.SpeedScale(&Self, FVector::ZeroVector, FVector::ZeroVector, 34.f, 88.f), 1.f);
}

// A big crowd is sorted into cells: it answers as asking each of its agents alone would.
TEST(CrowdQueueTest, ABigCrowdAnswersAsItsAgentsOneByOne)
{
    // A fixed seed, so a failing query comes back on the next run.
    std::mt19937 Random(7);
    std::uniform_real_distribution<float> Place(-600.f, 600.f);
    std::uniform_int_distribution<int> Heading(0, 7);
    const auto DirectionOf = [](int Index)
    {
        // Eight headings in steps of 45 degrees; index 3 gives 135 degrees.
        const float Angle = static_cast<float>(Index) * 0.25f * PI;
        return FVector(std::cos(Angle), std::sin(Angle), 0.f);
    };
    // Sized up front and never grown, because the address of each element is its agent's key.
    std::vector<FCrowdQueue::FAgent> Crowd(300);
    std::vector<FCrowdQueue> Alone(Crowd.size());
    FCrowdQueue Queue;
    for (size_t Index = 0; Index < Crowd.size(); ++Index)
    {
        // One heading in eight stands for no intent. The radius below cycles through 30, 35 and
        // 40.
        const int Standing = Heading(Random) == 0;
        Crowd[Index] = {&Crowd[Index], FVector(Place(Random), Place(Random), 0.f),
                        Standing ? FVector::ZeroVector : DirectionOf(Heading(Random)), 30.f + Index % 3 * 5.f,
                        88.f};
        Queue.Add(Crowd[Index]);
        Alone[Index].Add(Crowd[Index]);
        Alone[Index].BeginFrame();
    }
    Queue.BeginFrame();
    int Slowed = 0;
    for (int Query = 0; Query < 400; ++Query)
    {
        const FVector Location(Place(Random), Place(Random), 0.f);
        const FVector Direction = DirectionOf(Heading(Random));
        // The agent that slows us most decides, so the expected answer is the least of the single
        // ones, starting from full speed.
        float Expected = 1.f;
        for (const FCrowdQueue& One : Alone)
            Expected = FMath::Min(Expected, One.SpeedScale(nullptr, Location, Direction, 34.f, 88.f));
        Slowed += Expected < 1.f;
        // Compared exactly, since the crowd's answer should be one of the very same single
        // results. The null key leaves no agent out.
        ASSERT_EQ(Queue.SpeedScale(nullptr, Location, Direction, 34.f, 88.f), Expected) << "query " << Query;
    }
    // Without this the test could pass with every answer at 1 and prove nothing.
    EXPECT_GT(Slowed, 40) << "the crowd is dense enough to be in the way";
}

class CrowdTest : public FAITest
{
protected:
    void SetUp() override
    {
        FAITest::SetUp();
        MakeWorld();
        World->BeginPlay();
    }
    AAiTestBot* Spawn(const FVector& Location, UClass* ControllerClass, float Speed)
    {
        AAiTestBot* Bot = SpawnBot(Location, ControllerClass);
        Bot->GetCharacterMovement()->MaxWalkSpeed = Speed;
        return Bot;
    }
    static bool IsIdle(const AAiTestBot* Bot)
    {
        return Bot->GetController<AAIController>()->GetMoveStatus() == EPathFollowingStatus::Idle;
    }
};

// A fast walker starts close behind a slow one on the same line; both go on far along it.
TEST_F(CrowdTest, AWalkerCatchingUpWaitsBehindTheOneAheadInsteadOfShovingIt)
{
    // The plain controller is the counter-check: it must run into the slow walker, or the crowd
    // row would prove nothing.
    const struct
    {
        const char* Name;
        UClass* Controller;
        bool bTouches;
    } Cases[] = {
        {"in the crowd", AAiTestCrowdController::StaticClass(), false},
        {"plain path following", AAiTestController::StaticClass(), true},
    };
    for (const auto& Case : Cases)
    {
        // A new world for each row, so that the bots of the row before do not stand at the goals.
        MakeWorld();
        World->BeginPlay();
        AAiTestBot* Slow = Spawn(FVector(0.f, 0.f, RestingZ), Case.Controller, 150.f);
        // The centres start 150 apart, a gap of 82, and the speeds differ by 450 per second, so
        // the fast bot closes up well before the slow one arrives.
        AAiTestBot* Fast = Spawn(FVector(-150.f, 0.f, RestingZ), Case.Controller, 600.f);
        Step();
        ASSERT_EQ(Slow->GetController<AAIController>()->MoveToLocation(FVector(1200.f, 0.f, 0.f), 10.f),
                  EPathFollowingRequestResult::RequestSuccessful);
        // The goals lie 100 apart, more than the 68 at which the bots touch, so both can arrive.
        ASSERT_EQ(Fast->GetController<AAIController>()->MoveToLocation(FVector(1100.f, 0.f, 0.f), 10.f),
                  EPathFollowingRequestResult::RequestSuccessful);
        float Closest = 1.e9f;
        // The slow bot needs about 1200 / 150 = 8 s, or 480 frames; 900 leaves room for delays.
        // The distance is sampled every frame, as contact may be brief.
        const int32 Frames = StepUntil(
            [&]()
            {
                Closest =
                    FMath::Min(Closest, FVector::Dist2D(Slow->GetActorLocation(), Fast->GetActorLocation()));
                return IsIdle(Slow) && IsIdle(Fast);
            },
            900);
        EXPECT_GT(Frames, 0) << Case.Name;
        // 68 is contact, and the extra half unit allows for bodies that rest slightly apart.
        EXPECT_EQ(Case.bTouches, Closest < 68.5f) << Case.Name << ": closest " << Closest;
        EXPECT_NEAR(Slow->GetActorLocation().X, 1200.f, 10.f + 34.f) << Case.Name;
    }
}

TEST_F(CrowdTest, WalkersMeetingHeadOnOrAStandingOneStillGetThrough)
{
    UClass* Crowd = AAiTestCrowdController::StaticClass();
    AAiTestBot* East = Spawn(FVector(0.f, 0.f, RestingZ), Crowd, 400.f);
    AAiTestBot* West = Spawn(FVector(800.f, 5.f, RestingZ), Crowd, 400.f);
    AAiTestBot* Standing = Spawn(FVector(400.f, 600.f, RestingZ), Crowd, 400.f);
    AAiTestBot* Walker = Spawn(FVector(400.f, 300.f, RestingZ), Crowd, 400.f);
    Step();
    const FVector EastGoal(800.f, 0.f, 0.f);
    const FVector WestGoal(0.f, 5.f, 0.f);
    const FVector WalkerGoal(405.f, 900.f, 0.f);
    ASSERT_EQ(East->GetController<AAIController>()->MoveToLocation(EastGoal, 10.f),
              EPathFollowingRequestResult::RequestSuccessful);
    ASSERT_EQ(West->GetController<AAIController>()->MoveToLocation(WestGoal, 10.f),
              EPathFollowingRequestResult::RequestSuccessful);
    ASSERT_EQ(Walker->GetController<AAIController>()->MoveToLocation(WalkerGoal, 10.f),
              EPathFollowingRequestResult::RequestSuccessful);
    EXPECT_GT(StepUntil([&]() { return IsIdle(East) && IsIdle(West) && IsIdle(Walker); }, 600), 0);
    // The move's acceptance radius of 10 plus the body's 34, with a little for rounding.
    EXPECT_LE(FVector::Dist2D(East->GetActorLocation(), EastGoal), 44.01f);
    EXPECT_LE(FVector::Dist2D(West->GetActorLocation(), WestGoal), 44.01f);
    EXPECT_LE(FVector::Dist2D(Walker->GetActorLocation(), WalkerGoal), 44.01f);
    EXPECT_TRUE(IsIdle(Standing));
}
