/*
 * Checks how sentinel controllers rank, share and drop targets. SetUp runs a survival game until
 * the first wave is complete, because controllers spawned by the same manager affect each other's
 * targets. The tests add or remove targets and then compare three records that can disagree: the
 * Targets list, the current target and the "TargetActor" blackboard entry. Some tests write to
 * Targets directly, to list an actor without triggering a choice.
 */
#include "AIManager.h"
#include "AISpawnPoint.h"
#include "BlackboardComponent.h"
#include "GameTestFixture.h"
#include "SentinelTestContent.h"
#include "Sentinel_AI.h"
#include "Sentinel_AIController.h"
#include "SurvivalGameMode.h"
#include "TargetType.h"
#include "Torch.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;

// Sentinels spawned by the wave manager (so that they share targets), and targets of each rank.
class TargetsTest : public FGameTest
{
protected:
    void SetUp() override
    {
        StartGameEngine(
            [](FEngine& E)
            {
                SentinelTestContent::Register(E);
                E.CreateBlueprint<AAISpawnPoint>(FString("/Game/Tests/BP_TargetsSpawn"))
                    .AddComponent<USceneComponent>("Marker");
                // Both are sounds and differ only in sharing: the name test sets
                // bAllowMultipleFocus to true for BP_Crowd and false for BP_Noise.
                for (const char* Path : {"/Game/Tests/BP_Noise", "/Game/Tests/BP_Crowd"})
                    E.CreateBlueprint<AGameTestBlock>(FString(Path))
                        .AddComponent<UTargetType>("Type")
                        .SubobjectDefault("Type", "targetEnum", ETargetEnum::TE_Sound)
                        .SubobjectDefault("Type", "bAllowMultipleFocus",
                                          FString(Path).EndsWith(FString("Crowd")));
                // No targetEnum is set here, so the torch keeps the default rank of the component.
                E.CreateBlueprint<ATorch>(FString("/Game/Tests/BP_TargetTorch"))
                    .AddComponent<USceneComponent>("Base")
                    .AddComponent<UTargetType>("Type");
            });
        // The spawn point is placed in the callback that runs before play begins, since without
        // one no wave would start.
        StartWorld(
            ASurvivalGameMode::StaticClass(), [&]()
            { Spawn(Engine->FindBlueprintClass("/Game/Tests/BP_TargetsSpawn"), FVector(500.f, 0.f, 0.f)); });
        ASSERT_NE(Player()->FindComponentByClass<UTargetType>(), nullptr)
            << "the fixture's player is a target";
        // The wave starts after about 5 s and its sentinels come 2.5 s apart, the last at about 10
        // s.
        StepSeconds(11.f); // the first wave: three sentinels
        Manager = Cast<ASurvivalGameMode>(World->GetAuthGameMode())->GetAIManager();
        // The three lookups below need exactly these entries to exist.
        ASSERT_EQ(Manager->GetSentinels().Num(), 3);
        A = Manager->GetSentinels()[0]->GetAIController();
        B = Manager->GetSentinels()[1]->GetAIController();
        C = Manager->GetSentinels()[2]->GetAIController();
    }
    AActor* Make(const char* Path)
    {
        return Spawn(Engine->FindBlueprintClass(Path), FVector(0.f, 800.f, 50.f));
    }
    static std::vector<AActor*> List(ASentinel_AIController* Controller)
    {
        std::vector<AActor*> Out;
        // The entries are weak, so a destroyed target shows up as null in the result instead of
        // being left out.
        for (const TWeakObjectPtr<AActor>& Entry : Controller->Targets)
            Out.push_back(Entry.Get());
        return Out;
    }
    static UObject* Board(ASentinel_AIController* Controller)
    {
        return Controller->Blackboard->GetValueAsObject(FName("TargetActor"));
    }

    UAIManager* Manager = nullptr;
    ASentinel_AIController* A = nullptr;
    ASentinel_AIController* B = nullptr;
    ASentinel_AIController* C = nullptr;
};

TEST_F(TargetsTest, ThePlayerOutranksSoundsAndTorchesStayListed)
{
    AActor* Torch = Make("/Game/Tests/BP_TargetTorch");
    AActor* Noise = Make("/Game/Tests/BP_Noise");
    // The targets arrive in rising rank, so each one takes over from the one before. The outranked
    // torch stays listed as a fallback, whereas a sound displaced by the player is removed.
    A->AddTarget(Torch);
    EXPECT_EQ(A->GetActualTarget(), Torch) << "an unlit torch is usable";
    A->AddTarget(Noise);
    EXPECT_EQ(A->GetActualTarget(), Noise);
    EXPECT_THAT(List(A), ElementsAre(Torch, Noise));
    A->AddTarget(Player());
    EXPECT_EQ(A->GetActualTarget(), Player());
    EXPECT_THAT(List(A), ElementsAre(Torch, Player())) << "the replaced sound leaves the list";
    EXPECT_EQ(Board(A), Player());
    AActor* Another = Make("/Game/Tests/BP_Noise");
    A->AddTarget(Another);
    EXPECT_THAT(List(A), ElementsAre(Torch, Player())) << "a sound under the player is not listed";
    // Neither a target already listed nor a null one adds an entry.
    A->AddTarget(Player());
    A->AddTarget(nullptr);
    EXPECT_EQ(List(A).size(), 2u);
}

