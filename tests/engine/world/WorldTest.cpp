/*
 * Drives a UWorld through spawning, start of play, frames, destruction and collection, and judges
 * it mostly by the order of entries in one shared list. The test actor and its components append a
 * label and a hook name to that list from their overridden engine hooks, so a lifecycle order is
 * compared as plain strings. The fixture empties the list and makes a new world for each test.
 * Tests then spawn labelled actors, often clear the list again to drop the spawn entries, and step
 * the world in frames of a sixtieth of a second.
 */
#include "World.h"
#include "BlueprintBuilder.h"
#include "EngineTestFixture.h"
#include "GameModeBase.h"
#include "GameplayStatics.h"
#include "MovementComponent.h"
#include "PlayerController.h"
#include "Reflection.h"

#include <gmock/gmock.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
std::vector<std::string>& Events()
{
    // Built on first use and kept for the whole process, so entries outlive a test unless SetUp
    // clears them.
    static std::vector<std::string> List;
    return List;
}
// Joins the two with a dot: an actor labelled A gives "A.Tick", while its component passes
// "A.Comp" as Who and gives "A.Comp.Tick".
void Record(const FString& Who, const char* What)
{
    Events().push_back(Who.ToUtf8() + "." + What);
}

class UWorldTestComponent : public UActorComponent
{
    DECLARE_CLASS(UWorldTestComponent, UActorComponent)
public:
    UWorldTestComponent() { PrimaryComponentTick.bCanEverTick = true; }
    FString Who() const;
    void OnRegister() override
    {
        Super::OnRegister();
        Record(Who(), "Register");
    }
    void BeginPlay() override
    {
        // Recorded ahead of the base call, as in the other hooks except OnRegister, so whatever
        // the base sets off is listed after this entry.
        Record(Who(), "BeginPlay");
        Super::BeginPlay();
    }
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* Function) override
    {
        Record(Who(), "Tick");
        Super::TickComponent(DeltaTime, TickType, Function);
    }
    void EndPlay(EEndPlayReason Reason) override
    {
        Record(Who(), "EndPlay");
        Super::EndPlay(Reason);
    }
};

class AWorldTestActor : public AActor
{
    DECLARE_CLASS(AWorldTestActor, AActor)
public:
    AWorldTestActor()
    {
        PrimaryActorTick.bCanEverTick = true;
        RootComponent = CreateDefaultSubobject<USceneComponent>(FName("Root"));
        Comp = CreateDefaultSubobject<UWorldTestComponent>(FName("Comp"));
    }

    FString Label;
    int32 Value = 0;
    AActor* Target = nullptr;
    UWorldTestComponent* Comp = nullptr;
    // Starts at -1, which differs from the default Value of 0, so a construction that never ran
    // can be told from one that saw 0.
    int32 ValueAtConstruction = -1;
    bool bRegisteredAtConstruction = false;
    // Lets a test act in the middle of a frame, from inside this actor's tick; empty means nothing
    // extra happens.
    std::function<void(AWorldTestActor*)> OnTick;

    // Takes a snapshot of what is already in place when construction runs: the instance value and
    // the component's registration. Tests read it afterwards, when the live fields could no longer
    // show the order.
    void OnConstruction(const FTransform&) override
    {
        Record(Label, "Construct");
        ValueAtConstruction = Value;
        bRegisteredAtConstruction = Comp && Comp->IsRegistered();
    }
    void PostInitializeComponents() override { Record(Label, "PostInit"); }
    void BeginPlay() override
    {
        Record(Label, "BeginPlay");
        Super::BeginPlay();
    }
    void Tick(float DeltaSeconds) override
    {
        // Comes before the hook, so that what OnTick causes, such as the entries of a spawned
        // actor, follows "A.Tick" in the list.
        Record(Label, "Tick");
        if (OnTick)
            OnTick(this);
        Super::Tick(DeltaSeconds);
    }
    void EndPlay(EEndPlayReason Reason) override
    {
        Record(Label, "EndPlay");
        Super::EndPlay(Reason);
    }
    void Destroyed() override
    {
        Record(Label, "Destroyed");
        Super::Destroyed();
    }
    void OnTimer() { Record(Label, "Timer"); }
};

