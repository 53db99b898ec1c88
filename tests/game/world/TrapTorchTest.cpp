/*
 * Plays traps and torches against the player and sentinels in a world with test blueprints.
 * Sentinels trigger an armed trap by entering its box, while the player arms it through
 * CanInteract and Interact, which involve range and mana. Torches work the other way round:
 * sentinels light them and the player puts them out. Results are read from flags, sentinel states
 * and recorded events, and the timed trap test depends on its steps running in order.
 */
#include "AudioComponent.h"
#include "GameTestFixture.h"
#include "ManaSystem.h"
#include "SentinelTestContent.h"
#include "Sentinel_AI.h"
#include "Sentinel_AIController.h"
#include "SkeletalMeshComponent.h"
#include "SoundAttenuation.h"
#include "SoundWave.h"
#include "Torch.h"
#include "Trap.h"

#include <gmock/gmock.h>

namespace
{
class TrapTorchTest : public FGameTest
{
protected:
    void SetUp() override
    {
        StartGameEngine(
            [](FEngine& E)
            {
                SentinelTestContent::Register(E);
                USoundWave* Recharge = E.CreateAsset<USoundWave>(FString("/Game/Tests/S_Recharge"));
                Recharge->Duration = 1.f;
                // No trapType is set here, so this blueprint strikes with the class default, which
                // stuns.
                E.CreateBlueprint<ATrap>(FString("/Game/Tests/BP_StunTrap"))
                    .Default("SoundRecharge", static_cast<USoundBase*>(Recharge))
                    .SubobjectDefault("OverlapCollider", "BoxExtent", FVector(100.f, 100.f, 100.f));
                // The child keeps the recharge sound and the box of the stun trap and changes just
                // the type.
                E.CreateBlueprint(E.FindBlueprintClass(FString("/Game/Tests/BP_StunTrap")),
                                  FString("/Game/Tests/BP_DeathTrap"))
                    .Default("trapType", ETrapType::ETT_Death);
                E.CreateBlueprint<ATorch>(FString("/Game/Tests/BP_PlacedTorch"))
                    .AddComponent<USceneComponent>("Base");
            });
        StartWorld(PlayerGameMode());
        // The player is looked up after StartWorld, since it belongs to the world that call
        // creates.
        Hero = Player();
    }
    ATrap* TrapAt(const char* Path, const FVector& Location)
    {
        return Cast<ATrap>(Spawn(Engine->FindBlueprintClass(Path), Location));
    }
    // A sentinel spawned aside (possessed by then), then moved to Location: it enters what is there.
    ASentinel_AI* SentinelAt(const FVector& Location)
    {
        ASentinel_AI* Sentinel = Cast<ASentinel_AI>(Spawn(
            Engine->FindBlueprintClass(SentinelTestContent::Sentinel), Location + FVector(0.f, 3000.f, 0.f)));
        // The trap reacts to an entry, so the sentinel has to arrive by moving. Callers step a
        // frame afterwards to let the strike happen.
        Sentinel->SetActorLocation(Location);
        return Sentinel;
    }

