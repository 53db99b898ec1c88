/*
 * Tests the AI controller's set-up: which path following component it creates, the order of
 * beginning play and possessing, and how it reuses its blackboard component. The fixture makes a
 * world before each test but does not begin play, so a test can prepare trees and assets first.
 * Bots are then spawned with a chosen controller class and questioned through the controller that
 * possesses them.
 */
#include "AITestTypes.h"
#include "BehaviorTreeBuilder.h"
#include "BehaviorTreeComponent.h"
#include "BlackboardComponent.h"
#include "CrowdFollowingComponent.h"

#include <gtest/gtest.h>

class AIControllerTest : public FAITest
{
protected:
    void SetUp() override
    {
        FAITest::SetUp();
        MakeWorld();
    }
};

TEST_F(AIControllerTest, ASubclassChoosesThePathFollowingClassByTheSubObjectName)
{
    // The class defaults are checked first, as they show the choice of component without a world
    // in play. A spawned controller is checked further down.
    const AAIController* Plain = GetDefault<AAIController>();
    const AAIController* Crowd = GetDefault<AAiTestCrowdController>();
    ASSERT_NE(Plain->GetPathFollowingComponent(), nullptr);
    EXPECT_EQ(Plain->GetPathFollowingComponent()->GetClass(), UPathFollowingComponent::StaticClass());
    ASSERT_NE(Crowd->GetPathFollowingComponent(), nullptr);
    EXPECT_EQ(Crowd->GetPathFollowingComponent()->GetClass(), UCrowdFollowingComponent::StaticClass());
    EXPECT_EQ(Crowd->GetDefaultSubobjectByName(FName("PathFollowingComponent")),
              Crowd->GetPathFollowingComponent());

    World->BeginPlay();
    const AAiTestBot* Bot = SpawnBot(FVector(0.f, 0.f, RestingZ), AAiTestCrowdController::StaticClass());
    const AAIController* AI = Bot->GetController<AAIController>();
    ASSERT_NE(AI, nullptr);
    EXPECT_TRUE(AI->GetPathFollowingComponent()->IsA<UCrowdFollowingComponent>());
    EXPECT_EQ(AI->GetPathFollowingComponent()->GetOwner(), AI);
}

TEST_F(AIControllerTest, TheControllerBeginsPlayBeforeItPossessesAndItsTreeFirstRunsWithThePawn)
{
    UBehaviorTree* Tree = NewObject<UBehaviorTree>(GetTransientPackage());
    Tree->BlackboardAsset = MakeBlackboard();
    UAiTestTask* Task = MakeTask(Tree, "first", EBTNodeResult::InProgress);
    FBehaviorTreeBuilder(*Tree).Selector().Task(Task).End();
    // The controller reads this static in its BeginPlay, so it must be set before the bot is
    // spawned.
    AAiTestController::TreeToRun = Tree;
    World->BeginPlay();
    const AAiTestBot* Bot = SpawnBot(FVector(0.f, 0.f, RestingZ), AAiTestController::StaticClass());
    AAiTestController* AI = Bot->GetController<AAiTestController>();
    ASSERT_NE(AI, nullptr);
    EXPECT_EQ(AI->Events, (std::vector<std::string>{"BeginPlay", "OnPossess"}));
    // Spawning has already started the tree from BeginPlay, yet no task has run. The first one
    // waits for a tick, and by then the controller has its pawn.
    EXPECT_TRUE(Log.empty());
    Step();
    EXPECT_EQ(Log, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(Task->bSawPawn);
    EXPECT_TRUE(AI->GetBrainComponent()->IsA<UBehaviorTreeComponent>());
    EXPECT_EQ(AI->GetBrainComponent()->GetAIOwner(), AI);
}

TEST_F(AIControllerTest, UseBlackboardMakesTheComponentOnceAndStartsAfreshOnlyForAnotherAsset)
{
    World->BeginPlay();
    AAIController* AI = SpawnBot(FVector(0.f, 0.f, RestingZ))->GetController<AAIController>();
    // The controller's address serves only as a recognisable non-null marker and is never
    // dereferenced. If the failed call wrote to Out, even a null, the next check would notice.
    UBlackboardComponent* Out = reinterpret_cast<UBlackboardComponent*>(AI);
    EXPECT_FALSE(AI->UseBlackboard(nullptr, Out));
    EXPECT_EQ(Out, reinterpret_cast<UBlackboardComponent*>(AI)) << "left as it was";
    EXPECT_EQ(AI->GetBlackboardComponent(), nullptr);

    UBlackboardData* Keys = MakeBlackboard();
    ASSERT_TRUE(AI->UseBlackboard(Keys, Out));
    ASSERT_NE(Out, nullptr);
    EXPECT_EQ(Out, AI->Blackboard);
    EXPECT_EQ(Out->GetOwner(), AI);
    // The 3 is a probe: it survives when the same asset is used again and goes back to 0 when the
    // asset changes.
    Out->SetValueAsInt("Count", 3);

    UBlackboardComponent* Again = nullptr;
    ASSERT_TRUE(AI->UseBlackboard(Keys, Again));
    EXPECT_EQ(Again, Out);
    EXPECT_EQ(Again->GetValueAsInt("Count"), 3);

    // This asset has the same keys as the first but is a different object, so the reset depends on
    // the asset's identity and not on its contents.
    UBlackboardData* Other = MakeBlackboard();
    ASSERT_TRUE(AI->UseBlackboard(Other, Again));
    EXPECT_EQ(Again, Out);
    EXPECT_EQ(Again->GetBlackboardAsset(), Other);
    EXPECT_EQ(Again->GetValueAsInt("Count"), 0);
}