// Defined here because it needs the complete AWorldTestActor. For the default component of an
// actor labelled A it returns "A.Comp"; an owner of another class gives "?" in place of the label.
FString UWorldTestComponent::Who() const
{
    const AWorldTestActor* Owner = Cast<AWorldTestActor>(GetOwner());
    return (Owner ? Owner->Label : FString("?")) + FString(".") + GetName();
}

class UWorldTestMovement : public UMovementComponent
{
    DECLARE_CLASS(UWorldTestMovement, UMovementComponent)
public:
    // Moves nothing and leaves out the base call; the entry only marks when in the frame the
    // movement step is reached.
    void PerformMovement(float) override
    {
        const AWorldTestActor* Owner = Cast<AWorldTestActor>(GetOwner());
        Record(Owner ? Owner->Label : FString("?"), "Move");
    }
};

class AWorldTestAbstract : public AActor
{
    DECLARE_CLASS(AWorldTestAbstract, AActor)
};

IMPLEMENT_CLASS(UWorldTestComponent, "/Script/QuobelTests")
void UWorldTestComponent::RegisterClass(TClassBuilder<UWorldTestComponent>&) {}
IMPLEMENT_CLASS(AWorldTestActor, "/Script/QuobelTests")
void AWorldTestActor::RegisterClass(TClassBuilder<AWorldTestActor>& C)
{
    C.Property(MEMBER(Label), CPF_EditAnywhere);
    C.Property(MEMBER(Value), CPF_EditAnywhere);
    // A raw pointer to another actor. The destruction test expects it to be nulled once the actor
    // it points to has been destroyed and the frame has ended.
    C.Property(MEMBER(Target), CPF_EditAnywhere);
    C.Function(MEMBER(OnTimer));
}
IMPLEMENT_CLASS(UWorldTestMovement, "/Script/QuobelTests")
void UWorldTestMovement::RegisterClass(TClassBuilder<UWorldTestMovement>&) {}
IMPLEMENT_CLASS(AWorldTestAbstract, "/Script/QuobelTests")
void AWorldTestAbstract::RegisterClass(TClassBuilder<AWorldTestAbstract>& C)
{
    // This flag is what makes the class one that SpawnActor must refuse.
    C.Flags(CLASS_Abstract);
}

class WorldTest : public FEngineTest
{
protected:
    void SetUp() override
    {
        FEngineTest::SetUp();
        Events().clear();
        World = UWorld::CreateWorld();
    }

    // Label and Value are set in the pre-spawn callback, not on the returned actor, because
    // registration, construction and possibly BeginPlay have already run and recorded by the time
    // SpawnActor returns. A null Class means AWorldTestActor. Any other class must derive from it,
    // as the callback casts without a check.
    AWorldTestActor* Spawn(const char* Label, UClass* Class = nullptr, int32 Value = 0,
                           const FTransform* Transform = nullptr)
    {
        FActorSpawnParameters Params;
        Params.CustomPreSpawnInitalization = [Label, Value](AActor* Actor)
        {
            static_cast<AWorldTestActor*>(Actor)->Label = FString(Label);
            static_cast<AWorldTestActor*>(Actor)->Value = Value;
        };
        return Cast<AWorldTestActor>(
            World->SpawnActor(Class ? Class : AWorldTestActor::StaticClass(), Transform, Params));
    }
    // Each frame advances the world by 1/60 s, so Step(6) covers 0.1 s. Timer lengths and tick
    // intervals in the tests are chosen against this step.
    void Step(int32 Frames = 1)
    {
        for (int32 Frame = 0; Frame < Frames; ++Frame)
            World->Tick(1.f / 60.f);
    }

    UWorld* World = nullptr;
};

TEST_F(WorldTest, SpawnRegistersThenConstructsThenInitialisesAndBeginsPlayOnlyOncePlayBegan)
{
    const FTransform Where(FRotator(0.f, 90.f, 0.f), FVector(100.f, 0.f, 50.f));
    // Spawned before play begins, so the list must stop at PostInit, with no BeginPlay entry.
    AWorldTestActor* A = Spawn("A", nullptr, 7, &Where);
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(A->GetOuter(), World);
    EXPECT_EQ(A->ValueAtConstruction, 7) << "instance values come before construction";
    EXPECT_TRUE(A->bRegisteredAtConstruction);
    EXPECT_EQ(A->GetActorLocation(), FVector(100.f, 0.f, 50.f));
    EXPECT_EQ(A->GetActorRotation(), FRotator(0.f, 90.f, 0.f))
        << "as written, not as read back from a quaternion";
    EXPECT_THAT(Events(), ElementsAre("A.Comp.Register", "A.Construct", "A.PostInit"));
    EXPECT_FALSE(A->HasActorBegunPlay());

    World->BeginPlay();
    // Drops the entries of A, including its BeginPlay from the line above, to leave those of B
    // alone. As play has begun, B must begin play within the spawn itself.
    Events().clear();
    Spawn("B");
    EXPECT_THAT(Events(), ElementsAre("B.Comp.Register", "B.Construct", "B.PostInit", "B.BeginPlay",
                                      "B.Comp.BeginPlay"));
}

