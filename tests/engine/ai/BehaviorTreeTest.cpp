/*
 * Runs small behaviour trees on a spawned bot and checks which tasks start, finish and abort, and
 * in what order. Each test fills a tree with the builder, starts it through the bot's AI
 * controller and then steps the world frame by frame. The tasks append their labels to the
 * fixture's shared Log, so comparing Log with a list checks order and count at once. A tree must
 * be built before it is run, and its blackboard can be written once it runs. A finish, a key
 * change or an abort shows its effect at the next step, not at the call.
 */
#include "AITestTypes.h"
#include "BTTask_Wait.h"
#include "BehaviorTreeBuilder.h"
#include "BehaviorTreeComponent.h"
#include "BlackboardComponent.h"

#include <gtest/gtest.h>

namespace
{
// Counts its ticks and whether it is relevant.
class UAiTestService : public UBTService
{
    DECLARE_CLASS(UAiTestService, UBTService)
public:
    // A quarter second is 15 frames at 60 per second, so the half-second wait in the test below
    // leaves room for exactly two ticks.
    UAiTestService() { Interval = 0.25f; }
    int32 Ticks = 0;
    // Goes up on entry and down on exit, so 0 after a run means the two calls were balanced.
    int32 Active = 0;
    void TickNode(UBehaviorTreeComponent&, uint8*, float) override { ++Ticks; }
    void OnBecomeRelevant(UBehaviorTreeComponent&, uint8*) override { ++Active; }
    void OnCeaseRelevant(UBehaviorTreeComponent&, uint8*) override { --Active; }
};
} // namespace

IMPLEMENT_CLASS(UAiTestService, "/Script/QuobelTests")
void UAiTestService::RegisterClass(TClassBuilder<UAiTestService>&) {}

// SetUp leaves Tree without a root: each test gives it its nodes, then calls Run. Bot and AI stay
// null until then, so TreeComponent and Board may not be used earlier.
class BehaviorTreeTest : public FAITest
{
protected:
    void SetUp() override
    {
        FAITest::SetUp();
        MakeWorld();
        Tree = NewObject<UBehaviorTree>(GetTransientPackage(), FName("BT_Test"));
        // The asset goes on the tree because running the tree sets up the AI's blackboard from it.
        Tree->BlackboardAsset = MakeBlackboard();
    }

    // A bot whose AI runs Tree.
    AAIController* Run()
    {
        Bot = SpawnBot(FVector(0.f, 0.f, RestingZ));
        AI = Bot->GetController<AAIController>();
        // This is EXPECT and not ASSERT because a fatal assertion returns without a value, which a
        // function returning a pointer cannot do.
        EXPECT_TRUE(AI->RunBehaviorTree(Tree));
        return AI;
    }
    UBehaviorTreeComponent* TreeComponent() const
    {
        return Cast<UBehaviorTreeComponent>(AI->GetBrainComponent());
    }
    UBlackboardComponent* Board() const { return AI->GetBlackboardComponent(); }

    UBehaviorTree* Tree = nullptr;
    AAiTestBot* Bot = nullptr;
    AAIController* AI = nullptr;
};

TEST_F(BehaviorTreeTest, ASelectorTakesTheFirstChildWhoseDecoratorPassesAndStartsOverWhenItEnds)
{
    // With isStun unset the first task is skipped. The sequence runs "look", stops at "fail"
    // before reaching "never" and so fails, which sends the selector on to "fallback".
    FBehaviorTreeBuilder(*Tree)
        .Selector()
        .BlackboardCondition("isStun")
        .Task(MakeTask(Tree, "stunned"))
        .Sequence()
        .Task(MakeTask(Tree, "look"))
        .Task(MakeTask(Tree, "fail", EBTNodeResult::Failed))
        .Task(MakeTask(Tree, "never"))
        .End()
        .Task(MakeTask(Tree, "fallback"))
        .End();
    World->BeginPlay();
    Run();
    EXPECT_TRUE(Log.empty()) << "the first step waits for the next tick";
    EXPECT_EQ(Board()->GetBlackboardAsset(), Tree->BlackboardAsset) << "set up from the tree's asset";

    // One step is enough for all three tasks, since each ends within its own execution and the
    // search goes straight on.
    Step();
    EXPECT_EQ(Log, (std::vector<std::string>{"look", "fail", "fallback"}));
    Log.clear();
    // "fallback" has already ended the root, so nothing needs aborting here: the new value is seen
    // when the next search begins.
    Board()->SetValueAsBool("isStun", true);
    Step();
    EXPECT_EQ(Log, (std::vector<std::string>{"stunned"})) << "each tick starts over from the root";
}

