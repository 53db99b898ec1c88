/*
 * Checks when overlap begins and ends are raised, in what order and to which side, for teleports,
 * sweeps, registration, destruction, attachment, setting changes and movement scopes. A recorder
 * writes the component events of the shapes it watches into one log, and a test actor class writes
 * actor-level notifications into another, so the order across both sides can be compared as text.
 * The fixture connects the recorder before a shape registers, because registering can itself raise
 * a begin. Taking a log also empties it, so an expectation covers just what happened since the
 * previous take.
 */
#include "BlueprintBuilder.h"
#include "CollisionTestFixture.h"
#include "Reflection.h"
#include "ScopedMovementUpdate.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
using FEventLog = std::vector<std::string>;

// Writes every component begin and end it hears as "Comp begin Other" (", sweep" when from a sweep).
class UOverlapTestRecorder : public UObject
{
    DECLARE_CLASS(UOverlapTestRecorder, UObject)
public:
    FEventLog Events;
    // Runs after a begin is written down: what a game listener might do in it.
    std::function<void(UPrimitiveComponent* Component, UPrimitiveComponent* Other)> OnBeginAction;

    void Watch(UPrimitiveComponent* Component)
    {
        // Both shapes of a pair are usually watched by the same recorder, so one overlap gives two
        // lines, one from each side.
        Component->OnComponentBeginOverlap.AddDynamic(this, &UOverlapTestRecorder::OnBegin);
        Component->OnComponentEndOverlap.AddDynamic(this, &UOverlapTestRecorder::OnEnd);
    }
    void OnBegin(UPrimitiveComponent* Component, AActor* OtherActor, UPrimitiveComponent* Other,
                 int32 BodyIndex, bool bFromSweep, const FHitResult& SweepResult)
    {
        (void)BodyIndex;
        EXPECT_EQ(OtherActor, Other->GetOwner());
        if (bFromSweep)
        {
            // The hit may name either shape of the pair, so this does not fix from whose side the
            // sweep result is told.
            EXPECT_TRUE(SweepResult.GetComponent() == Other || SweepResult.GetComponent() == Component);
        }
        Events.push_back(Component->GetName().ToUtf8() + " begin " + Other->GetName().ToUtf8() +
                         (bFromSweep ? ", sweep" : ""));
        // Called last, so events raised by the action itself land in the log after the begin that
        // caused them. The tests of nested destruction and movement depend on this order.
        if (OnBeginAction)
            OnBeginAction(Component, Other);
    }
    void OnEnd(UPrimitiveComponent* Component, AActor* OtherActor, UPrimitiveComponent* Other,
               int32 BodyIndex)
    {
        (void)BodyIndex;
        // Other and its owner are still read here, so an end caused by destruction has to arrive
        // while both can be used.
        EXPECT_EQ(OtherActor, Other->GetOwner());
        Events.push_back(Component->GetName().ToUtf8() + " end " + Other->GetName().ToUtf8());
    }
};

// Writes the actor-level notifications.
class AOverlapTestActor : public AActor
{
    DECLARE_CLASS(AOverlapTestActor, AActor)
public:
    // Stays null until SpawnLogged sets it after the spawn; an actor spawned another way, such as
    // the blueprint one below, writes nothing.
    FEventLog* Log = nullptr;
    void NotifyActorBeginOverlap(AActor* OtherActor) override
    {
        Super::NotifyActorBeginOverlap(OtherActor);
        if (Log)
            Log->push_back(GetName().ToUtf8() + " begin " + OtherActor->GetName().ToUtf8());
    }
    void NotifyActorEndOverlap(AActor* OtherActor) override
    {
        Super::NotifyActorEndOverlap(OtherActor);
        if (Log)
            Log->push_back(GetName().ToUtf8() + " end " + OtherActor->GetName().ToUtf8());
    }
};

IMPLEMENT_CLASS(UOverlapTestRecorder, "/Script/QuobelTests")
void UOverlapTestRecorder::RegisterClass(TClassBuilder<UOverlapTestRecorder>& C)
{
    // Dynamic delegates reach their handlers through reflection, so a handler that Watch binds has
    // to be registered here as well.
    C.Function(MEMBER(OnBegin));
    C.Function(MEMBER(OnEnd));
}
IMPLEMENT_CLASS(AOverlapTestActor, "/Script/QuobelTests")
void AOverlapTestActor::RegisterClass(TClassBuilder<AOverlapTestActor>&) {}