TEST_F(WorldTest, RefusesWhatCannotBeSpawnedWithALogLine)
{
    // Pairs a class with text its refusal must log: no class at all, an abstract actor class, and
    // a class that is a component and not an actor. The logged class names lack the leading A or
    // U.
    struct FCase
    {
        UClass* Class;
        const char* Logged;
    } Cases[] = {{nullptr, "no class"},
                 {AWorldTestAbstract::StaticClass(), "WorldTestAbstract"},
                 {UWorldTestComponent::StaticClass(), "WorldTestComponent"}};
    for (const FCase& Case : Cases)
    {
        // Cleared for each case, so a message from an earlier refusal can't satisfy this one.
        Engine->GetCore().GetLog().Clear();
        EXPECT_EQ(World->SpawnActor(Case.Class), nullptr) << Case.Logged;
        EXPECT_TRUE(Engine->GetCore().GetLog().Contains(FString(Case.Logged))) << Case.Logged;
    }
    // A refused spawn must not leave a partly made actor in the world's list.
    EXPECT_THAT(World->GetActors().GetVector(), IsEmpty());
}

TEST_F(WorldTest, StartOfPlayBeginsActorsInSpawnOrderOnce)
{
    Spawn("A");
    Spawn("B");
    Spawn("C");
    Events().clear();
    World->BeginPlay();
    // The second call must add nothing: the list below holds each actor once.
    World->BeginPlay();
    EXPECT_THAT(Events(), ElementsAre("A.BeginPlay", "A.Comp.BeginPlay", "B.BeginPlay", "B.Comp.BeginPlay",
                                      "C.BeginPlay", "C.Comp.BeginPlay"));
}

TEST_F(WorldTest, FrameTicksInSpawnOrderThenMovesThenTimersAndSpawnedActorsWaitForTheNextFrame)
{
    AWorldTestActor* A = Spawn("A");
    AWorldTestActor* B = Spawn("B");
    World->BeginPlay();
    // Added to an actor that already exists, so it is registered by hand. It records nothing but
    // "A.Move".
    NewObject<UWorldTestMovement>(A, FName("Move"))->RegisterComponent();
    // A spawns C during its tick; C must wait a frame.
    A->OnTick = [this](AWorldTestActor* Self)
    {
        Self->OnTick = nullptr;
        Spawn("C");
    };
    FTimerHandle Handle;
    // Lasts exactly one frame and isn't set to loop, so "B.Timer" shows up in the first frame and
    // is absent from the second.
    World->GetTimerManager().SetTimer(Handle, B, &AWorldTestActor::OnTimer, 1.f / 60.f);
    Events().clear();
    Step();
    // C goes through its whole spawn, BeginPlay included, inside A's tick, yet has no Tick entry
    // here. Each actor's component ticks right after the actor itself, the move comes after all
    // ticks, and the timer is last.
    EXPECT_THAT(Events(),
                ElementsAre("A.Tick", "C.Comp.Register", "C.Construct", "C.PostInit", "C.BeginPlay",
                            "C.Comp.BeginPlay", "A.Comp.Tick", "B.Tick", "B.Comp.Tick", "A.Move", "B.Timer"));
    Events().clear();
    Step();
    // C now ticks, after B, because it was spawned later.
    EXPECT_THAT(Events(), ElementsAre("A.Tick", "A.Comp.Tick", "B.Tick", "B.Comp.Tick", "C.Tick",
                                      "C.Comp.Tick", "A.Move"));
    EXPECT_EQ(World->GetFrameNumber(), 2u);
    EXPECT_FLOAT_EQ(World->GetTimeSeconds(), 2.f / 60.f);
}