TEST_F(BehaviorTreeTest, ALatentTaskRunsUntilItIsFinishedAndTheTreeGoesOnAtTheNextTick)
{
    UAiTestTask* Latent = MakeTask(Tree, "latent", EBTNodeResult::InProgress);
    FBehaviorTreeBuilder(*Tree).Sequence().Task(Latent).Task(MakeTask(Tree, "after")).End();
    World->BeginPlay();
    Run();
    // Five frames give one entry: a task in progress is not executed again.
    Step(5);
    EXPECT_EQ(Log, (std::vector<std::string>{"latent"}));
    EXPECT_EQ(TreeComponent()->GetActiveNode(), Latent);

    // Finished from outside the tree's tick (a timer, a message).
    Latent->FinishLatentTask(*TreeComponent(), EBTNodeResult::Succeeded);
    // Had this second result counted, the sequence would have failed and "after" would be missing
    // from the log below.
    Latent->FinishLatentTask(*TreeComponent(), EBTNodeResult::Failed); // only the first counts
    // The call has not even logged "latent finished" yet; that entry and the next task both come
    // with the step below.
    EXPECT_EQ(Log, (std::vector<std::string>{"latent"}));
    Step();
    EXPECT_EQ(Log, (std::vector<std::string>{"latent", "latent finished", "after"}));
    Step();
    EXPECT_EQ(Log, (std::vector<std::string>{"latent", "latent finished", "after", "latent"}))
        << "the root ended: the tree starts over at the next tick";
}

TEST_F(BehaviorTreeTest, AKeyChangeAbortsTheLowerPriorityBranchAndThenItsOwn)
{
    // The sentinel's shape: stunned leaves the patrol at once, and the end of the stun leaves the stun.
    FBehaviorTreeBuilder(*Tree)
        .Selector()
        .BlackboardCondition("isStun", EBasicKeyOperation::Set, EBTFlowAbortMode::Both)
        .Task(MakeTask(Tree, "stunned", EBTNodeResult::InProgress))
        .Sequence()
        .Task(MakeTask(Tree, "patrol", EBTNodeResult::InProgress))
        .End()
        .End();
    // Expected course: "patrol" starts because isStun is unset, setting the key aborts it in
    // favour of "stunned", and clearing the key aborts "stunned" in turn. Both tasks stay in
    // progress, so it takes an abort to move the tree on.
    World->BeginPlay();
    Run();
    Step(3);
    EXPECT_EQ(Log, (std::vector<std::string>{"patrol"}));

    Board()->SetValueAsBool("isStun", true);
    EXPECT_EQ(Log.size(), 1u) << "the abort waits for the tree's tick";
    Step();
    // The old task's abort is logged before the new one starts, so the two branches never overlap.
    EXPECT_EQ(Log, (std::vector<std::string>{"patrol", "patrol aborted", "stunned"}));

    // A change of another key does not disturb it.
    Board()->SetValueAsInt("Count", 5);
    Step(2);
    EXPECT_EQ(Log.size(), 3u);

    // The condition now fails for the branch it guards, which is the other half of Both.
    Board()->SetValueAsBool("isStun", false);
    Step();
    EXPECT_EQ(Log,
              (std::vector<std::string>{"patrol", "patrol aborted", "stunned", "stunned aborted", "patrol"}));
}