class OverlapTest : public FCollisionTest
{
protected:
    void SetUp() override
    {
        FCollisionTest::SetUp();
        Recorder = NewObject<UOverlapTestRecorder>(GetTransientPackage());
    }
    AOverlapTestActor* SpawnLogged(const char* Name)
    {
        AOverlapTestActor* Actor = Spawn<AOverlapTestActor>(Name);
        // Logged actors share one log, which makes the order of notifications between two actors
        // visible.
        Actor->Log = &ActorEvents;
        return Actor;
    }
    // A sphere of radius 50 at the origin, watched.
    USphereComponent* AddWatchedSphere(AActor* Owner, const char* Name, const FVector& Location,
                                       const char* Profile = "OverlapAllDynamic")
    {
        USphereComponent* Sphere = MakeShape<USphereComponent>(Owner, Name, Location);
        Sphere->InitSphereRadius(50);
        Sphere->SetCollisionProfileName(FName(Profile));
        // Radius, profile and listener are all in place before RegisterComponent, since
        // registering looks for overlaps at once. Watching afterwards would lose the begins of a
        // shape that registers inside another.
        Recorder->Watch(Sphere);
        Sphere->RegisterComponent();
        return Sphere;
    }
    // A bare scene root at (1000, 0, 0) for Owner, with a watched sphere "Child" of radius 20 attached at
    // Offset.
    USphereComponent* AddRootAndChild(AActor* Owner, const FVector& Offset)
    {
        // The root has no shape of its own, so moving the owner moves the child only through the
        // attachment.
        USceneComponent* Root =
            NewObject<USceneComponent>(Owner, USceneComponent::StaticClass(), FName("Root"));
        Root->RelativeLocation = FVector(1000, 0, 0);
        Owner->SetRootComponent(Root);
        Root->RegisterComponent();
        USphereComponent* Child = MakeShape<USphereComponent>(Owner, "Child", Offset);
        // Attached before it registers, so that it registers at 1000 plus Offset. Registered
        // unattached with a zero Offset, it would start at the origin, inside the sphere the tests
        // put there.
        Child->SetupAttachment(Root);
        Child->InitSphereRadius(20);
        Recorder->Watch(Child);
        Child->RegisterComponent();
        return Child;
    }
    // Returns what was recorded since the last call and clears it. Some tests call it just to drop
    // the events of their setup.
    FEventLog TakeEvents()
    {
        FEventLog Events = Recorder->Events;
        Recorder->Events.clear();
        return Events;
    }
    FEventLog TakeActorEvents()
    {
        FEventLog Events = ActorEvents;
        ActorEvents.clear();
        return Events;
    }

    UOverlapTestRecorder* Recorder = nullptr;
    FEventLog ActorEvents;
};
} // namespace

TEST_F(OverlapTest, TeleportsBeginAndEndEachPairOnceOnBothSides)
{
    AOverlapTestActor* A = SpawnLogged("A");
    AOverlapTestActor* B = SpawnLogged("B");
    USphereComponent* SA = AddWatchedSphere(A, "SA", FVector::ZeroVector);
    // Two radii of 50 touch within a distance of 100, so at 500 the pair starts apart and
    // registering raises nothing.
    USphereComponent* SB = AddWatchedSphere(B, "SB", FVector(500, 0, 0));
    EXPECT_THAT(TakeEvents(), IsEmpty());

    B->SetActorLocation(FVector(80, 0, 0));
    // At 80 apart the spheres overlap. The side that moved hears its begin first, then the one
    // that stood still; the actor notifications keep the same order.
    EXPECT_THAT(TakeEvents(), ElementsAre("SB begin SA", "SA begin SB"));
    EXPECT_THAT(TakeActorEvents(), ElementsAre("B begin A", "A begin B"));
    EXPECT_TRUE(SA->IsOverlappingComponent(SB));
    EXPECT_TRUE(SB->IsOverlappingActor(A));
    TArray<AActor*> Actors;
    SA->GetOverlappingActors(Actors);
    EXPECT_THAT(Actors.GetVector(), ElementsAre(B));
    // The array still holds B from the call before. Finding exactly one element shows that old
    // content is not kept beside the new result.
    A->GetOverlappingActors(Actors);
    EXPECT_THAT(Actors.GetVector(), ElementsAre(B));

    // Moving within the overlap, updating again, or a frame passing raises nothing more.
    B->SetActorLocation(FVector(60, 0, 0));
    // The pair is already on record for both shapes, so an explicit update from either side must
    // find no difference to report.
    SA->UpdateOverlaps();
    SB->UpdateOverlaps();
    Step(2);
    EXPECT_THAT(TakeEvents(), IsEmpty());

    B->SetActorLocation(FVector(500, 0, 0));
    EXPECT_THAT(TakeEvents(), ElementsAre("SB end SA", "SA end SB"));
    EXPECT_THAT(TakeActorEvents(), ElementsAre("B end A", "A end B"));
    EXPECT_FALSE(SA->IsOverlappingComponent(SB));
    // The record is gone on the mover's side too, not just on the side that was asked above.
    EXPECT_TRUE(SB->GetOverlapInfos().IsEmpty());
}

