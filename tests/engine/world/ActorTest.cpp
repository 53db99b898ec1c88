/*
 * Checks how actors and their components live in a world: creation and attachment, ownership,
 * registration, activation, ticking, and the end of play. Small native classes count the calls
 * they receive, and some tests derive Blueprint classes from them to add components, events or
 * defaults. The fixture makes one world per test. Tests that need play spawn their actors first,
 * call BeginPlay on the world, and then advance it in fixed frames with Step, since components
 * tick only from there.
 */
#include "BlueprintBuilder.h"
#include "EngineTestFixture.h"
#include "Reflection.h"
#include "World.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// Counts its ticks and ends of play, then passes each call on to the base class so that the normal
// handling still takes place.
class UActorTestComponent : public UActorComponent
{
    DECLARE_CLASS(UActorTestComponent, UActorComponent)
public:
    UActorTestComponent()
    {
        // The first flag makes ticking possible at all; the second switches the component on when
        // it is registered. Without both, the tick counts in these tests would stay at zero.
        PrimaryComponentTick.bCanEverTick = true;
        bAutoActivate = true;
    }
    int32 Ticks = 0;
    int32 EndPlays = 0;
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* Function) override
    {
        ++Ticks;
        Super::TickComponent(DeltaTime, TickType, Function);
    }
    void EndPlay(EEndPlayReason Reason) override
    {
        ++EndPlays;
        Super::EndPlay(Reason);
    }
};

// The order of creation below is the order in which the tests expect the components to be listed:
// Root, Mesh, Logic.
class AActorTestActor : public AActor
{
    DECLARE_CLASS(AActorTestActor, AActor)
public:
    AActorTestActor()
    {
        RootComponent = CreateDefaultSubobject<USceneComponent>(FName("Root"));
        Mesh = CreateDefaultSubobject<USceneComponent>(FName("Mesh"));
        Mesh->SetupAttachment(RootComponent);
        Logic = CreateDefaultSubobject<UActorTestComponent>(FName("Logic"));
    }
    USceneComponent* Mesh = nullptr;
    UActorTestComponent* Logic = nullptr;
};

// No root of its own: the first scene component becomes it.
class AActorTestRootless : public AActor
{
    DECLARE_CLASS(AActorTestRootless, AActor)
public:
    AActorTestRootless()
    {
        // Created first on purpose: it is not a scene component, so the search for a root has to
        // pass over it and settle on First.
        CreateDefaultSubobject<UActorTestComponent>(FName("Logic"));
        First = CreateDefaultSubobject<USceneComponent>(FName("First"));
        CreateDefaultSubobject<USceneComponent>(FName("Second"));
    }
    USceneComponent* First = nullptr;
};

// Notes the owner it sees while its constructor runs.
class UActorTestOwnerWatcher : public UActorComponent
{
    DECLARE_CLASS(UActorTestOwnerWatcher, UActorComponent)
public:
    // The owner is read in the initializer list, so a component that learns its owner only after
    // construction would record null here.
    UActorTestOwnerWatcher() : OwnerAtConstruction(GetOwner()) {}
    AActor* OwnerAtConstruction = nullptr;
};

IMPLEMENT_CLASS(UActorTestOwnerWatcher, "/Script/QuobelTests")
void UActorTestOwnerWatcher::RegisterClass(TClassBuilder<UActorTestOwnerWatcher>&) {}
IMPLEMENT_CLASS(UActorTestComponent, "/Script/QuobelTests")
void UActorTestComponent::RegisterClass(TClassBuilder<UActorTestComponent>&) {}
IMPLEMENT_CLASS(AActorTestActor, "/Script/QuobelTests")
void AActorTestActor::RegisterClass(TClassBuilder<AActorTestActor>&) {}
IMPLEMENT_CLASS(AActorTestRootless, "/Script/QuobelTests")
void AActorTestRootless::RegisterClass(TClassBuilder<AActorTestRootless>&) {}

