/*
 * Sets up and runs a survival game. BeginPlay hooks the player's death to EndGame, builds the
 * areas from the actors found on the level, and then starts the AI manager, which Tick drives from
 * there on. Round, detection and mana counters change only when other code calls in, and content
 * hears of the main moments through events. The manager and areas are plain objects in the
 * transient package, held by this game mode's reflected members.
 */
#include "SurvivalGameMode.h"

#include "AIManager.h"
#include "AISpawnPoint.h"
#include "Area.h"
#include "ConstructorHelpers.h"
#include "Door.h"
#include "FirstPersonCharacter.h"
#include "GameplayStatics.h"
#include "LifeSystem.h"
#include "PlayerController.h"
#include "Quobel.h"
#include "QuobelHUD.h"
#include "Reflection.h"
#include "SoundManager.h"
#include "Trap.h"
#include "World.h"

IMPLEMENT_CLASS(ASurvivalGameMode, Quobel::PackageName)

void ASurvivalGameMode::RegisterClass(TClassBuilder<ASurvivalGameMode>& C)
{
    C.Flags(CLASS_MinimalAPI).Config("Game");
    C.Property(MEMBER(GameElapsedTime), CPF_VisibleAnywhere | CPF_BlueprintReadOnly | CPF_Private);
    C.Property(MEMBER(InGameCharacter), CPF_VisibleAnywhere | CPF_BlueprintReadOnly | CPF_Private);
    C.Property(MEMBER(AIManager), CPF_VisibleAnywhere | CPF_BlueprintReadOnly | CPF_Private);
    C.Property(MEMBER(SoundManager), CPF_VisibleAnywhere | CPF_BlueprintReadWrite | CPF_Private);
    C.Property(MEMBER(FirstArea), CPF_EditAnywhere | CPF_BlueprintReadWrite | CPF_Private);
    C.Property(MEMBER(Areas), CPF_VisibleAnywhere | CPF_BlueprintReadOnly | CPF_Private);
    C.Property(MEMBER(ManaRecovered), CPF_VisibleAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(NbDetection), CPF_VisibleAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(TrapActivated), CPF_VisibleAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(RoundNb), CPF_VisibleAnywhere | CPF_BlueprintReadWrite);
    C.Function(MEMBER(CharacterDetected), FUNC_BlueprintCallable);
    C.Function(MEMBER(CreateAreas), FUNC_Private);
    // Must stay registered: BeginPlay binds the death delegate to this function by its name, and
    // an unregistered function could not be found that way.
    C.Function(MEMBER(EndGame), FUNC_Private);
    C.Event(EVENT(FindSoundManager), FUNC_BlueprintCallable);
    C.Function(MEMBER(GetAIManager), FUNC_BlueprintCallable);
    C.Function(MEMBER(GetAllAISpawnsOnLevel), FUNC_Private);
    C.Function(MEMBER(GetAllDoorsOnLevel), FUNC_Private);
    C.Function(MEMBER(GetAllTrapsOnLevel), FUNC_Private);
    C.Function(MEMBER(GetElapsedTime), FUNC_BlueprintCallable);
    C.Function(MEMBER(GetSoundManager), FUNC_BlueprintCallable);
    C.Function(MEMBER(GetUnlockedAreas), FUNC_BlueprintCallable);
    C.Function(MEMBER(ManaRecover), FUNC_BlueprintCallable);
    C.Function(MEMBER(NbRound), FUNC_BlueprintCallable);
    C.Event(EVENT(OnGameEndEvent), FUNC_BlueprintCallable);
    C.Event(EVENT(OnNewWave), FUNC_BlueprintCallable);
    C.Event(EVENT(OnWaveTenEvent), FUNC_BlueprintCallable);
}

ASurvivalGameMode::ASurvivalGameMode()
{
    // The finder reports a missing class and leaves the default pawn null.
    ConstructorHelpers::FClassFinder<APawn> PlayerPawn(
        TEXT("/Game/Blueprints/Characters/BP_QuobelCharacter"));
    // Class finders work only while an object is being constructed, which is why the lookup is
    // done here and not in BeginPlay.
    DefaultPawnClass = PlayerPawn.Class;
    HUDClass = AQuobelHUD::StaticClass();
    PrimaryActorTick.bCanEverTick = true;
}

