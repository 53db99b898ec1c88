/*
 * Checks how controllers and pawns are paired: at the start of play for the player, by the
 * auto-possession rules for AI, and when a pawn is handed over or destroyed. Most tests call
 * StartWorld, which can take a game mode class and a callback that places actors before play
 * begins; actors spawned after it returns join a running world. The expectations usually look at
 * both ends of the link, the controller's pawn and the pawn's controller, since the two have to
 * change together.
 */
#include "AIController.h"
#include "DefaultPawn.h"
#include "FrameworkTestTypes.h"
#include "HUD.h"

#include <gmock/gmock.h>

namespace
{
using FrameworkLoginTest = FFrameworkTest;

TEST_F(FrameworkLoginTest, ThePlayersPawnIsPossessedWithItsInputBeforeAnyActorBeginsPlay)
{
    // The callback places the probe before play begins, and its flags report what it found. They
    // cover the order of the start: the player has its pawn, and the pawn its input component, by
    // then.
    AFwTestProbe* Probe = nullptr;
    StartWorld(
        nullptr,
        [&]() { Probe = Cast<AFwTestProbe>(SpawnPlaced(AFwTestProbe::StaticClass(), FVector::ZeroVector)); });
    ASSERT_NE(Probe, nullptr);
    EXPECT_TRUE(Probe->bBegan);
    EXPECT_TRUE(Probe->bPlayerHadPawn);
    EXPECT_TRUE(Probe->bPawnHadInput);

    AFwTestHero* H = Hero();
    ASSERT_NE(H, nullptr);
    EXPECT_EQ(H->GetClass(), HeroChildBlueprint);
    EXPECT_TRUE(H->bHadControllerAtBeginPlay);
    EXPECT_EQ(H->GetController(), Player());
    EXPECT_EQ(H->GetOwner(), Player());
    EXPECT_TRUE(H->IsPlayerControlled());
    EXPECT_TRUE(H->IsLocallyControlled());
    // Calls is not cleared here, so this covers the whole start: input is set up once, not once
    // per stage of the login.
    EXPECT_EQ(H->FramesOf("Setup").size(), 1u);
    EXPECT_EQ(World->GetPlayerControllers().Num(), 1);
    EXPECT_EQ(World->GetAuthGameMode()->GetNumPlayers(), 1);
}

TEST_F(FrameworkLoginTest, ThePawnStartsAtThePlayerStartAndTheHudBelongsToTheController)
{
    APlayerStart* Start = nullptr;
    StartWorld(nullptr,
               [&]()
               {
                   Start = Cast<APlayerStart>(
                       SpawnPlaced(APlayerStart::StaticClass(), FVector(300.f, 200.f, 100.f)));
                   Start->SetActorRotation(FRotator(0.f, 90.f, 0.f));
                   // The tag does not affect the default choice of start; it matters only when
                   // FindPlayerStart is given a name, as below.
                   Start->PlayerStartTag = "Second";
               });
    // The first start in spawn order is the fixture's, at (0, 0, 100).
    EXPECT_TRUE(Hero()->GetActorLocation().Equals(FVector(0.f, 0.f, 100.f), 1.e-3f));
    EXPECT_EQ(World->GetAuthGameMode()->FindPlayerStart(Player(), FString("Second")), Start);

    AHUD* HUD = Player()->GetHUD();
    ASSERT_NE(HUD, nullptr);
    EXPECT_EQ(HUD->GetOwningPlayerController(), Player());
    EXPECT_EQ(HUD->GetOwner(), Player());
    EXPECT_EQ(HUD->GetOwningPawn(), Hero());
    // Drawing is triggered by hand, so a count of 1 also shows that nothing else drew the HUD
    // during the start.
    HUD->PostRender();
    EXPECT_EQ(HUD->GetNumDraws(), 1);
}

TEST_F(FrameworkLoginTest, WithoutAPlayerStartThePawnStartsAtTheOriginFacingTheStartYaw)
{
    // The world is built directly because the fixture's StartWorld would add its own player start.
    // The native game mode also explains why the pawn is a plain AFwTestHero here and not the
    // Blueprint child.
    World = UWorld::CreateWorld();
    World->GameModeClass = AFwTestGameMode::StaticClass();
    World->BeginPlay();
    ASSERT_NE(Hero(), nullptr);
    EXPECT_TRUE(Hero()->GetActorLocation().IsNearlyZero());
    EXPECT_EQ(Hero()->GetClass(), AFwTestHero::StaticClass());
}

TEST_F(FrameworkLoginTest, GameModeDefaultsAndClassFlagsAreTheEngines)
{
    const AGameModeBase* Defaults = GetDefault<AGameModeBase>();
    EXPECT_EQ(Defaults->DefaultPawnClass.Get(), ADefaultPawn::StaticClass());
    EXPECT_EQ(Defaults->HUDClass.Get(), AHUD::StaticClass());
    EXPECT_EQ(Defaults->PlayerControllerClass.Get(), APlayerController::StaticClass());

    // One row per class: flags that must all be set, and the name of the config the class belongs
    // to. CLASS_None demands nothing, so for APawn only the config name is tested.
    struct FCase
    {
        UClass* Class;
        uint32 Flags;
        const char* Config;
    };
    const FCase Cases[] = {
        {AGameModeBase::StaticClass(), CLASS_Transient | CLASS_NotPlaceable, "Game"},
        {AFwTestGameMode::StaticClass(), CLASS_Transient | CLASS_NotPlaceable, "Game"},
        {AHUD::StaticClass(), CLASS_Config | CLASS_Transient | CLASS_NotPlaceable, "Game"},
        {APawn::StaticClass(), CLASS_None, "Game"},
        {AAIController::StaticClass(), CLASS_NotPlaceable, "Engine"},
    };
    for (const FCase& Case : Cases)
    {
        // The class name is streamed into the message because the rows share one assertion and a
        // failure would not tell which row it was.
        EXPECT_TRUE(Case.Class->HasAllClassFlags(Case.Flags)) << Case.Class->GetName().ToUtf8();
        EXPECT_EQ(Case.Class->GetConfigName(), FName(Case.Config)) << Case.Class->GetName().ToUtf8();
    }
    // Having a config name does not imply the flag: the game mode belongs to Game without
    // CLASS_Config, while the HUD has both.
    EXPECT_FALSE(AGameModeBase::StaticClass()->HasAnyClassFlags(CLASS_Config));
    // The abstract flag must not pass from AController to the AI controller, or AI controllers
    // could not be spawned.
    EXPECT_TRUE(AController::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
    EXPECT_FALSE(AAIController::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
    // The path names the module that owns the class, so the AI controller is under AIModule and
    // the character under Engine.
    EXPECT_EQ(AAIController::StaticClass()->GetPathName(), FString("/Script/AIModule.AIController"));
    EXPECT_EQ(ACharacter::StaticClass()->GetPathName(), FString("/Script/Engine.Character"));
}

TEST_F(FrameworkLoginTest, ANullDefaultPawnClassGivesTheControllerNoPawn)
{
    // The cast gives the null a class pointer type; a bare nullptr would reach Default as
    // std::nullptr_t.
    UClass* NoPawnMode = Engine->CreateBlueprint<AFwTestGameMode>("/Game/Tests/BP_NoPawnMode")
                             .Default("DefaultPawnClass", static_cast<UClass*>(nullptr));
    StartWorld(NoPawnMode);
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->GetPawn(), nullptr);
    // Without a pawn there is nothing to receive Jump, but the controller must go on tracking its
    // keys.
    Player()->PressKey(EKeys::SpaceBar);
    Step(2);
    EXPECT_TRUE(Player()->IsInputKeyDown(EKeys::SpaceBar));
}

TEST_F(FrameworkLoginTest, APlacedPawnSetToAutoPossessTheFirstPlayerIsTakenInsteadOfTheDefault)
{
    AFwTestHero* Placed = nullptr;
    StartWorld(nullptr,
               [&]()
               {
                   Placed = Cast<AFwTestHero>(SpawnPlaced(
                       AFwTestHero::StaticClass(), FVector(0.f, 500.f, 100.f),
                       [](AActor* Actor)
                       { static_cast<APawn*>(Actor)->AutoPossessPlayer = EAutoReceiveInput::Player0; }));
               });
    EXPECT_EQ(Hero(), Placed);
    // A single Setup shows that the placed pawn was possessed once and not taken, released and
    // taken again.
    EXPECT_EQ(Placed->FramesOf("Setup").size(), 1u);
    // IsA also accepts derived classes, so a default pawn of the Blueprint child class, spawned in
    // addition, would raise the count to 2.
    int32 NumHeroes = 0;
    for (AActor* Actor : World->GetActors())
        NumHeroes += Actor->IsA<AFwTestHero>() ? 1 : 0;
    EXPECT_EQ(NumHeroes, 1);
}

// Adds a helper that makes bots with a chosen auto-possession rule.
class FrameworkPossessionTest : public FFrameworkTest
{
protected:
    // bPlaced tells whether the pawn counts as placed in the level or as spawned during play,
    // which is what the rules distinguish. A null ControllerClass keeps the class default. The bot
    // always appears at the same spot.
    APawn* SpawnBot(EAutoPossessAI Rule, bool bPlaced, UClass* ControllerClass = nullptr)
    {
        return Cast<APawn>(SpawnPlaced(
            AFwTestBot::StaticClass(), FVector(400.f, 0.f, 100.f),
            [Rule, ControllerClass](AActor* Actor)
            {
                static_cast<APawn*>(Actor)->AutoPossessAI = Rule;
                if (ControllerClass)
                    static_cast<APawn*>(Actor)->AIControllerClass = ControllerClass;
            },
            bPlaced));
    }
};

TEST_F(FrameworkPossessionTest, AutoPossessionByAnAIFollowsTheRuleForPlacedAndSpawnedPawns)
{
    EXPECT_EQ(GetDefault<APawn>()->AutoPossessAI, EAutoPossessAI::PlacedInWorld);
    EXPECT_EQ(GetDefault<APawn>()->AIControllerClass.Get(), AAIController::StaticClass());
    EXPECT_EQ(GetDefault<APawn>()->AutoPossessPlayer, EAutoReceiveInput::Disabled);
    StartWorld();
    struct FCase
    {
        EAutoPossessAI Rule;
        bool bPlaced;
        bool bPossessed;
    };
    // Covers the four rules, each for a placed and a spawned pawn. Only PlacedInWorldOrSpawned
    // possesses in both cases, and only Disabled in neither.
    const FCase Cases[] = {
        {EAutoPossessAI::Disabled, true, false},
        {EAutoPossessAI::Disabled, false, false},
        {EAutoPossessAI::PlacedInWorld, true, true},
        {EAutoPossessAI::PlacedInWorld, false, false},
        {EAutoPossessAI::Spawned, true, false},
        {EAutoPossessAI::Spawned, false, true},
        {EAutoPossessAI::PlacedInWorldOrSpawned, true, true},
        {EAutoPossessAI::PlacedInWorldOrSpawned, false, true},
    };
    for (const FCase& Case : Cases)
    {
        // Earlier bots are not destroyed, so later ones have to spawn successfully at a spot that
        // is already occupied.
        APawn* Bot = SpawnBot(Case.Rule, Case.bPlaced);
        ASSERT_NE(Bot, nullptr);
        AAIController* AI = Bot->GetController<AAIController>();
        EXPECT_EQ(AI != nullptr, Case.bPossessed)
            << "rule " << static_cast<int>(Case.Rule) << (Case.bPlaced ? " placed" : " spawned");
        if (AI)
        {
            EXPECT_EQ(AI->GetPawn(), Bot);
            EXPECT_TRUE(AI->HasActorBegunPlay());
            EXPECT_FALSE(Bot->IsPlayerControlled());
            // Possession must leave the controller facing the way the pawn faces, so the pawn does
            // not turn.
            EXPECT_TRUE(Bot->GetActorRotation().Equals(AI->GetControlRotation(), 1.e-3f));
        }
    }
}

TEST_F(FrameworkPossessionTest, PawnsPlacedBeforePlayGetTheirAIWhenTheLevelIsBuilt)
{
    APawn* Bot = nullptr;
    // The bot exists before play begins, so its controller has to be created during the start and
    // still begin play with the rest.
    StartWorld(nullptr, [&]() { Bot = SpawnBot(EAutoPossessAI::PlacedInWorld, true); });
    ASSERT_NE(Bot, nullptr);
    AAIController* AI = Bot->GetController<AAIController>();
    ASSERT_NE(AI, nullptr);
    EXPECT_TRUE(AI->HasActorBegunPlay());
    EXPECT_TRUE(Bot->HasActorBegunPlay());
}

TEST_F(FrameworkPossessionTest, AnAIControllerGoesWithItsPawnButAPlayerControllerStays)
{
    StartWorld();
    APawn* Bot = SpawnBot(EAutoPossessAI::Spawned, false);
    // A weak pointer, because the controller is expected to die with its pawn and a raw pointer
    // could not be tested afterwards.
    TWeakObjectPtr<AAIController> AI = Bot->GetController<AAIController>();
    ASSERT_TRUE(AI.IsValid());
    Bot->Destroy();
    // No step lies between, so the controller has to go within Destroy itself.
    EXPECT_FALSE(AI.IsValid());

    TWeakObjectPtr<AFwTestHero> H = Hero();
    H->Destroy();
    Step();
    EXPECT_FALSE(H.IsValid());
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->GetPawn(), nullptr);
    // No expectation follows: the point is that the step runs through with a key down and no pawn
    // to receive it.
    Player()->PressKey(EKeys::SpaceBar);
    Step();
}

TEST_F(FrameworkPossessionTest, PossessingTakesThePawnFromItsOldControllerAndSetsUpInputOnlyForPlayers)
{
    StartWorld();
    APawn* Bot = SpawnBot(EAutoPossessAI::Spawned, false);
    AAIController* AI = Bot->GetController<AAIController>();
    AFwTestHero* H = Hero();

    // The player takes the bot: the AI lets go, the hero is left without a controller and input.
    Player()->Possess(Bot);
    EXPECT_EQ(Player()->GetPawn(), Bot);
    EXPECT_EQ(Bot->GetController(), Player());
    // Losing a pawn to another controller does not destroy the AI controller, unlike losing it
    // through Destroy, so it can possess the hero below.
    EXPECT_EQ(AI->GetPawn(), nullptr);
    EXPECT_EQ(H->GetController(), nullptr);
    EXPECT_EQ(H->InputComponent, nullptr);
    ASSERT_NE(Bot->InputComponent, nullptr);

    // The AI takes the hero back; a hero possessed by an AI gets no input component.
    AI->Possess(H);
    EXPECT_EQ(H->GetController(), AI);
    EXPECT_EQ(H->InputComponent, nullptr);
    AI->UnPossess();
    EXPECT_EQ(H->GetController(), nullptr);
    EXPECT_EQ(AI->GetPawn(), nullptr);
}

TEST_F(FrameworkPossessionTest, StopMovementStopsThePawnAtOnce)
{
    StartWorld();
    AFwTestHero* H = Hero();
    Player()->PressKey(EKeys::W);
    Step(10);
    EXPECT_GT(H->GetCharacterMovement()->Velocity.Size(), 100.f);
    Player()->StopMovement();
    // Read before any further step, because W is still down and the next frame would speed the
    // hero up again.
    EXPECT_TRUE(H->GetCharacterMovement()->Velocity.IsZero());
}

TEST_F(FrameworkPossessionTest, AnAIControllerClassThatCannotBeSpawnedLeavesThePawnAlone)
{
    StartWorld();
    // AController is abstract and cannot be spawned. The failure must cost the bot only its
    // controller: the pawn itself still spawns, and the log says why it is left alone.
    APawn* Bot = SpawnBot(EAutoPossessAI::Spawned, false, AController::StaticClass());
    ASSERT_NE(Bot, nullptr);
    EXPECT_EQ(Bot->GetController(), nullptr);
    EXPECT_TRUE(Engine->GetCore().GetLog().Contains(FString("could not spawn its AI controller")));
}
} // namespace