class ActorTest : public FEngineTest
{
protected:
    void SetUp() override
    {
        FEngineTest::SetUp();
        World = UWorld::CreateWorld();
    }
    // One frame is a sixtieth of a second, so 15 frames make a quarter of a second.
    void Step(int32 Frames = 1)
    {
        for (int32 Frame = 0; Frame < Frames; ++Frame)
            World->Tick(1.f / 60.f);
    }
    // Names compare without case, as names do: a name's spelling is the first one the process made.
    std::vector<FString> ComponentNames(const AActor* Actor)
    {
        std::vector<FString> Names;
        for (UActorComponent* Component : Actor->GetComponents())
            Names.push_back(Component->GetName());
        return Names;
    }
    UWorld* World = nullptr;
};

TEST_F(ActorTest, ComponentsKeepCreationOrderAndBlueprintComponentsAttachByName)
{
    // The second argument names the parent to attach to. Light goes under Mesh, Extra names none
    // and goes to the root, and Lost names a parent that does not exist, which also sends it to
    // the root but leaves a log entry. Trigger is no scene component and attaches to nothing.
    UClass* Class = Engine->CreateBlueprint<AActorTestActor>(FString("/Game/Tests/BP_ActorTestActor"))
                        .AddComponent<USceneComponent>("Light", "Mesh")
                        .AddComponent<USceneComponent>("Extra")
                        .AddComponent<USceneComponent>("Lost", "NoSuchParent")
                        .AddComponent<UActorTestComponent>("Trigger");
    AActorTestActor* Actor =
        World->SpawnActor<AActorTestActor>(Class, FVector(0.f, 0.f, 100.f), FRotator::ZeroRotator);
    ASSERT_NE(Actor, nullptr);
    // Native components come first, followed by the Blueprint ones in the order they were added.
    EXPECT_THAT(ComponentNames(Actor),
                ElementsAre("Root", "Mesh", "Logic", "Light", "Extra", "Lost", "Trigger"));
    auto* Light = Cast<USceneComponent>(Actor->GetDefaultSubobjectByName(FName("Light")));
    auto* Extra = Cast<USceneComponent>(Actor->GetDefaultSubobjectByName(FName("Extra")));
    auto* Lost = Cast<USceneComponent>(Actor->GetDefaultSubobjectByName(FName("Lost")));
    ASSERT_TRUE(Light && Extra && Lost);
    EXPECT_EQ(Actor->Mesh->GetAttachParent(), Actor->GetRootComponent());
    EXPECT_EQ(Light->GetAttachParent(), Actor->Mesh);
    EXPECT_EQ(Extra->GetAttachParent(), Actor->GetRootComponent());
    EXPECT_EQ(Lost->GetAttachParent(), Actor->GetRootComponent());
    EXPECT_TRUE(Engine->GetCore().GetLog().Contains(FString("NoSuchParent")));
    EXPECT_EQ(Light->GetComponentLocation(), FVector(0.f, 0.f, 100.f)) << "registered under the spawned root";
    // Logic and Trigger both match the class; the search returns the earlier one in creation
    // order.
    EXPECT_EQ(Actor->FindComponentByClass<UActorTestComponent>(), Actor->Logic);
    TArray<UActorTestComponent*> Logic;
    Actor->GetComponents(Logic);
    EXPECT_EQ(Logic.Num(), 2);
}