TEST_F(WorldTest, StartOfPlaySpawnsTheGameModeAndLogsThePlayerInBeforeActorsBeginPlay)
{
    AWorldTestActor* Placed = Spawn("Placed");
    // Has to be set before BeginPlay, which spawns the game mode from this class and logs the
    // player in.
    World->GameModeClass = AGameModeBase::StaticClass();
    World->BeginPlay();
    AGameModeBase* GameMode = World->GetAuthGameMode();
    ASSERT_NE(GameMode, nullptr);
    // The lookups take any object of the world as context; here it is a plain actor.
    EXPECT_EQ(UGameplayStatics::GetGameMode(Placed), GameMode);
    APlayerController* Player = World->GetFirstPlayerController();
    ASSERT_NE(Player, nullptr);
    EXPECT_EQ(World->GetPlayerControllers().Num(), 1);
    EXPECT_EQ(UGameplayStatics::GetPlayerController(Placed, 0), Player);
    EXPECT_EQ(UGameplayStatics::GetPlayerPawn(Placed, 0), Player->GetPawn());
    EXPECT_TRUE(GameMode->HasActorBegunPlay() && Player->HasActorBegunPlay());
    EXPECT_EQ(World->GetActors()[0], Placed) << "level actors first, then the game mode and the player";
    // The list was not cleared, so it also holds the entries from spawning. The game mode and the
    // player are not test actors and record nothing.
    EXPECT_THAT(Events(), ElementsAre("Placed.Comp.Register", "Placed.Construct", "Placed.PostInit",
                                      "Placed.BeginPlay", "Placed.Comp.BeginPlay"));

    // The world must drop its own pointers to the player and the game mode as soon as they are
    // destroyed, with no frame in between. The step at the end checks that a frame runs without
    // them.
    Player->Destroy();
    EXPECT_EQ(World->GetFirstPlayerController(), nullptr);
    GameMode->Destroy();
    EXPECT_EQ(World->GetAuthGameMode(), nullptr);
    Step();
}

TEST_F(WorldTest, NamesMadeByTheEngineNeverTakeANameInUse)
{
    // A level's own actors may carry names the engine would make: the player's controller, pawn and the
    // game mode must get others, and nothing is refused or renamed oddly.
    const char* Taken[] = {"PlayerController_0", "GameModeBase_0", "WorldTestActor_0", "worldtestactor_1"};
    TArray<AActor*> Placed;
    for (const char* Name : Taken)
    {
        FActorSpawnParameters Params;
        Params.Name = FName(Name);
        Placed.Add(World->SpawnActor(AWorldTestActor::StaticClass(), nullptr, Params));
        ASSERT_NE(Placed.Last(), nullptr) << Name;
    }
    World->GameModeClass = AGameModeBase::StaticClass();
    World->BeginPlay();
    APlayerController* Player = World->GetFirstPlayerController();
    ASSERT_NE(Player, nullptr);
    ASSERT_NE(World->GetAuthGameMode(), nullptr);
    // Number 0 is held by an actor of a different class, so uniqueness counts across the world and
    // not within a class.
    EXPECT_EQ(Player->GetFName(), FName("PlayerController_1"));
    EXPECT_EQ(World->GetAuthGameMode()->GetFName(), FName("GameModeBase_1"));
    AWorldTestActor* Unnamed = Spawn("Unnamed");
    ASSERT_NE(Unnamed, nullptr);
    // Both 0 and 1 are taken: names compare without regard to case, so "worldtestactor_1" blocks
    // WorldTestActor_1 and the next free number is 2.
    EXPECT_EQ(Unnamed->GetFName(), FName("WorldTestActor_2"));

    // Every actor of the world has a name of its own, and each is found by it.
    std::set<uint32> Names;
    for (AActor* Actor : World->GetActors())
    {
        // The insert reports false for an index already in the set, which means two actors share a
        // name.
        EXPECT_TRUE(Names.insert(Actor->GetFName().GetComparisonIndex()).second) << Actor->GetName().ToUtf8();
        EXPECT_EQ(World->FindActor(Actor->GetFName()), Actor);
    }
    EXPECT_EQ(World->FindActor(FName("PlayerController_0")), Placed[0]);

    // A name is free again once its actor is gone from the world.
    Placed[0]->Destroy();
    // Looked up straight after Destroy, without a frame, so the name is released before any
    // end-of-frame collection.
    EXPECT_EQ(World->FindActor(FName("PlayerController_0")), nullptr);
    FActorSpawnParameters Again;
    Again.Name = FName("PlayerController_0");
    EXPECT_NE(World->SpawnActor(AWorldTestActor::StaticClass(), nullptr, Again), nullptr);
}