TEST_F(OverlapTest, ASpawnedShapeBeginsWhereItIsRegistered)
{
    AOverlapTestActor* A = SpawnLogged("A");
    AddWatchedSphere(A, "SA", FVector::ZeroVector);
    AOverlapTestActor* B = SpawnLogged("B");
    // At 90 apart the spheres overlap as soon as SB registers, without any move. The shape that
    // registers counts as the acting side and is told first.
    USphereComponent* SB = AddWatchedSphere(B, "SB", FVector(90, 0, 0));
    EXPECT_THAT(TakeEvents(), ElementsAre("SB begin SA", "SA begin SB"));
    EXPECT_THAT(TakeActorEvents(), ElementsAre("B begin A", "A begin B"));

    // A root placed by the spawn transform, before its components register.
    UClass* Class = Engine->CreateBlueprint<AOverlapTestActor>(FString("/Game/Tests/BP_OverlapSphere"))
                        .AddComponent<USphereComponent>("Sphere")
                        .SubobjectDefault("Sphere", "SphereRadius", 10.f);
    // With radius 10 at height 55 the sphere reaches SA, since 55 is below 10 + 50. SB is about
    // 105 away, beyond the 60 needed. The result therefore depends on both the spawn transform and
    // the radius default being applied.
    AOverlapTestActor* C =
        World->SpawnActor<AOverlapTestActor>(Class, FVector(0, 0, 55), FRotator::ZeroRotator);
    ASSERT_NE(C, nullptr);
    auto* Sphere = Cast<USphereComponent>(C->GetRootComponent());
    ASSERT_NE(Sphere, nullptr);
    EXPECT_TRUE(Sphere->IsOverlappingActor(A));
    EXPECT_FALSE(Sphere->IsOverlappingComponent(SB));
}

TEST_F(OverlapTest, ASweptMoveBeginsFromTheSweep)
{
    AActor* A = Spawn("A");
    AddWatchedSphere(A, "SA", FVector::ZeroVector);
    AActor* Mover = Spawn("Mover");
    UBoxComponent* Box = MakeShape<UBoxComponent>(Mover, "Box", FVector(-500, 0, 0));
    Box->InitBoxExtent(FVector(20));
    Recorder->Watch(Box);
    Box->RegisterComponent();

    FHitResult Hit;
    // The box starts 500 away and the sweep carries it to the origin. Since the overlap is found
    // along the sweep, both sides get bFromSweep, which the log shows as ", sweep".
    Mover->SetActorLocation(FVector(0, 0, 0), true, &Hit);
    EXPECT_FALSE(Hit.bBlockingHit) << "overlap-only shapes do not stop a move";
    EXPECT_EQ(Mover->GetActorLocation(), FVector::ZeroVector);
    EXPECT_THAT(TakeEvents(), ElementsAre("Box begin SA, sweep", "SA begin Box, sweep"));
}