TEST_F(ActorTest, AComponentKnowsItsOwnerWhileItsConstructorRuns)
{
    UClass* Class = Engine->CreateBlueprint<AActorTestActor>(FString("/Game/Tests/BP_Watched"))
                        .AddComponent<UActorTestOwnerWatcher>("Watcher");
    AActorTestActor* Actor =
        World->SpawnActor<AActorTestActor>(Class, FVector(0.f, 0.f, 100.f), FRotator::ZeroRotator);
    ASSERT_NE(Actor, nullptr);
    auto* Watcher = Actor->FindComponentByClass<UActorTestOwnerWatcher>();
    ASSERT_NE(Watcher, nullptr);
    EXPECT_EQ(Watcher->OwnerAtConstruction, Actor);
    // A sub-object of a component has the actor above it as owner; an object outside any actor, none.
    auto* Nested = NewObject<UActorTestOwnerWatcher>(Watcher);
    // The owner is found by walking up the chain of outers: Nested lies in Watcher, which lies in
    // the actor.
    EXPECT_EQ(Nested->OwnerAtConstruction, Actor);
    EXPECT_EQ(NewObject<UActorTestOwnerWatcher>()->OwnerAtConstruction, nullptr);
}

TEST_F(ActorTest, ActorWithoutRootTakesItsFirstSceneComponentAndTransformsGoThroughIt)
{
    AActorTestRootless* Actor = World->SpawnActor<AActorTestRootless>(
        AActorTestRootless::StaticClass(), FVector(5.f, 0.f, 0.f), FRotator::ZeroRotator);
    ASSERT_NE(Actor, nullptr);
    EXPECT_EQ(Actor->GetRootComponent(), Actor->First);
    EXPECT_EQ(Actor->First->GetComponentLocation(), FVector(5.f, 0.f, 0.f));
    EXPECT_TRUE(Actor->SetActorLocation(FVector(1.f, 2.f, 3.f)));
    // A root component has no parent, so its relative location is the same as the world location
    // just set.
    EXPECT_EQ(Actor->First->RelativeLocation, FVector(1.f, 2.f, 3.f));

    // With no scene component at all, transforms read as the origin and setters refuse.
    AActor* Bare = World->SpawnActor<AActor>();
    ASSERT_NE(Bare, nullptr);
    EXPECT_EQ(Bare->GetActorLocation(), FVector::ZeroVector);
    EXPECT_EQ(Bare->GetActorForwardVector(), FVector::ForwardVector);
    EXPECT_FALSE(Bare->SetActorLocation(FVector(1.f, 0.f, 0.f)));
}

TEST_F(ActorTest, ActivationDrivesTheComponentTick)
{
    AActorTestActor* Actor = World->SpawnActor<AActorTestActor>();
    World->BeginPlay();
    UActorTestComponent* Logic = Actor->Logic;
    EXPECT_TRUE(Logic->IsActive()) << "auto-activated at registration";
    Step();
    EXPECT_EQ(Logic->Ticks, 1);
    // Deactivating also turns the tick off, so the next frame leaves the count at 1 until the
    // component is activated again.
    Logic->Deactivate();
    EXPECT_FALSE(Logic->IsComponentTickEnabled());
    Step();
    EXPECT_EQ(Logic->Ticks, 1);
    Logic->SetActive(true);
    Step();
    EXPECT_EQ(Logic->Ticks, 2);
}

TEST_F(ActorTest, ComponentAddedAfterBeginPlayBeginsPlayWhenRegistered)
{
    AActorTestActor* Actor = World->SpawnActor<AActorTestActor>();
    World->BeginPlay();
    // Naming the actor as outer is enough to give the component its owner and a place in the list.
    // Registration is a separate step, and play does not begin before it.
    UActorTestComponent* Late = NewObject<UActorTestComponent>(Actor, FName("Late"));
    ASSERT_EQ(Late->GetOwner(), Actor);
    EXPECT_EQ(Actor->GetComponents().Last(), Late);
    EXPECT_FALSE(Late->HasBegunPlay());
    Late->RegisterComponent();
    // The actor is already in play, so registration starts play for the component at once, without
    // waiting for a frame.
    EXPECT_TRUE(Late->HasBegunPlay());
    Step();
    EXPECT_EQ(Late->Ticks, 1);

    // A component with no owner neither registers nor crashes.
    UActorTestComponent* Loose = NewObject<UActorTestComponent>();
    Loose->RegisterComponent();
    EXPECT_FALSE(Loose->IsRegistered());
    Loose->DestroyComponent();
    EXPECT_TRUE(Loose->IsPendingKill());
}