TEST_F(WorldTest, TickFlagsAndIntervalsDecideWhoTicks)
{
    AWorldTestActor* A = Spawn("A");
    // Switches off the actor's tick alone; its component must go on ticking.
    A->SetActorTickEnabled(false);
    A->Comp->PrimaryComponentTick.TickInterval = 0.05f; // every third frame
    World->BeginPlay();
    Events().clear();
    // Six frames make 0.1 s, which at an interval of 0.05 s gives two component ticks.
    Step(6);
    EXPECT_THAT(Events(), ElementsAre("A.Comp.Tick", "A.Comp.Tick"));
}

TEST_F(WorldTest, AComponentTickSwitchedOffInTheFrameStopsAtOnceAndOneSwitchedOnTicksFromTheNext)
{
    AWorldTestActor* A = Spawn("A");
    World->BeginPlay();
    // The cases run in order on one actor, each starting from the state the last one left, so they
    // can't be reordered or run singly. The component's turn comes after its actor's, so switching
    // off from OnTick stops it in the same frame. Switching on counts from the next frame, hence
    // only "A.Tick" there. Off and on within one tick leaves it running.
    const struct
    {
        const char* Name;
        std::function<void(AWorldTestActor*)> OnTick;
        std::vector<std::string> Expected;
    } Frames[] = {
        {"switched off",
         [](AWorldTestActor* Self) { Self->Comp->SetComponentTickEnabled(false); },
         {"A.Tick"}},
        {"off", nullptr, {"A.Tick"}},
        {"switched on", [](AWorldTestActor* Self) { Self->Comp->SetComponentTickEnabled(true); }, {"A.Tick"}},
        {"on", nullptr, {"A.Tick", "A.Comp.Tick"}},
        {"off and on again",
         [](AWorldTestActor* Self)
         {
             Self->Comp->SetComponentTickEnabled(false);
             Self->Comp->SetComponentTickEnabled(true);
         },
         {"A.Tick", "A.Comp.Tick"}},
    };
    for (const auto& Frame : Frames)
    {
        // A null entry leaves the hook empty, and Tick then skips it.
        A->OnTick = Frame.OnTick;
        Events().clear();
        Step();
        EXPECT_EQ(Events(), Frame.Expected) << Frame.Name;
    }
}

TEST_F(WorldTest, DestroyedActorIsGoneAtOnceAndItsReferencesAfterTheCollectionPass)
{
    AWorldTestActor* Holder = Spawn("Holder");
    AWorldTestActor* Doomed = Spawn("Doomed");
    Holder->Target = Doomed;
    // Weak pointers must turn invalid at Destroy itself, for the actor and its component alike,
    // while the raw Target is only checked after the frame.
    const TWeakObjectPtr<AWorldTestActor> WeakDoomed(Doomed);
    const TWeakObjectPtr<UWorldTestComponent> WeakComp(Doomed->Comp);
    AActor* Broadcast = nullptr;
    World->OnActorDestroyed.AddLambda([&](AActor* Actor) { Broadcast = Actor; });
    World->BeginPlay();
    Events().clear();

    EXPECT_TRUE(Doomed->Destroy());
    // The second call also returns true but must not repeat EndPlay or Destroyed, as the list
    // below shows.
    EXPECT_TRUE(Doomed->Destroy()) << "twice is harmless";
    EXPECT_THAT(Events(), ElementsAre("Doomed.EndPlay", "Doomed.Comp.EndPlay", "Doomed.Destroyed"));
    EXPECT_EQ(Broadcast, Doomed);
    EXPECT_FALSE(WeakDoomed.IsValid());
    EXPECT_FALSE(WeakComp.IsValid());
    TArray<AActor*> Found;
    UGameplayStatics::GetAllActorsOfClass(World, AWorldTestActor::StaticClass(), Found);
    EXPECT_THAT(Found.GetVector(), ElementsAre(Holder));

    Events().clear();
    // The collection pass comes with this frame, after which Holder's Target must read null.
    Step();
    EXPECT_THAT(Events(), ElementsAre("Holder.Tick", "Holder.Comp.Tick"));
    EXPECT_EQ(Holder->Target, nullptr);
    EXPECT_FALSE(World->DestroyActor(nullptr));
}