TEST_F(OverlapTest, ComponentsOfOneActorNeverOverlap)
{
    AActor* A = Spawn("A");
    USphereComponent* First = AddWatchedSphere(A, "First", FVector::ZeroVector);
    USphereComponent* Second = AddWatchedSphere(A, "Second", FVector(10, 0, 0));
    // Registering is one occasion for an overlap update and moving is another; the pair, 10 apart,
    // must stay silent in both.
    A->SetActorLocation(FVector(5, 0, 0));
    EXPECT_THAT(TakeEvents(), IsEmpty());
    EXPECT_FALSE(First->IsOverlappingComponent(Second));
}

TEST_F(OverlapTest, BothSidesMustAgreeToOverlap)
{
    // One row of the table: Setup changes the two shapes before they register, and bOverlap is the
    // answer expected from both sides.
    struct FCase
    {
        const char* Name;
        std::function<void(UPrimitiveComponent* A, UPrimitiveComponent* B)> Setup;
        bool bOverlap;
    };
    // The weaker of the two responses decides: overlap with block gives an overlap, block with
    // block gives none, and ignore on one side is enough to prevent it. Event generation and
    // collision being enabled are needed as well, on both sides.
    const FCase Cases[] = {
        {"both overlap all", [](UPrimitiveComponent*, UPrimitiveComponent*) {}, true},
        {"a pawn walks into a trigger",
         [](UPrimitiveComponent* A, UPrimitiveComponent* B)
         {
             A->SetCollisionProfileName(FName("Pawn"));
             B->SetCollisionProfileName(FName("Trigger"));
         },
         true},
        {"one overlaps, the other blocks",
         [](UPrimitiveComponent* A, UPrimitiveComponent*)
         { A->SetCollisionProfileName(FName("BlockAllDynamic")); },
         true},
        {"both block",
         [](UPrimitiveComponent* A, UPrimitiveComponent* B)
         {
             A->SetCollisionProfileName(FName("BlockAllDynamic"));
             B->SetCollisionProfileName(FName("BlockAll"));
         },
         false},
        {"one ignores the other's type",
         [](UPrimitiveComponent* A, UPrimitiveComponent*)
         { A->SetCollisionResponseToChannel(ECC_WorldDynamic, ECR_Ignore); },
         false},
        {"one generates no overlap events",
         [](UPrimitiveComponent*, UPrimitiveComponent* B) { B->SetGenerateOverlapEvents(false); }, false},
        {"one has no collision",
         [](UPrimitiveComponent* A, UPrimitiveComponent*)
         { A->SetCollisionProfileName(FName("NoCollision")); },
         false},
        {"one's actor has collision off",
         [](UPrimitiveComponent*, UPrimitiveComponent* B) { B->GetOwner()->SetActorEnableCollision(false); },
         false},
    };
    int32 Index = 0;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Rows lie 1000 apart on Y so that shapes of different cases cannot meet. Index is raised
        // here, before the names are built: the first case sits at Y 0 with actors A1 and B1, the
        // second at Y 1000 with A2 and B2.
        const FVector Where(0, 1000.f * Index++, 0);
        USphereComponent* A =
            MakeShape<USphereComponent>(Spawn(("A" + std::to_string(Index)).c_str()), "A", Where);
        // No radius is set, so the default applies; the cases that expect an overlap at distance
        // 40 need it to be above 20.
        USphereComponent* B = MakeShape<USphereComponent>(Spawn(("B" + std::to_string(Index)).c_str()), "B",
                                                          Where + FVector(500, 0, 0));
        Case.Setup(A, B);
        A->RegisterComponent();
        B->RegisterComponent();
        // B registers 500 away and is then moved in, so the settings are tested on an overlap
        // found by a move.
        B->SetWorldLocation(Where + FVector(40, 0, 0));
        EXPECT_EQ(A->IsOverlappingComponent(B), Case.bOverlap);
        EXPECT_EQ(B->IsOverlappingComponent(A), Case.bOverlap);
    }
}

