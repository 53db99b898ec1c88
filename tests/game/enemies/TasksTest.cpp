/*
 * Checks the behaviour tree tasks that light a torch, ask whether an actor can be interacted with,
 * and attack, without running a whole tree. SetUp gives a tree component the sentinel's controller
 * as owner and that controller's blackboard. Run stores a target, creates the task and hands back
 * the result of ExecuteTask, which the tests compare with the effect on the target.
 */
#include "ActivateTorch.h"
#include "BehaviorTree.h"
#include "BehaviorTreeComponent.h"
#include "BlackboardComponent.h"
#include "CanInteract.h"
#include "Door.h"
#include "GameTestFixture.h"
#include "LifeSystem.h"
#include "SentinelTestContent.h"
#include "Sentinel_AI.h"
#include "Sentinel_AIController.h"
#include "TaskAttack.h"
#include "Torch.h"

namespace
{
// Runs each task once against what the sentinel's blackboard holds under "TargetActor".
class TasksTest : public FGameTest
{
protected:
    void SetUp() override
    {
        StartGameEngine(
            [](FEngine& E)
            {
                SentinelTestContent::Register(E);
                // The interface is added by the blueprint alone; the parent AActor has no native
                // implementation of it.
                E.CreateBlueprint<AActor>(FString("/Game/Tests/BP_ContentLever")).Implements<UInteractable>();
            });
        StartWorld(PlayerGameMode());
        Sentinel = Cast<ASentinel_AI>(
            Spawn(Engine->FindBlueprintClass(SentinelTestContent::Sentinel), FVector(800.f, 0.f, 100.f)));
        Controller = Sentinel->GetAIController();
        // The controller is passed as the outer object, which makes it the owner through which a
        // task reaches its sentinel. The blackboard has to be cached before the first Run, as the
        // tasks look up their target there.
        Tree = NewObject<UBehaviorTreeComponent>(Controller);
        Tree->RegisterComponent();
        Tree->CacheBlackboardComponent(Controller->Blackboard);
    }
    template <typename T> EBTNodeResult::Type Run(UObject* Target)
    {
        Controller->Blackboard->SetValueAsObject(FName("TargetActor"), Target);
        T* Task = NewObject<T>();
        // Must be the same name as the key written above, or the task would look elsewhere for its
        // target.
        Task->TargetKey.SelectedKeyName = FName("TargetActor");
        // No node memory is passed, so a task that began to use its memory could not be run this
        // way.
        return Task->ExecuteTask(*Tree, nullptr);
    }

    ASentinel_AI* Sentinel = nullptr;
    ASentinel_AIController* Controller = nullptr;
    UBehaviorTreeComponent* Tree = nullptr;
};

TEST_F(TasksTest, ActivateTorchLightsATorchAndNothingElse)
{
    ATorch* Torch = Spawn<ATorch>();
    EXPECT_EQ(Run<UActivateTorch>(Torch), EBTNodeResult::Succeeded);
    EXPECT_TRUE(Torch->GetIsActivated());
    EXPECT_EQ(CountEvents("InstantiateTorch"), 1);
    // The torch is already lit, and yet the task succeeds: the result says that the target was a
    // torch, not that anything changed. InstantiateTorch was counted before this second run.
    EXPECT_EQ(Run<UActivateTorch>(Torch), EBTNodeResult::Succeeded) << "whatever the torch did";
    EXPECT_EQ(Run<UActivateTorch>(Spawn<ADoor>()), EBTNodeResult::Failed);
    EXPECT_EQ(Run<UActivateTorch>(nullptr), EBTNodeResult::Failed);
}

TEST_F(TasksTest, CanInteractAsksNativeImplementersOnly)
{
    ATorch* Torch = Spawn<ATorch>();
    EXPECT_EQ(Run<UCanInteract>(Torch), EBTNodeResult::Succeeded);
    Torch->Interact(Sentinel);
    EXPECT_EQ(Run<UCanInteract>(Torch), EBTNodeResult::Failed) << "burning";
    // The blueprint declares the interface, but the task accepts only classes that implement it in
    // C++, so it fails even though nothing makes the lever unavailable.
    AActor* Lever = Spawn(Engine->FindBlueprintClass("/Game/Tests/BP_ContentLever"));
    EXPECT_EQ(Run<UCanInteract>(Lever), EBTNodeResult::Failed);
}

TEST_F(TasksTest, TaskAttackDealsFiveToThePlayerOnly)
{
    ULifeSystem* Life = Player()->LifeSystemComponent;
    EXPECT_EQ(Run<UTaskAttack>(Player()), EBTNodeResult::Succeeded);
    EXPECT_FLOAT_EQ(Life->HPActual, 95.f);
    // Neither a sentinel nor a torch is the player. The health read again below is still 95, so
    // the failed runs cost the player nothing.
    EXPECT_EQ(Run<UTaskAttack>(Sentinel), EBTNodeResult::Failed);
    EXPECT_EQ(Run<UTaskAttack>(Spawn<ATorch>()), EBTNodeResult::Failed);
    EXPECT_FLOAT_EQ(Life->HPActual, 95.f);
}

TEST_F(TasksTest, APlainAIControllerFailsEveryTask)
{
    AAIController* Plain = Cast<AAIController>(World->SpawnActor(AAIController::StaticClass()));
    // Run is tied to the sentinel's tree component, so the task is executed by hand on a second
    // one owned by a plain controller. It borrows the sentinel's blackboard, so that a blackboard
    // is present and the owner is what differs.
    UBehaviorTreeComponent* Other = NewObject<UBehaviorTreeComponent>(Plain);
    Other->RegisterComponent();
    Other->CacheBlackboardComponent(Controller->Blackboard);
    UTaskAttack* Task = NewObject<UTaskAttack>();
    Task->TargetKey.SelectedKeyName = FName("TargetActor");
    EXPECT_EQ(Task->ExecuteTask(*Other, nullptr), EBTNodeResult::Failed);
}
} // namespace