TEST_F(TargetsTest, ASingleFocusTargetIsHeldByOneSentinelAtATime)
{
    A->AddTarget(Player());
    ASSERT_EQ(A->GetActualTarget(), Player());
    // The player is entered in B's list but refused when B chooses, because a single-focus target
    // already has a holder. Hence the list is not empty while the current target is null.
    B->AddTarget(Player());
    EXPECT_EQ(B->GetActualTarget(), nullptr) << "refused: A holds it";
    EXPECT_EQ(Board(B), nullptr);
    EXPECT_TRUE(B->HaveATarget());
    // GetTarget is no plain getter: it chooses again and removes targets that cannot be used,
    // which is why HaveATarget changes its answer afterwards.
    EXPECT_EQ(B->GetTarget(), nullptr);
    EXPECT_FALSE(B->HaveATarget()) << "dropped by the next choice";

    // Dropping it takes it from the others, who choose again without a blackboard write.
    B->Targets.Add(Player());
    A->RemoveCurrentTarget();
    EXPECT_EQ(A->GetActualTarget(), nullptr);
    EXPECT_EQ(Board(A), nullptr);
    EXPECT_TRUE(List(B).empty());
}

TEST_F(TargetsTest, AMultiFocusTargetIsSharedAndDroppedForAll)
{
    AActor* Crowd = Make("/Game/Tests/BP_Crowd");
    for (ASentinel_AIController* Controller : {A, B, C})
    {
        Controller->AddTarget(Crowd);
        EXPECT_EQ(Controller->GetActualTarget(), Crowd);
    }
    // One controller's removal reaches all three, since the target is gone for everyone and not
    // just for B.
    B->RemoveCurrentTarget();
    for (ASentinel_AIController* Controller : {A, B, C})
    {
        EXPECT_TRUE(List(Controller).empty());
        EXPECT_EQ(Controller->GetActualTarget(), nullptr);
    }
    // Only the controller that drops the target writes its blackboard, so A's entry still names
    // Crowd while its current target is null. Code that reads the entry must not assume the two
    // agree.
    EXPECT_EQ(Board(A), Crowd) << "the others' blackboards are not written";
    EXPECT_EQ(Board(B), nullptr);
}

TEST_F(TargetsTest, BurningTorchesAreNotUsable)
{
    ATorch* Torch = Cast<ATorch>(Make("/Game/Tests/BP_TargetTorch"));
    // Interacting lights the torch, and it is the lit state that makes it unusable as a target.
    Torch->Interact(Cast<ASentinel_AI>(A->GetPawn()));
    ASSERT_TRUE(Torch->GetIsActivated());
    A->AddTarget(Torch);
    EXPECT_TRUE(List(A).empty()) << "a burning torch is not taken";
    AActor* Noise = Make("/Game/Tests/BP_Crowd");
    A->AddTarget(Noise);
    // Whether a torch is usable is examined when a target is chosen. With a sound as the current
    // target, the lower-ranked torch causes no choice, so it enters the list unexamined until
    // GetTarget runs.
    A->AddTarget(Torch);
    EXPECT_THAT(List(A), ElementsAre(Noise, Torch)) << "under a sound, a torch is appended untested";
    EXPECT_EQ(A->GetTarget(), Noise);
    EXPECT_THAT(List(A), ElementsAre(Noise)) << "and dropped by the next choice";
}

TEST_F(TargetsTest, RemovingFromTheListChoosesAnewOnlyForTheCurrent)
{
    AActor* First = Make("/Game/Tests/BP_TargetTorch");
    AActor* Second = Make("/Game/Tests/BP_TargetTorch");
    A->AddTarget(First);
    // Written directly, so that Second is listed without A choosing anew.
    A->Targets.Add(Second);
    // An actor that is not in the list changes nothing.
    A->RemoveTargetFromList(Make("/Game/Tests/BP_Noise"));
    EXPECT_THAT(List(A), ElementsAre(First, Second));
    A->RemoveTargetFromList(Second);
    EXPECT_EQ(A->GetActualTarget(), First);
    A->Targets.Add(Second);
    // First is the current target, so removing it forces a new choice, and Second takes over. The
    // blackboard is not updated by this route and keeps naming First.
    A->RemoveTargetFromList(First);
    EXPECT_EQ(A->GetActualTarget(), Second);
    EXPECT_EQ(Board(A), First) << "not written";
}

TEST_F(TargetsTest, ADestroyedTargetIsPassedOver)
{
    AActor* Noise = Make("/Game/Tests/BP_Noise");
    AActor* Torch = Make("/Game/Tests/BP_TargetTorch");
    A->AddTarget(Torch);
    A->AddTarget(Noise);
    Noise->Destroy();
    // One frame lets the destruction take effect. The noise outranked the torch, so the next
    // choice can fall on the torch only by passing over the dead entry.
    Step();
    EXPECT_EQ(A->GetTarget(), Torch);
    A->RemoveCurrentTarget();
    EXPECT_EQ(A->GetActualTarget(), Torch);
}
} // namespace