    AFirstPersonCharacter* Hero = nullptr;
};

TEST_F(TrapTorchTest, TheTrapIsBuiltAsItsPartsSay)
{
    ATrap* Trap = TrapAt("/Game/Tests/BP_StunTrap", FVector(2000.f, 0.f, 100.f));
    EXPECT_EQ(Trap->GetRootComponent()->GetFName(), FName("Root"));
    EXPECT_EQ(Trap->mesh->GetAttachParent(), Trap->GetRootComponent());
    EXPECT_EQ(Trap->OverlapCollider->GetAttachParent(), Trap->mesh);
    ASSERT_NE(Trap->GetAttenuationFilter(), nullptr);
    EXPECT_EQ(Trap->audioEmitterTrap->AttenuationSettings, Trap->GetAttenuationFilter());
    EXPECT_TRUE(Trap->GetAttenuationFilter()->Attenuation.bSpatialize);
    EXPECT_FLOAT_EQ(Trap->GetAttenuationFilter()->Attenuation.FocusVolumeAttenuation, 100.f);
}

TEST_F(TrapTorchTest, AnArmedTrapStrikesEverySentinelThatEntersThenRecharges)
{
    ATrap* Trap = TrapAt("/Game/Tests/BP_StunTrap", FVector(2000.f, 0.f, 100.f));
    // The trap must be armed before anyone enters, because a strike needs isActivated.
    Trap->ActivateTrap();
    EXPECT_EQ(CountEvents("OnActivation"), 1);
    ASentinel_AI* First = SentinelAt(FVector(2000.f, 0.f, 100.f));
    Step();
    StepSeconds(1.f);
    // The trap stays armed for a while after a strike, so a second sentinel entering about 1 s
    // later is struck too and starts a timer of its own.
    ASentinel_AI* Second = SentinelAt(FVector(2000.f, 50.f, 100.f));
    Step();
    EXPECT_EQ(CountEvents("OnAttack"), 2);
    EXPECT_EQ(First->GetStates().Num(), 1);
    EXPECT_EQ(Second->GetStates()[0], ESentinelBuffEnum::ESE_Stun);
    StepSeconds(1.6f); // 2.5 s after the first strike
    EXPECT_FALSE(Trap->isActivated);
    EXPECT_TRUE(Trap->isRecharging);
    EXPECT_EQ(CountEvents("OnRecharging"), 1);
    // The second strike came about 1 s after the first, so its timer of 2.5 s runs out near 3.5 s,
    // inside this step.
    StepSeconds(1.f);
    EXPECT_EQ(CountEvents("OnRecharging"), 2) << "every strike's timer recharges";
    ASentinel_AI* Third = SentinelAt(FVector(2000.f, -50.f, 100.f));
    Step();
    EXPECT_TRUE(Third->GetStates().IsEmpty()) << "a recharging trap strikes nobody";
    // The clock now stands near 32.6 s. The first recharge began near 2.5 s and lasts about 30 s,
    // so it has ended, while the one begun near 3.5 s ends during the next second.
    StepSeconds(29.f);
    EXPECT_FALSE(Trap->isRecharging);
    EXPECT_EQ(CountEvents("OnDesactivation"), 1);
    StepSeconds(1.f);
    EXPECT_EQ(CountEvents("OnDesactivation"), 2);
}

TEST_F(TrapTorchTest, ADeathTrapKillsFromBehindAndThePlayerPassesUnharmed)
{
    ATrap* Trap = TrapAt("/Game/Tests/BP_DeathTrap", Hero->GetActorLocation() + FVector(150.f, 0.f, 0.f));
    Trap->ActivateTrap();
    // The starting point is saved before the player walks in, so that the player can leave the box
    // again and the sentinel enters it alone.
    const FVector Away = Hero->GetActorLocation();
    Hero->SetActorLocation(Trap->GetActorLocation());
    Step();
    EXPECT_EQ(CountEvents("OnAttack"), 0);
    Hero->SetActorLocation(Away);
    Step();
    ASentinel_AI* Sentinel = SentinelAt(Trap->GetActorLocation());
    Step();
    ASSERT_EQ(Sentinel->GetStates().Num(), 1);
    // The kill is recorded as the state ESE_DeadBack, the only entry in the sentinel's list.
    EXPECT_EQ(Sentinel->GetStates()[0], ESentinelBuffEnum::ESE_DeadBack);
}

TEST_F(TrapTorchTest, ThePlayerArmsAnIdleTrapInRangeForItsPrice)
{
    UManaSystem* Mana = Hero->ManaSystemComponent;
    // Exactly 200 units is still in range; the second trap, at 200.5, is not.
    ATrap* Trap = TrapAt("/Game/Tests/BP_StunTrap", Hero->GetActorLocation() + FVector(200.f, 0.f, 0.f));
    EXPECT_TRUE(Trap->CanInteract(Hero));
    // Mana must be strictly greater than the price, so even a trap that costs 0 is refused to a
    // player with no mana at all.
    Mana->MPActual = 0.f;
    EXPECT_FALSE(Trap->CanInteract(Hero)) << "0 is not more than a price of 0";
    Mana->MPActual = 50.f;
    Trap->Interact(Hero);
    EXPECT_TRUE(Trap->isActivated);
    EXPECT_FLOAT_EQ(Mana->MPActual, 50.f);
    // Paying 0 leaves the mana at 50 but still sets the time to leave combat to 10.
    EXPECT_FLOAT_EQ(Mana->ActualTimeToExitCombat, 10.f) << "a price of 0 still counts as a payment";
    EXPECT_FALSE(Trap->CanInteract(Hero)) << "armed";
    ATrap* Far = TrapAt("/Game/Tests/BP_StunTrap", Hero->GetActorLocation() + FVector(200.5f, 0.f, 0.f));
    EXPECT_FALSE(Far->CanInteract(Hero));
}

TEST_F(TrapTorchTest, EnemyInteractionSoundPlaysTheChosenSound)
{
    ATrap* Trap = TrapAt("/Game/Tests/BP_StunTrap", FVector(2000.f, 0.f, 100.f));
    Trap->EnemyInteractionSound(ERechargeTrap);
    EXPECT_TRUE(Trap->audioEmitterTrap->IsPlaying());
    EXPECT_EQ(Trap->audioEmitterTrap->Sound, Trap->SoundRecharge);
    // The recharge sound is playing at this point, so the missing attack sound is seen to replace
    // it and stop the emitter, not merely to leave it silent.
    Trap->EnemyInteractionSound(EAttackTrap);
    EXPECT_EQ(Trap->audioEmitterTrap->Sound, nullptr) << "no attack sound set";
    EXPECT_FALSE(Trap->audioEmitterTrap->IsPlaying());
}

TEST_F(TrapTorchTest, SentinelsLightTorchesFromAnywhereAndThePlayerPutsThemOut)
{
    ATorch* Torch = Cast<ATorch>(Spawn(Engine->FindBlueprintClass("/Game/Tests/BP_PlacedTorch"),
                                       Hero->GetActorLocation() + FVector(500, 0, 0)));
    // The sentinel stands thousands of units away, which shows that the range limit on the player
    // does not apply to it.
    ASentinel_AI* Sentinel = SentinelAt(FVector(10000.f, 0.f, 100.f));
    EXPECT_TRUE(Torch->CanInteract(Sentinel));
    EXPECT_FALSE(Torch->CanInteract(Hero)) << "not burning";
    // Interact on an unlit torch raises SetActiveTorch even for the player, but the torch stays
    // unlit, as the sentinel's later lighting shows. The events are then cleared so that they do
    // not add to its count.
    Torch->Interact(Hero);
    EXPECT_THAT(EventsNamed(), testing::Contains(testing::EndsWith(".SetActiveTorch")));
    ClearEvents();
    Torch->Interact(Sentinel);
    // The first lighting raises two events in total. The relighting at the end raises
    // SetActiveTorch without InstantiateTorch.
    EXPECT_EQ(EventsNamed("InstantiateTorch").size() + EventsNamed("SetActiveTorch").size(), 2u);
    EXPECT_TRUE(Torch->GetIsActivated());
    EXPECT_FALSE(Torch->CanInteract(Sentinel)) << "burning";
    EXPECT_TRUE(Torch->CanInteract(Hero)) << "500 units away";
    ClearEvents();
    Torch->Interact(Sentinel);
    EXPECT_EQ(CountEvents("SetActiveTorch") + CountEvents("InstantiateTorch"), 0)
        << "nothing to do on a burning torch";
    Hero->SetActorLocation(Hero->GetActorLocation() - FVector(1.f, 0.f, 0.f));
    EXPECT_FALSE(Torch->CanInteract(Hero)) << "501 units away";
    // Interact does not repeat the range test of CanInteract, so callers that want the 500-unit
    // limit have to ask CanInteract first.
    Torch->Interact(Hero);
    EXPECT_FALSE(Torch->GetIsActivated()) << "a direct Interact still puts it out";
    ClearEvents();
    Torch->Interact(Sentinel);
    EXPECT_EQ(CountEvents("InstantiateTorch"), 0);
    EXPECT_EQ(CountEvents("SetActiveTorch"), 1);
    // A null actor gets a plain refusal, so callers may pass one to CanInteract.
    EXPECT_FALSE(Torch->CanInteract(nullptr));
}
} // namespace