TEST_F(OverlapTest, DestroyingEndsEveryOverlap)
{
    AOverlapTestActor* A = SpawnLogged("A");
    AOverlapTestActor* B = SpawnLogged("B");
    USphereComponent* SA = AddWatchedSphere(A, "SA", FVector::ZeroVector);
    AddWatchedSphere(B, "SB", FVector(50, 0, 0));
    AddWatchedSphere(B, "SB2", FVector(-50, 0, 0));
    // B's two spheres make two component pairs with SA, each told to both sides, but only the
    // first raises the actor notifications.
    EXPECT_THAT(TakeEvents(), ElementsAre("SB begin SA", "SA begin SB", "SB2 begin SA", "SA begin SB2"));
    EXPECT_THAT(TakeActorEvents(), ElementsAre("B begin A", "A begin B")) << "once for the first pair";

    B->Destroy();
    // The ends come pair by pair, mover's shape first, in the order the pairs began.
    EXPECT_THAT(TakeEvents(), ElementsAre("SB end SA", "SA end SB", "SB2 end SA", "SA end SB2"));
    EXPECT_THAT(TakeActorEvents(), ElementsAre("B end A", "A end B")) << "once, when the last pair ends";
    EXPECT_TRUE(SA->GetOverlapInfos().IsEmpty());
    // The frame's own overlap step must not report the ends a second time.
    Step();
    EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(OverlapTest, AListenerThatDestroysTheOtherActorDuringTheBegin)
{
    // The still side destroys the mover from its begin: each side that heard a begin hears its end.
    AOverlapTestActor* A = SpawnLogged("A");
    USphereComponent* SA = AddWatchedSphere(A, "SA", FVector::ZeroVector);
    AOverlapTestActor* B = SpawnLogged("B");
    AddWatchedSphere(B, "SB", FVector(500, 0, 0));
    Recorder->OnBeginAction = [](UPrimitiveComponent* Component, UPrimitiveComponent* Other)
    {
        // Filtering by name makes the action run only when the still side is told. Without it,
        // SB's own begin, which comes first, would already destroy A.
        if (Component->GetName() == FString("SA"))
            Other->GetOwner()->Destroy();
    };
    B->SetActorLocation(FVector(50, 0, 0));
    // The destruction happens inside SA's begin, while B's move is still updating overlaps. Both
    // sides have heard a begin by then, so both get an end.
    EXPECT_THAT(TakeEvents(), ElementsAre("SB begin SA", "SA begin SB", "SB end SA", "SA end SB"));
    EXPECT_THAT(TakeActorEvents(), IsEmpty()) << "the actors' begin never came, so neither does their end";
    EXPECT_TRUE(SA->GetOverlapInfos().IsEmpty());
    Step();

    // The mover destroys the still one from its own begin: the still side hears nothing.
    AOverlapTestActor* C = SpawnLogged("C");
    AddWatchedSphere(C, "SC", FVector(500, 0, 0));
    Recorder->OnBeginAction = [](UPrimitiveComponent* Component, UPrimitiveComponent* Other)
    {
        // Now the mover's begin triggers the destruction, and it comes before SA would be told of
        // SC.
        if (Component->GetName() == FString("SC"))
            Other->GetOwner()->Destroy();
    };
    C->SetActorLocation(FVector(50, 0, 0));
    // SC gets the end that matches its begin. SA has no line at all, because an end without a
    // begin would confuse a listener that keeps count.
    EXPECT_THAT(TakeEvents(), ElementsAre("SC begin SA", "SC end SA"));
    EXPECT_THAT(TakeActorEvents(), IsEmpty());
    // Checked before the next Step, while the destroyed actor's pointer can still be examined.
    EXPECT_FALSE(IsValid(A));
    Step();
    EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(OverlapTest, AListenerThatMovesTheOtherAwayDuringTheBegin)
{
    AActor* A = Spawn("A");
    USphereComponent* SA = AddWatchedSphere(A, "SA", FVector::ZeroVector);
    AActor* B = Spawn("B");
    USphereComponent* SB = AddWatchedSphere(B, "SB", FVector(500, 0, 0));
    Recorder->OnBeginAction = [](UPrimitiveComponent* Component, UPrimitiveComponent* Other)
    {
        // This move runs nested inside the overlap update of B's first move, and its own update
        // ends the pair.
        if (Component->GetName() == FString("SA"))
            Other->GetOwner()->SetActorLocation(FVector(1000, 0, 0));
    };
    B->SetActorLocation(FVector(50, 0, 0));
    EXPECT_THAT(TakeEvents(), ElementsAre("SB begin SA", "SA begin SB", "SB end SA", "SA end SB"));
    EXPECT_FALSE(SA->IsOverlappingComponent(SB));
    // The outer move to 50 must not write its location back once the nested move has put the actor
    // at 1000.
    EXPECT_EQ(B->GetActorLocation(), FVector(1000, 0, 0));

    // The mover steps back out from its own begin, before the still side heard of it.
    Recorder->OnBeginAction = [](UPrimitiveComponent* Component, UPrimitiveComponent*)
    {
        // SB is told first, so the pair is undone before SA hears its begin; SA then gets neither
        // a begin nor an end.
        if (Component->GetName() == FString("SB"))
            Component->GetOwner()->SetActorLocation(FVector(1000, 0, 0));
    };
    B->SetActorLocation(FVector(50, 0, 0));
    EXPECT_THAT(TakeEvents(), ElementsAre("SB begin SA", "SB end SA"));
    EXPECT_TRUE(SA->GetOverlapInfos().IsEmpty());
}

TEST_F(OverlapTest, SettingChangesApplyInTheFramesOverlapStep)
{
    AActor* A = Spawn("A");
    USphereComponent* SA = AddWatchedSphere(A, "SA", FVector::ZeroVector);
    AActor* B = Spawn("B");
    USphereComponent* SB = AddWatchedSphere(B, "SB", FVector(80, 0, 0));
    // Drops the begins raised by registering 80 apart, so the checks below start from an
    // overlapping pair and an empty log.
    TakeEvents();

    SA->SetGenerateOverlapEvents(false);
    // Turning event generation off does not end the pair at once; the end waits for the next
    // frame. A caller that needs it sooner cannot rely on the setter.
    EXPECT_THAT(TakeEvents(), IsEmpty());
    Step();
    // The shape whose setting changed leads the update and is told first, though nothing moved.
    EXPECT_THAT(TakeEvents(), ElementsAre("SA end SB", "SB end SA"));

    SA->SetGenerateOverlapEvents(true);
    // Both changes are made before one Step, so only their combined result counts. Turning SA's
    // events back on alone would begin the pair again; SB's ignore prevents that.
    SB->SetCollisionResponseToChannel(ECC_WorldDynamic, ECR_Ignore);
    Step();
    EXPECT_THAT(TakeEvents(), IsEmpty()) << "B now ignores A's type";
    // Setting the profile replaces the channel response changed above, so SB overlaps SA's type
    // again.
    SB->SetCollisionProfileName(FName("OverlapAllDynamic"));
    Step();
    EXPECT_THAT(TakeEvents(), ElementsAre("SB begin SA", "SA begin SB"));

    // A size change updates at once.
    SB->SetSphereRadius(1.f);
    // The radii now add up to 51, below the distance of 80, so the pair ends without a Step,
    // unlike the changes above.
    EXPECT_THAT(TakeEvents(), ElementsAre("SB end SA", "SA end SB"));
}

TEST_F(OverlapTest, AttachedShapesMoveWithTheirParent)
{
    AActor* A = Spawn("A");
    AddWatchedSphere(A, "SA", FVector::ZeroVector);
    AActor* B = Spawn("B");
    USphereComponent* Child = AddRootAndChild(B, FVector(0, 0, 100));
    EXPECT_EQ(Child->GetComponentLocation(), FVector(1000, 0, 100));
    // The bounds are checked apart from the location, since they have to follow the parent's
    // transform too.
    EXPECT_TRUE(Child->GetBoundsOrigin().Equals(FVector(1000, 0, 100)));

    // The child keeps its offset of 100 above the root, so it lands at height 20, within the 70 at
    // which radii 20 and 50 touch.
    B->SetActorLocation(FVector(0, 0, -80));
    EXPECT_TRUE(Child->GetBoundsOrigin().Equals(FVector(0, 0, 20)));
    EXPECT_THAT(TakeEvents(), ElementsAre("Child begin SA", "SA begin Child"));
}

TEST_F(OverlapTest, ActorOverlapDelegatesAreBroadcastOncePerActorPair)
{
    // The blueprint functions hold this by reference, so it must outlive the last broadcast. The
    // test leaves A and B apart, with no end still owed.
    FEventLog Heard;
    UClass* ListenerClass =
        Engine->CreateBlueprint<AActor>(FString("/Game/Tests/BP_OverlapListener"))
            .Function(
                "OnBegin", [&Heard](AActor*, AActor* Overlapped, AActor* Other)
                { Heard.push_back(Overlapped->GetName().ToUtf8() + " begin " + Other->GetName().ToUtf8()); })
            .Function(
                "OnEnd", [&Heard](AActor*, AActor* Overlapped, AActor* Other)
                { Heard.push_back(Overlapped->GetName().ToUtf8() + " end " + Other->GetName().ToUtf8()); });
    // The listener takes no part in the overlap; it only supplies the functions that A's delegates
    // call by name.
    AActor* Listener = World->SpawnActor<AActor>(ListenerClass, FVector(0, 0, 5000), FRotator::ZeroRotator);
    AActor* A = Spawn("A");
    AActor* B = Spawn("B");
    AddSphere(A, "SA1", FVector::ZeroVector, 50.f, "OverlapAllDynamic");
    AddSphere(A, "SA2", FVector(10, 0, 0), 50.f, "OverlapAllDynamic");
    AddSphere(B, "SB", FVector(500, 0, 0), 50.f, "OverlapAllDynamic");
    // Only A's delegates are bound, so the log has A's view of the pair and no line for B.
    A->OnActorBeginOverlap.Add(Listener, FName("OnBegin"));
    A->OnActorEndOverlap.Add(Listener, FName("OnEnd"));

    B->SetActorLocation(FVector(60, 0, 0)); // overlaps both of A's spheres
    B->SetActorLocation(FVector(500, 0, 0));
    // Two component pairs begin and end, yet each delegate is broadcast once for the actor pair.
    EXPECT_THAT(Heard, ElementsAre("A begin B", "A end B"));
}

// Moves within a movement scope keep the bounds current for queries and update the overlaps once, when
// the outermost scope ends: what was passed through and left within it raises nothing.
TEST_F(OverlapTest, AMovementScopeUpdatesOverlapsOnceAtItsEnd)
{
    AActor* A = Spawn("A");
    AddWatchedSphere(A, "SA", FVector::ZeroVector);
    AActor* B = Spawn("B");
    USphereComponent* Child = AddRootAndChild(B, FVector::ZeroVector);
    USceneComponent* Root = B->GetRootComponent();

    {
        // Nested scopes on the same root: the inner one hands its pending update to the outer one
        // when it closes.
        FScopedMovementUpdate Outer(Root);
        {
            FScopedMovementUpdate Inner(Root);
            B->SetActorLocation(FVector(40, 0, 0));
        }
        // The bounds already follow the move although no overlap event has been raised, so a query
        // made within the scope sees the new place.
        EXPECT_TRUE(Child->GetBoundsOrigin().Equals(FVector(40, 0, 0)));
        EXPECT_THAT(TakeEvents(), IsEmpty()) << "the inner scope's end is not the outer one's";
        B->SetActorLocation(FVector(30, 0, 0));
    }
    // Positions 40 and 30 both overlap SA, but the single update at the end sees only the last one
    // and gives one begin per side.
    EXPECT_THAT(TakeEvents(), ElementsAre("Child begin SA", "SA begin Child"));

    {
        FScopedMovementUpdate Scope(Root);
        B->SetActorLocation(FVector(1000, 0, 0));
        B->SetActorLocation(FVector(2000, 0, 0));
        // Compared with the state before the scope, nothing has changed: the child overlapped at
        // 30 and overlaps again at 20. The two places outside would have given an end and a new
        // begin without the scope.
        B->SetActorLocation(FVector(20, 0, 0));
    }
    EXPECT_THAT(TakeEvents(), IsEmpty()) << "it ends where it overlapped already";

    {
        FScopedMovementUpdate Scope(Root);
        B->SetActorLocation(FVector(1000, 0, 0));
    }
    // The scope delays an end just as it delays a begin, and releases it when it closes.
    EXPECT_THAT(TakeEvents(), ElementsAre("Child end SA", "SA end Child"));

    {
        FScopedMovementUpdate Scope(Root);
        B->SetActorLocation(FVector(0, 0, 0));
        // Destroyed while the scope is still open, so the scope closes on a root whose actor is
        // gone. The pair ended in the block before, so destruction owes no end, and the begin at
        // the origin was never raised.
        B->Destroy();
    }
    EXPECT_THAT(TakeEvents(), IsEmpty()) << "a component gone within the scope has nothing to update";
}