void ASurvivalGameMode::BeginPlay()
{
    Super::BeginPlay();
    APlayerController* Controller = GetWorld() ? GetWorld()->GetFirstPlayerController() : nullptr;
    APawn* Pawn = Controller ? Controller->GetPawn() : nullptr;
    AIManager = NewObject<UAIManager>(GetTransientPackage());
    // Without a pawn or a life component the rest of the setup still runs, but no death is bound
    // to EndGame.
    if (Pawn)
    {
        InGameCharacter = Cast<AFirstPersonCharacter>(Pawn);
        if (InGameCharacter)
            if (ULifeSystem* Life =
                    Cast<ULifeSystem>(InGameCharacter->GetComponentByClass(ULifeSystem::StaticClass())))
                Life->DeathDelegate.BindUFunction(this, FName("EndGame"));
    }
    // The areas and the back pointer must be in place before the manager's BeginPlay, so that it
    // can already ask this game mode for its unlocked areas.
    CreateAreas();
    AIManager->GameMode = this;
    AIManager->BeginPlay(GetWorld());
    // Nothing in this class assigns SoundManager; the event gives content the moment to set it,
    // and GetSoundManager returns null until then.
    FindSoundManager();
}

void ASurvivalGameMode::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    // A sum of frame deltas, so it follows global time dilation: at half speed it gains half a
    // second per real second.
    GameElapsedTime += DeltaSeconds;
    // The manager is not an actor or component that the engine ticks, so its frames come from
    // here.
    if (AIManager)
        AIManager->Tick(DeltaSeconds);
}

void ASurvivalGameMode::CreateAreas()
{
    // Each list covers the whole level and is gathered once, then handed to both areas. Actors
    // spawned after this point are in none of them.
    const TArray<AAISpawnPoint*> Spawns = GetAllAISpawnsOnLevel();
    const TArray<ADoor*> Doors = GetAllDoorsOnLevel();
    const TArray<ATrap*> Traps = GetAllTrapsOnLevel();
    Areas.Reserve(2);
    // The insertion order matters: nothing is removed from the map, so GetUnlockedAreas walks it
    // in this order. If FirstArea is Area_2, only the second area starts unlocked.
    for (EAreaName AreaName : {Area_1, Area_2})
    {
        UArea* Area = NewObject<UArea>(GetTransientPackage());
        // The name and the three lists are set before any Unlock, so an area is complete when it
        // opens.
        Area->SetName(AreaName);
        Area->SetSpawnsFromLevel(Spawns);
        Area->SetDoorsFromLevel(Doors);
        Area->SetTrapsFromLevel(Traps);
        // Nothing can listen to the new area yet: this broadcast reaches nobody.
        if (AreaName == FirstArea)
            Area->Unlock();
        Areas.Add(AreaName, Area);
    }
}

TArray<UArea*> ASurvivalGameMode::GetUnlockedAreas()
{
    TArray<UArea*> Unlocked;
    for (const auto& Pair : Areas)
        if (Pair.Value && Pair.Value->GetIsUnlocked())
            Unlocked.Add(Pair.Value);
    return Unlocked;
}

void ASurvivalGameMode::NbRound()
{
    ++RoundNb;
    // Tested for equality after the increment: the call that takes RoundNb from 4 to 5 raises the
    // event, and the next, at 6, does not.
    if (RoundNb == 5)
        OnWaveTenEvent();
}

void ASurvivalGameMode::EndGame()
{
    OnGameEndEvent();
}

namespace
{
// The engine's search fills an array of plain actors, so each one is cast back to T; the result is
// empty when the level has none.
template <typename T> TArray<T*> AllOnLevel(UObject* WorldContext)
{
    TArray<AActor*> Found;
    UGameplayStatics::GetAllActorsOfClass(WorldContext, T::StaticClass(), Found);
    TArray<T*> Result;
    for (AActor* Actor : Found)
        if (T* Typed = Cast<T>(Actor))
            Result.Add(Typed);
    return Result;
}
} // namespace

TArray<AAISpawnPoint*> ASurvivalGameMode::GetAllAISpawnsOnLevel()
{
    return AllOnLevel<AAISpawnPoint>(this);
}

TArray<ADoor*> ASurvivalGameMode::GetAllDoorsOnLevel()
{
    return AllOnLevel<ADoor>(this);
}

TArray<ATrap*> ASurvivalGameMode::GetAllTrapsOnLevel()
{
    return AllOnLevel<ATrap>(this);
}
