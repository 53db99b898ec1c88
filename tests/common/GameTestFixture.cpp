/*
 * Builds the game's test setting on top of the plain engine fixture. SetUp starts an engine with
 * the player content and an event recorder, and a test then calls StartWorld to get a floor, a
 * player start and a running game. Spawn and Step work on the world that StartWorld stores, so
 * they must come after it. The recorded events pile up in one list, which the query methods filter
 * by suffix.
 */
#include "GameTestFixture.h"

#include "GameModeBase.h"
#include "PlayerController.h"
#include "Reflection.h"
#include "TargetType.h"

#include <algorithm>

IMPLEMENT_CLASS(AGameTestBlock, "/Script/QuobelTests")
void AGameTestBlock::RegisterClass(TClassBuilder<AGameTestBlock>&) {}
AGameTestBlock::AGameTestBlock()
{
    Box = CreateDefaultSubobject<UBoxComponent>(FName("Box"));
    Box->SetCollisionProfileName(FName("BlockAll"));
    RootComponent = Box;
}

void FGameTest::SetUp()
{
    StartGameEngine();
}

void FGameTest::StartGameEngine(FContentRegistrar Extra, uint32 Seed)
{
    TArray<FContentRegistrar> Content;
    Content.Add(
        [](FEngine& E)
        {
            // The player is a target for the sentinels, as the game's player is.
            UClass* PlayerClass = E.CreateBlueprint<AFirstPersonCharacter>(
                                       FString("/Game/Blueprints/Characters/BP_QuobelCharacter"))
                                      .AddComponent<UTargetType>("PlayerTarget")
                                      .SubobjectDefault("PlayerTarget", "targetEnum", ETargetEnum::TE_Player);
            // The game mode takes the class made just above as its default pawn, so the two must
            // be created in this order.
            E.CreateBlueprint<AGameModeBase>(FString("/Game/Tests/BP_PlayerGameMode"))
                .Default("DefaultPawnClass", PlayerClass);
        });
    if (Extra)
        Content.Add(Extra);
    StartEngine(std::move(Content), Seed);
    // Events of an earlier engine are dropped here. The listener is added to the new engine after
    // its content is registered, so a restart needs it added again.
    Events.clear();
    Engine->AddEventListener(
        [this](UObject* Object, UFunction* Function)
        { Events.push_back(Object->GetName().ToUtf8() + "." + Function->GetName().ToUtf8()); });
}

void FGameTest::StartWorld(UClass* GameModeClass, const std::function<void()>& BeforePlay)
{
    World = UWorld::CreateWorld();
    // A box centred at -50 with a half height of 50 has its top at Z = 0.
    Spawn<AGameTestBlock>(FVector(0.f, 0.f, -50.f), [](AGameTestBlock* Block)
                          { Block->Box->InitBoxExtent(FVector(5000.f, 5000.f, 50.f)); });
    Spawn(FindClassByPath(FString("/Script/Engine.PlayerStart")), FVector(0.f, 0.f, 100.f));
    // BeforePlay runs while the world exists but has not begun play, so actors spawned in it are
    // there when play starts.
    if (BeforePlay)
        BeforePlay();
    // The class must be set before BeginPlay. When it is null, the world keeps the one it already
    // has.
    if (GameModeClass)
        World->GameModeClass = GameModeClass;
    World->BeginPlay();
}

AActor* FGameTest::Spawn(UClass* Class, const FVector& Location, const std::function<void(AActor*)>& Values)
{
    FActorSpawnParameters Params;
    Params.bPlacedInLevel = true;
    Params.CustomPreSpawnInitalization = Values;
    const FTransform Transform(FRotator::ZeroRotator, Location);
    return World->SpawnActor(Class, &Transform, Params);
}

void FGameTest::Step(int32 Frames)
{
    for (int32 Frame = 0; Frame < Frames; ++Frame)
        World->Tick(FrameTime);
}

void FGameTest::StepSeconds(float Seconds)
{
    // Adding a half before the cast rounds to the nearest frame: 0.51 seconds is 30.6 frames,
    // which becomes 31.1 and is cut to 31.
    Step(static_cast<int32>(Seconds / FrameTime + 0.5f));
}

UClass* FGameTest::PlayerGameMode() const
{
    return Engine->FindBlueprintClass("/Game/Tests/BP_PlayerGameMode");
}

AFirstPersonCharacter* FGameTest::Player() const
{
    APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
    return Controller ? Cast<AFirstPersonCharacter>(Controller->GetPawn()) : nullptr;
}

std::vector<std::string> FGameTest::EventsNamed(const std::string& Event) const
{
    std::vector<std::string> Out;
    // The dot makes the whole event name match: "Hit" finds "Block.Hit" but not "Block.BeginHit".
    for (const std::string& Entry : Events)
        if (Event.empty() || Entry.ends_with("." + Event))
            Out.push_back(Entry);
    return Out;
}

int32 FGameTest::CountEvents(const std::string& Event) const
{
    return static_cast<int32>(EventsNamed(Event).size());
}
