/*
 * Checks doors that the player opens by paying mana. CanInteract answers from the distance, the
 * mana held and whether the door is already open; Interact takes the price, marks the door as open
 * and raises OpenDoor for content. Interact does not ask CanInteract, so a caller has to do that
 * first. Both are also called through the interface's static Execute_ functions, which reach a
 * Blueprint override where there is one.
 */
#include "Door.h"
#include "GameTestFixture.h"
#include "ManaSystem.h"

#include <gmock/gmock.h>

namespace
{
class DoorTest : public FGameTest
{
protected:
    void SetUp() override
    {
        StartGameEngine(
            [](FEngine& E) {
                // In the engine an actor gets its transform from a scene component, and the range
                // checks need a door with a real location.
                E.CreateBlueprint<ADoor>(FString("/Game/Tests/BP_TestDoor"))
                    .AddComponent<USceneComponent>("Frame");
            });
        StartWorld(PlayerGameMode());
        Hero = Player();
        Mana = Hero->ManaSystemComponent;
    }
    // A door at this distance from the player, along X.
    ADoor* DoorAt(float Distance)
    {
        return Cast<ADoor>(Spawn(Engine->FindBlueprintClass("/Game/Tests/BP_TestDoor"),
                                 Hero->GetActorLocation() + FVector(Distance, 0.f, 0.f)));
    }

    AFirstPersonCharacter* Hero = nullptr;
    UManaSystem* Mana = nullptr;
};

TEST_F(DoorTest, ThePlayerInRangeWithMoreManaThanThePriceMayOpen)
{
    // The range includes its limit: 150 is accepted and 150.5 is not. The price is 300 and mana
    // must be above it, so exactly 300 fails even at distance 0.
    struct FCase
    {
        float Distance;
        float Mana;
        bool bCan;
    } Cases[] = {{150.f, 300.5f, true}, {150.5f, 300.5f, false}, {0.f, 300.f, false}, {10.f, 1000.f, true}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.Distance << " away with " << Case.Mana);
        ADoor* Door = DoorAt(Case.Distance);
        Mana->MPMax = 2000.f;
        Mana->MPActual = Case.Mana;
        EXPECT_EQ(Door->CanInteract(Hero), Case.bCan);
        EXPECT_EQ(IInteractable::Execute_CanInteract(Door, Hero), Case.bCan);
    }
}

TEST_F(DoorTest, InteractTakesThePriceAndRaisesOpenDoorButUnlocksNothing)
{
    ADoor* Door = DoorAt(50.f);
    Mana->MPMax = 1000.f;
    Mana->MPActual = 300.5f;
    IInteractable::Execute_Interact(Door, Hero);
    EXPECT_TRUE(Door->bIsActivate);
    EXPECT_FLOAT_EQ(Mana->MPActual, 0.5f);
    EXPECT_FLOAT_EQ(Mana->ActualTimeToExitCombat, 10.f);
    EXPECT_EQ(CountEvents("OpenDoor"), 1);
    EXPECT_FALSE(Door->CanInteract(Hero)) << "an open door cannot be used again";

    // Interact itself tests nothing: a player who can pay opens it again.
    Mana->MPActual = 700.f;
    // 700 - 300 = 400. The mana was set anew because the 0.5 left by the first opening could not
    // pay again.
    Door->Interact(Hero);
    EXPECT_FLOAT_EQ(Mana->MPActual, 400.f);
    EXPECT_EQ(CountEvents("OpenDoor"), 2);
}

TEST_F(DoorTest, OnlyThePlayerWithEnoughManaOpens)
{
    ADoor* Door = DoorAt(50.f);
    // 100 does not cover the price of 300. The door opens only after a successful payment, so
    // nothing changes.
    Mana->MPActual = 100.f;
    Door->Interact(Hero);
    EXPECT_FALSE(Door->bIsActivate);
    EXPECT_FLOAT_EQ(Mana->MPActual, 100.f);

    // The stranger stands at the door's own location, so distance cannot be the reason for the
    // refusal.
    AGameTestBlock* Stranger = Spawn<AGameTestBlock>(Door->GetActorLocation());
    EXPECT_FALSE(Door->CanInteract(Stranger));
    Door->Interact(Stranger);
    Door->Interact(nullptr);
    EXPECT_FALSE(Door->CanInteract(nullptr));
    EXPECT_FALSE(Door->bIsActivate);
    EXPECT_EQ(CountEvents("OpenDoor"), 0);
}

TEST_F(DoorTest, ABlueprintOverrideAnswersThroughTheStaticCaller)
{
    // The engine and the world are started again after SetUp, while Hero and Mana still hold what
    // SetUp found, so the rest of the test must not use them.
    StartGameEngine(
        [](FEngine& E)
        {
            E.CreateBlueprint<ADoor>(FString("/Game/Tests/BP_AlwaysDoor"))
                .Function("CanInteract", [](ADoor*, AActor*) { return true; });
        });
    StartWorld(PlayerGameMode());
    ADoor* Door = Cast<ADoor>(Spawn(Engine->FindBlueprintClass("/Game/Tests/BP_AlwaysDoor")));
    // With a null player the native body answers false, as the next check shows, so this true can
    // only come from the Blueprint's function.
    EXPECT_TRUE(IInteractable::Execute_CanInteract(Door, nullptr));
    EXPECT_FALSE(Cast<ADoor>(Spawn(ADoor::StaticClass()))->CanInteract(nullptr)) << "the native body";
}

TEST_F(DoorTest, AContentOnlyImplementerAnswersFalseAndIsRejectedByTheInterfaceCast)
{
    StartGameEngine(
        [](FEngine& E)
        { E.CreateBlueprint<AActor>(FString("/Game/Tests/BP_Lever")).Implements<UInteractable>(); });
    StartWorld(PlayerGameMode());
    AActor* Lever = Spawn(Engine->FindBlueprintClass("/Game/Tests/BP_Lever"));
    // The interface was added to the class in content, so the object has no C++ IInteractable part
    // to cast to. The Execute_ functions take the object itself and still accept it: with no
    // function supplied the answer is false, and Interact just returns.
    EXPECT_EQ(Cast<IInteractable>(Lever), nullptr);
    EXPECT_FALSE(IInteractable::Execute_CanInteract(Lever, Player()));
    IInteractable::Execute_Interact(Lever, Player());
}
} // namespace