TEST_F(ActorTest, DestroyComponentEndsPlayAndLeavesTheOwnerAtOnce)
{
    AActorTestActor* Actor = World->SpawnActor<AActorTestActor>();
    World->BeginPlay();
    UActorTestComponent* Logic = Actor->Logic;
    Logic->DestroyComponent();
    // The second call must do nothing; otherwise play would end twice.
    Logic->DestroyComponent();
    EXPECT_EQ(Logic->EndPlays, 1);
    EXPECT_FALSE(Logic->IsRegistered());
    // A destroyed component is only marked at this point, which is why the test can still read its
    // fields.
    EXPECT_TRUE(Logic->IsPendingKill());
    EXPECT_EQ(Actor->FindComponentByClass<UActorTestComponent>(), nullptr);
    EXPECT_THAT(ComponentNames(Actor), ElementsAre("Root", "Mesh"));
}

TEST_F(ActorTest, BlueprintComponentReceivesItsEvents)
{
    int32 Begun = 0;
    int32 Ticked = 0;
    // The events are given to a Blueprint subclass, so the native Logic component of the same
    // actor raises neither counter. The functions hold references to the two locals above, and
    // their first parameter is the component itself.
    UClass* Component =
        Engine->CreateBlueprint<UActorTestComponent>(FString("/Game/Tests/BP_ActorTestComponent"))
            .Function("ReceiveBeginPlay", [&Begun](UActorTestComponent*) { ++Begun; })
            .Function("ReceiveTick", [&Ticked](UActorTestComponent*, float) { ++Ticked; });
    UClass* Class = Engine->CreateBlueprint<AActorTestActor>(FString("/Game/Tests/BP_ActorWithScriptedPart"))
                        .AddComponent(Component, "Scripted");
    World->SpawnActor(Class);
    World->BeginPlay();
    Step(3);
    EXPECT_EQ(Begun, 1);
    EXPECT_EQ(Ticked, 3);
}

TEST_F(ActorTest, LifeSpanDestroysTheActorWhenItRunsOut)
{
    UClass* Class = Engine->CreateBlueprint<AActorTestActor>(FString("/Game/Tests/BP_ShortLived"))
                        .Default("InitialLifeSpan", 0.25f);
    // A weak pointer, because the actor is destroyed during the test and its validity is what gets
    // checked.
    const TWeakObjectPtr<AActor> Actor(World->SpawnActor(Class));
    World->BeginPlay();
    EXPECT_NEAR(Actor->GetLifeSpan(), 0.25f, 1e-4f);
    // After 14 frames 0.233 seconds have passed, less than the span of 0.25; the 15th frame
    // reaches it.
    Step(14);
    EXPECT_TRUE(Actor.IsValid());
    Step(1);
    EXPECT_FALSE(Actor.IsValid());
}

TEST_F(ActorTest, WorldEndPlayEndsEveryActorOnce)
{
    AActorTestActor* A = World->SpawnActor<AActorTestActor>();
    AActorTestActor* B = World->SpawnActor<AActorTestActor>();
    World->BeginPlay();
    World->EndPlay();
    // Ending play again must not reach components that have already ended it, so both counts stay
    // at 1.
    World->EndPlay();
    EXPECT_EQ(A->Logic->EndPlays, 1);
    EXPECT_EQ(B->Logic->EndPlays, 1);
    EXPECT_FALSE(A->HasActorBegunPlay());
    // Destroying an actor normally ends play for its components, but B left play together with the
    // world.
    B->Destroy();
    EXPECT_EQ(B->Logic->EndPlays, 1) << "no second end of play on destroy";
}
} // namespace