TEST_F(BehaviorTreeTest, DecoratorsTestNumbersAndSetKeysAndCanBeInverted)
{
    // Decorate puts one decorator on the "guarded" task, Write sets the key, and bPasses says
    // whether "guarded" runs or the search falls through to "other".
    struct FCase
    {
        const char* Name;
        std::function<void(FBehaviorTreeBuilder&)> Decorate;
        std::function<void(UBlackboardComponent&)> Write;
        bool bPasses;
    };
    // Compare takes an integer operand and then a float one; the key's type decides which counts.
    // Greater is strict, so 0.6 passes against 0.5 but 0.5 does not. A zero vector counts as set,
    // because an unset vector holds a special invalid value instead. An unknown key fails even
    // when asked for NotSet.
    const FCase Cases[] = {
        {"float greater",
         [](FBehaviorTreeBuilder& B)
         { B.BlackboardCompare("Alertness", EArithmeticKeyOperation::Greater, 0, 0.5f); },
         [](UBlackboardComponent& B) { B.SetValueAsFloat("Alertness", 0.6f); }, true},
        {"float not greater",
         [](FBehaviorTreeBuilder& B)
         { B.BlackboardCompare("Alertness", EArithmeticKeyOperation::Greater, 0, 0.5f); },
         [](UBlackboardComponent& B) { B.SetValueAsFloat("Alertness", 0.5f); }, false},
        {"enum equal",
         [](FBehaviorTreeBuilder& B)
         { B.BlackboardCompare("State", EArithmeticKeyOperation::Equal, 2, 0.f); },
         [](UBlackboardComponent& B) { B.SetValueAsEnum("State", 2); }, true},
        {"int less or equal",
         [](FBehaviorTreeBuilder& B)
         { B.BlackboardCompare("Count", EArithmeticKeyOperation::LessOrEqual, 3, 0.f); },
         [](UBlackboardComponent& B) { B.SetValueAsInt("Count", 4); }, false},
        {"vector set", [](FBehaviorTreeBuilder& B) { B.BlackboardCondition("PatrolLocation"); },
         [](UBlackboardComponent& B) { B.SetValueAsVector("PatrolLocation", FVector::ZeroVector); }, true},
        {"object not set",
         [](FBehaviorTreeBuilder& B) { B.BlackboardCondition("TargetActor", EBasicKeyOperation::NotSet); },
         [](UBlackboardComponent&) {}, true},
        {"unknown key",
         [](FBehaviorTreeBuilder& B) { B.BlackboardCondition("Nope", EBasicKeyOperation::NotSet); },
         [](UBlackboardComponent&) {}, false},
        {"inverted",
         [](FBehaviorTreeBuilder& B)
         {
             B.Decorator<UBTDecorator_Blackboard>(
                 [](UBTDecorator_Blackboard& D)
                 {
                     D.BlackboardKey.SelectedKeyName = "isStun";
                     // isStun is unset, so the plain condition fails and its inverse lets the task
                     // run.
                     D.bInverseCondition = true;
                 });
         },
         [](UBlackboardComponent&) {}, true},
    };
    World->BeginPlay();
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Each case needs its own tree, as one that has run takes no more children.
        Tree = NewObject<UBehaviorTree>(GetTransientPackage());
        Tree->BlackboardAsset = MakeBlackboard();
        Log.clear();
        FBehaviorTreeBuilder Builder(*Tree);
        Builder.Selector();
        Case.Decorate(Builder);
        Builder.Task(MakeTask(Tree, "guarded")).Task(MakeTask(Tree, "other")).End();
        Run();
        // The blackboard exists once Run has started the tree, and the first search waits for the
        // step, so a value written between the two is in time.
        Case.Write(*Board());
        Step();
        EXPECT_EQ(Log.front(), Case.bPasses ? "guarded" : "other");
        // A bot left alive would keep logging into the shared Log during the next case, and would
        // stand where the next bot spawns.
        Bot->Destroy();
    }
}