TEST_F(WorldTest, ActorDestroyedDuringTheFrameIsNotTicked)
{
    AWorldTestActor* A = Spawn("A");
    AWorldTestActor* B = Spawn("B");
    // B is destroyed before its turn in the frame and so never ticks. A destroys itself during its
    // own tick, and its component must then miss its turn too: there is no "A.Comp.Tick".
    A->OnTick = [B](AWorldTestActor* Self)
    {
        B->Destroy();
        Self->Destroy();
    };
    World->BeginPlay();
    Events().clear();
    // The second frame must add nothing, since no actor is left.
    Step(2);
    EXPECT_THAT(Events(), ElementsAre("A.Tick", "B.EndPlay", "B.Comp.EndPlay", "B.Destroyed", "A.EndPlay",
                                      "A.Comp.EndPlay", "A.Destroyed"));
    EXPECT_THAT(World->GetActors().GetVector(), IsEmpty());
}

// A collection asked for in the middle of a frame frees nothing: the frame still lists what it destroyed.
// It is done once the frame ends.
TEST_F(WorldTest, GarbageCollectedDuringTheFrameWaitsForItsEnd)
{
    AWorldTestActor* A = Spawn("A");
    AWorldTestActor* B = Spawn("B");
    // Starts at -1, so the expected 0 proves both that the hook ran and that the collection freed
    // nothing.
    int32 FreedDuringTheFrame = -1;
    A->OnTick = [&](AWorldTestActor* Self)
    {
        Self->OnTick = nullptr;
        B->Destroy();
        FreedDuringTheFrame = FEngine::Get().CollectGarbage();
    };
    World->BeginPlay();
    Events().clear();
    Step();
    EXPECT_EQ(FreedDuringTheFrame, 0);
    EXPECT_THAT(Events(), ElementsAre("A.Tick", "B.EndPlay", "B.Comp.EndPlay", "B.Destroyed", "A.Comp.Tick"));
    // No further collection is asked for here; the one requested mid-frame must have been carried
    // out by the end of Step.
    EXPECT_EQ(FEngine::Get().NumPendingKill(), 0) << "freed when the frame ended";
}

TEST_F(WorldTest, BlueprintClassReceivesBeginPlayAndTickThroughItsScript)
{
    std::vector<float> Deltas;
    int32 Begun = 0;
    // The class derives from AWorldTestActor, which Spawn's unchecked cast needs. The script
    // functions write to locals by reference, so the world must not tick this actor after the test
    // body ends.
    UClass* Class =
        Engine->CreateBlueprint<AWorldTestActor>(FString("/Game/Tests/BP_WorldTestActor"))
            .Function("ReceiveBeginPlay", [&Begun](AWorldTestActor*) { ++Begun; })
            .Function("ReceiveTick", [&Deltas](AWorldTestActor*, float Delta) { Deltas.push_back(Delta); });
    AWorldTestActor* A = Spawn("A", Class);
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(A->GetClass(), Class);
    World->BeginPlay();
    Step(2);
    EXPECT_EQ(Begun, 1);
    // Exact comparison of floats works because Step passes the very same expression.
    EXPECT_THAT(Deltas, ElementsAre(1.f / 60.f, 1.f / 60.f));
}

TEST_F(WorldTest, DeferredSpawnWaitsForFinishSpawning)
{
    // Play begins first, so that finishing the spawn has to include BeginPlay.
    World->BeginPlay();
    const FTransform Where(FVector(10.f, 20.f, 30.f));
    AWorldTestActor* A = Cast<AWorldTestActor>(
        UGameplayStatics::BeginDeferredActorSpawnFromClass(World, AWorldTestActor::StaticClass(), Where));
    ASSERT_NE(A, nullptr);
    EXPECT_FALSE(A->Comp->IsRegistered());
    EXPECT_EQ(A->GetActorLocation(), FVector(10.f, 20.f, 30.f));
    // Set between the two halves of the spawn; ValueAtConstruction of 3 later shows that
    // construction waited for them.
    A->Label = FString("D");
    A->Value = 3;
    EXPECT_THAT(Events(), IsEmpty());
    // The transform given here replaces the one from the first half: the actor goes from (10, 20,
    // 30) to (1, 2, 3).
    EXPECT_EQ(UGameplayStatics::FinishSpawningActor(A, FTransform(FVector(1.f, 2.f, 3.f))), A);
    EXPECT_EQ(A->ValueAtConstruction, 3);
    EXPECT_EQ(A->GetActorLocation(), FVector(1.f, 2.f, 3.f));
    EXPECT_THAT(Events(), ElementsAre("D.Comp.Register", "D.Construct", "D.PostInit", "D.BeginPlay",
                                      "D.Comp.BeginPlay"));
    // Passes the first transform again, so a finish that was wrongly accepted would show as a move
    // back to (10, 20, 30).
    World->FinishSpawningActor(A, Where); // a second finish is refused
    EXPECT_EQ(A->GetActorLocation(), FVector(1.f, 2.f, 3.f));
}

