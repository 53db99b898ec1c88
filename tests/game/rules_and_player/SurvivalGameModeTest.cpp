/*
 * Runs the survival game mode in a world and checks what it prepares at BeginPlay and how it
 * reacts afterwards. At the start it looks up the player, builds the areas with their doors,
 * unlocks the first one and binds itself to the player's death. Later a door's opening broadcast
 * unlocks the areas it joins, and deaths and rounds are passed on to content as events, which the
 * tests count. Game mode settings come from Blueprint defaults, because they have to be in place
 * before BeginPlay reads them.
 */
#include "SurvivalGameMode.h"
#include "AIManager.h"
#include "Area.h"
#include "Door.h"
#include "GameTestFixture.h"
#include "LifeSystem.h"

#include <gmock/gmock.h>

namespace
{
using SurvivalGameModeTest = FGameTest;

ASurvivalGameMode* Mode(UWorld* World)
{
    return Cast<ASurvivalGameMode>(World->GetAuthGameMode());
}

// The areas are set by reflection after the spawn, so this has to run before the game mode's
// BeginPlay, which sorts the doors into areas.
ADoor* DoorJoining(UWorld* World, EAreaName A, EAreaName B)
{
    FActorSpawnParameters Params;
    ADoor* Door = Cast<ADoor>(World->SpawnActor(ADoor::StaticClass(), nullptr, Params));
    SetReflected(Door, "Area1", TEnumAsByte<EAreaName>(A));
    SetReflected(Door, "Area2", TEnumAsByte<EAreaName>(B));
    return Door;
}

TEST_F(SurvivalGameModeTest, BeginPlayFindsThePlayerBuildsTheAreasAndHandsOverToContent)
{
    StartWorld(ASurvivalGameMode::StaticClass());
    ASurvivalGameMode* Game = Mode(World);
    ASSERT_NE(Game, nullptr);
    ASSERT_NE(Player(), nullptr) << "the player Blueprint is the default pawn";
    EXPECT_EQ(GetReflected<AFirstPersonCharacter*>(Game, "InGameCharacter"), Player());
    ASSERT_NE(Game->GetAIManager(), nullptr);
    EXPECT_EQ(Game->GetAIManager()->GameMode.Get(), Game);
    const TArray<UArea*> Unlocked = Game->GetUnlockedAreas();
    ASSERT_EQ(Unlocked.Num(), 1);
    EXPECT_EQ(GetReflected<TEnumAsByte<EAreaName>>(Unlocked[0], "Name"), Area_1);
    EXPECT_EQ(CountEvents("FindSoundManager"), 1);
    EXPECT_EQ(Game->NbDetection + Game->ManaRecovered + Game->TrapActivated + Game->RoundNb, 0);

    // The player's death ends the game, every time.
    Player()->LifeSystemComponent->TakeDamage(500.f, false);
    // Life is already at 0 here, yet the hit runs the death delegate once more, so content gets a
    // second event.
    Player()->LifeSystemComponent->TakeDamage(500.f, false);
    EXPECT_EQ(CountEvents("OnGameEndEvent"), 2);
}

TEST_F(SurvivalGameModeTest, TheFirstAreaCanBeTheSecond)
{
    StartGameEngine(
        [](FEngine& E) {
            // FirstArea is changed as a class default, so it is already Area_2 when BeginPlay
            // picks the area to unlock.
            E.CreateBlueprint<ASurvivalGameMode>(FString("/Game/Tests/BP_Second"))
                .Default("FirstArea", Area_2);
        });
    StartWorld(Engine->FindBlueprintClass("/Game/Tests/BP_Second"));
    const TArray<UArea*> Unlocked = Mode(World)->GetUnlockedAreas();
    ASSERT_EQ(Unlocked.Num(), 1);
    EXPECT_EQ(GetReflected<TEnumAsByte<EAreaName>>(Unlocked[0], "Name"), Area_2);
}

TEST_F(SurvivalGameModeTest, DoorsUnlockTheAreasTheyJoinWhenTheirOpeningIsBroadcast)
{
    ADoor* Joining = nullptr;
    ADoor* Inner = nullptr;
    // The doors are spawned in the callback, not after StartWorld returns, so that they exist when
    // the areas collect theirs.
    StartWorld(ASurvivalGameMode::StaticClass(),
               [&]()
               {
                   Joining = DoorJoining(World, Area_1, Area_2);
                   Inner = DoorJoining(World, Area_1, Area_1);
               });
    ASurvivalGameMode* Game = Mode(World);
    const TArray<UArea*> Before = Game->GetUnlockedAreas();
    ASSERT_EQ(Before.Num(), 1);
    EXPECT_THAT(Before[0]->GetDoors().GetVector(), testing::ElementsAre(Joining, Inner))
        << "a door naming the area twice is listed once";
    // Each area that lists a door binds to it once: Joining is listed by two areas, Inner by one.
    EXPECT_EQ(Joining->OnOpened.NumBindings(), 2);
    EXPECT_EQ(Inner->OnOpened.NumBindings(), 1);

    Joining->OnOpened.Broadcast();
    const TArray<UArea*> After = Game->GetUnlockedAreas();
    // Area_1 also hears this broadcast but is unlocked already. It must not be added again, so the
    // count is 2 and not 3.
    ASSERT_EQ(After.Num(), 2);
    EXPECT_EQ(After[0], Before[0]) << "Area_1's first";
    EXPECT_THAT(After[1]->GetDoors().GetVector(), testing::ElementsAre(Joining));
}

TEST_F(SurvivalGameModeTest, CountersRoundsAndElapsedTime)
{
    StartWorld(ASurvivalGameMode::StaticClass());
    ASurvivalGameMode* Game = Mode(World);
    // Time is compared with a starting value, so whatever passed during StartWorld does not
    // matter.
    const float Start = Game->GetElapsedTime();
    World->Tick(0.5f);
    World->Tick(0.25f);
    EXPECT_FLOAT_EQ(Game->GetElapsedTime() - Start, 0.75f);
    // Rounds 1 to 4 raise no event and round 5 raises one. Round 6 shows that the test is for
    // equality with five, since the count stays at 1.
    for (int32 Round = 1; Round <= 6; ++Round)
    {
        Game->NbRound();
        EXPECT_EQ(CountEvents("OnWaveTenEvent"), Round >= 5 ? 1 : 0) << "only the fifth round";
    }
    Game->CharacterDetected();
    Game->ManaRecover();
    EXPECT_EQ(Game->NbDetection, 1);
    EXPECT_EQ(Game->ManaRecovered, 1);
    EXPECT_EQ(Game->TrapActivated, 0);
}

TEST_F(SurvivalGameModeTest, APawnThatIsNotThePlayerBindsNothing)
{
    StartGameEngine(
        [](FEngine& E)
        {
            // Without a default pawn there is no character and no life pool to bind to. BeginPlay
            // must get past that and still unlock the first area and hand over to content.
            E.CreateBlueprint<ASurvivalGameMode>(FString("/Game/Tests/BP_NoHero"))
                .Default("DefaultPawnClass", static_cast<UClass*>(nullptr));
        });
    StartWorld(Engine->FindBlueprintClass("/Game/Tests/BP_NoHero"));
    ASurvivalGameMode* Game = Mode(World);
    EXPECT_EQ(GetReflected<AFirstPersonCharacter*>(Game, "InGameCharacter"), nullptr);
    EXPECT_EQ(Game->GetUnlockedAreas().Num(), 1);
    EXPECT_EQ(CountEvents("FindSoundManager"), 1);
}
} // namespace