TEST_F(BehaviorTreeTest, WaitTakesItsTimeAndServicesTickWhileTheirBranchRuns)
{
    UAiTestService* Service = NewObject<UAiTestService>(Tree);
    // "waited" fails on purpose: the sequence then ends, its service with it, and the selector
    // moves to "idle", which holds the tree still for the checks.
    FBehaviorTreeBuilder(*Tree)
        .Selector()
        .Sequence()
        .Service(Service)
        .Wait(0.5f)
        .Task(MakeTask(Tree, "waited", EBTNodeResult::Failed))
        .End()
        .Task(MakeTask(Tree, "idle", EBTNodeResult::InProgress))
        .End();
    World->BeginPlay();
    Run();
    const int32 Frames = StepUntil([this]() { return !Log.empty(); }, 120);
    // The wait starts in the first tick and lasts 30 frames.
    EXPECT_EQ(Frames, 31);
    EXPECT_EQ(Log, (std::vector<std::string>{"waited", "idle"}));
    EXPECT_EQ(Service->Ticks, 2) << "every quarter second of the half-second wait";
    // The two ticks above show that the service had been relevant, so 0 is not just its starting
    // value.
    EXPECT_EQ(Service->Active, 0) << "it ceased with its branch";
}

TEST_F(BehaviorTreeTest, BrokenTreesDoNotRunAndTheBuilderSaysWhatWentWrong)
{
    World->BeginPlay();
    // Run is not used here because it expects the tree to start.
    AI = SpawnBot(FVector(0.f, 0.f, RestingZ))->GetController<AAIController>();
    EXPECT_FALSE(AI->RunBehaviorTree(nullptr));
    EXPECT_FALSE(AI->RunBehaviorTree(Tree)) << "no root";

    // A node shared by two branches.
    UAiTestTask* Shared = MakeTask(Tree, "shared");
    // The builder is given the same node twice, and it is running the tree that must be refused.
    FBehaviorTreeBuilder(*Tree).Selector().Task(Shared).Task(Shared).End();
    EXPECT_FALSE(AI->RunBehaviorTree(Tree));

    const struct
    {
        const char* Name;
        // The tree is passed as well as the builder so that tasks can be created for it.
        std::function<void(FBehaviorTreeBuilder&, UBehaviorTree&)> Write;
        bool bValid;
    } Cases[] = {
        {"well formed",
         [this](FBehaviorTreeBuilder& B, UBehaviorTree& T) { B.Selector().Task(MakeTask(&T, "a")).End(); },
         true},
        {"a leaf as the root",
         [this](FBehaviorTreeBuilder& B, UBehaviorTree& T) { B.Task(MakeTask(&T, "a")); }, false},
        {"one End too many", [](FBehaviorTreeBuilder& B, UBehaviorTree&) { B.Selector().End().End(); },
         false},
        {"left open", [](FBehaviorTreeBuilder& B, UBehaviorTree&) { B.Selector().Sequence().End(); }, false},
        {"a second root",
         [](FBehaviorTreeBuilder& B, UBehaviorTree&) { B.Selector().End().Sequence().End(); }, false},
        {"nothing to guard",
         [](FBehaviorTreeBuilder& B, UBehaviorTree&) { B.Selector().BlackboardCondition("isStun").End(); },
         false},
    };
    for (const auto& Case : Cases)
    {
        // A fresh tree each time, so that a root from an earlier case cannot make this one fail.
        UBehaviorTree* Other = NewObject<UBehaviorTree>(GetTransientPackage());
        FBehaviorTreeBuilder Builder(*Other);
        Case.Write(Builder, *Other);
        EXPECT_EQ(Builder.IsValid(), Case.bValid) << Case.Name;
    }
}

TEST_F(BehaviorTreeTest, ATreeThatHasRunCannotChangeAndStopsWithItsPawn)
{
    FBehaviorTreeBuilder(*Tree).Selector().Task(MakeTask(Tree, "latent", EBTNodeResult::InProgress)).End();
    World->BeginPlay();
    Run();
    Step();
    EXPECT_FALSE(Tree->RootNode->AddChild(MakeTask(Tree, "late")));
    // A weak pointer can be asked about the component after it is gone, where a raw one would
    // dangle.
    TWeakObjectPtr<UBehaviorTreeComponent> Component = TreeComponent();
    Bot->Destroy();
    Step(2);
    EXPECT_FALSE(Component.IsValid()) << "the AI went with its pawn, and its tree with it";
    // Destroying the pawn aborts the running task, so it gets its chance to clean up.
    EXPECT_EQ(Log, (std::vector<std::string>{"latent", "latent aborted"}));
}