TEST_F(WorldTest, GameplayStaticsListActorsInSpawnOrderAndTolerateNoWorld)
{
    AWorldTestActor* A = Spawn("A");
    AWorldTestActor* B = Spawn("B");
    AWorldTestActor* C = Spawn("C");
    B->Tags.Add(FName("Guard"));
    C->Tags.Add(FName("Guard"));
    TArray<AActor*> Found;
    UGameplayStatics::GetAllActorsWithTag(A, FName("Guard"), Found);
    EXPECT_THAT(Found.GetVector(), ElementsAre(B, C));
    EXPECT_EQ(UGameplayStatics::GetActorOfClass(World, AActor::StaticClass()), A);
    TArray<AWorldTestActor*> Typed;
    // Takes the class from the array's element type, and a component serves as the context object.
    UGameplayStatics::GetAllActorsOfClass(A->Comp, Typed);
    EXPECT_THAT(Typed.GetVector(), ElementsAre(A, B, C));

    // Found still holds B and C from the tag query, so this also checks that the array is emptied
    // when there is no world.
    UGameplayStatics::GetAllActorsOfClass(nullptr, AActor::StaticClass(), Found);
    EXPECT_THAT(Found.GetVector(), IsEmpty());
    // Play never began and no game mode was set, so the world has no player.
    EXPECT_EQ(UGameplayStatics::GetPlayerController(World, 0), nullptr);
    EXPECT_EQ(UGameplayStatics::GetPlayerPawn(nullptr, 0), nullptr);
    EXPECT_EQ(UGameplayStatics::GetGameMode(nullptr), nullptr);
}

// Asked again and again, as perception does, the lists follow every spawn and destruction in between.
TEST_F(WorldTest, ActorsOfAClassFollowSpawnsAndDestructionsBetweenQueries)
{
    // A subclass without functions of its own, there to tell queries for the parent from queries
    // for the child.
    UClass* Sub = Engine->CreateBlueprint<AWorldTestActor>(FString("/Game/Tests/BP_ListedActor"));
    AWorldTestActor* A = Spawn("A");
    TArray<AActor*> Found;
    // Reuses one array for all queries, so results left from an earlier one would show up.
    auto Listed = [&](UClass* Class)
    {
        UGameplayStatics::GetAllActorsOfClass(World, Class, Found);
        return Found.GetVector();
    };
    EXPECT_THAT(Listed(AWorldTestActor::StaticClass()), ElementsAre(A));
    EXPECT_THAT(Listed(Sub), IsEmpty());

    AWorldTestActor* B = Spawn("B", Sub);
    AWorldTestActor* C = Spawn("C");
    // The parent's list includes B, an instance of the subclass, at its place in spawn order.
    EXPECT_THAT(Listed(AWorldTestActor::StaticClass()), ElementsAre(A, B, C));
    EXPECT_THAT(Listed(Sub), ElementsAre(B));
    EXPECT_EQ(UGameplayStatics::GetActorOfClass(World, Sub), B);

    A->Destroy();
    // Asked right after Destroy with no frame between, so a list kept from the earlier query would
    // still hold A.
    EXPECT_THAT(Listed(AWorldTestActor::StaticClass()), ElementsAre(B, C));
    B->Tags.Add(FName("Guard"));
    UGameplayStatics::GetAllActorsOfClassWithTag(World, AWorldTestActor::StaticClass(), FName("Guard"),
                                                 Found);
    EXPECT_THAT(Found.GetVector(), ElementsAre(B));
    B->Destroy();
    EXPECT_THAT(Listed(Sub), IsEmpty());
    EXPECT_EQ(UGameplayStatics::GetActorOfClass(World, Sub), nullptr);
    EXPECT_THAT(Listed(AActor::StaticClass()), ElementsAre(C));
}
} // namespace
