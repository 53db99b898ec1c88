/*
 * Checks how a scene component's world transform follows from its relative transform and its chain
 * of attachment parents. Two setups feed the tests: an actor spawned into a world, whose Root, Arm
 * and Hand are wired in its constructor, and loose components built by the fixture and attached by
 * hand. Many expected positions use a parent yawed by 90 degrees, whose X axis points along world
 * Y, so a mix-up of spaces shows as a swapped or negated axis. The fixture makes the world before
 * the test body runs, and a child has to be attached before a parent's move can reach it.
 */
#include "EngineTestFixture.h"
#include "Reflection.h"
#include "World.h"

#include <gmock/gmock.h>

#include <functional>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Counts the transform notices it gets, so a test can tell one notice per ancestor move from
// several.
class USceneTestComponent : public USceneComponent
{
    DECLARE_CLASS(USceneTestComponent, USceneComponent)
public:
    int32 Updates = 0;
    void OnUpdateTransform(EUpdateTransformFlags Flags, ETeleportType Teleport) override
    {
        ++Updates;
        // The count is only an addition: the call still goes on to the base class, as for a plain
        // scene component.
        Super::OnUpdateTransform(Flags, Teleport);
    }
};

// Root, Arm on the root, Hand on the arm: attached when the actor registers its components.
class ASceneTestActor : public AActor
{
    DECLARE_CLASS(ASceneTestActor, AActor)
public:
    ASceneTestActor()
    {
        // The root comes first because SetupAttachment below is given the pointer it holds at that
        // moment.
        RootComponent = CreateDefaultSubobject<USceneComponent>(FName("Root"));
        Arm = CreateDefaultSubobject<USceneComponent>(FName("Arm"));
        Arm->SetupAttachment(RootComponent);
        // A plain field write that calls no setter; the offset just has to be in place when the
        // attachment is made.
        Arm->RelativeLocation = FVector(100.f, 0.f, 0.f);
        Hand = CreateDefaultSubobject<USceneTestComponent>(FName("Hand"));
        Hand->SetupAttachment(Arm);
        Hand->RelativeLocation = FVector(10.f, 0.f, 0.f);
    }
    USceneComponent* Arm = nullptr;
    USceneTestComponent* Hand = nullptr;
};

// DECLARE_CLASS declares RegisterClass, so the class needs a definition of it even when there is
// nothing to register.
IMPLEMENT_CLASS(USceneTestComponent, "/Script/QuobelTests")
void USceneTestComponent::RegisterClass(TClassBuilder<USceneTestComponent>&) {}
IMPLEMENT_CLASS(ASceneTestActor, "/Script/QuobelTests")
void ASceneTestActor::RegisterClass(TClassBuilder<ASceneTestActor>&) {}

// The tolerance absorbs float rounding from composed rotations and scales. A failure is reported
// at the line in here and does not stop the test, so What has to name the check that failed.
void ExpectNear(const FVector& Actual, const FVector& Expected, const char* What)
{
    EXPECT_TRUE(Actual.Equals(Expected, 1e-3f))
        << What << ": " << Actual.ToString().ToUtf8() << " expected " << Expected.ToString().ToUtf8();
}

class SceneComponentTest : public FEngineTest
{
protected:
    void SetUp() override
    {
        FEngineTest::SetUp();
        World = UWorld::CreateWorld();
    }
    // Loose components (no owner): transforms and attachment work without registration.
    USceneComponent* MakeComponent(const FVector& Location = FVector::ZeroVector,
                                   const FRotator& Rotation = FRotator::ZeroRotator)
    {
        USceneComponent* Component = NewObject<USceneComponent>();
        // Without a parent the world and relative transforms are the same, so this is also the
        // relative transform that a later KeepRelativeTransform attachment keeps.
        Component->SetWorldLocationAndRotation(Location, Rotation);
        return Component;
    }
    UWorld* World = nullptr;
};

TEST_F(SceneComponentTest, SetupAttachmentIsMadeAtRegistrationAndChildrenFollowTheParent)
{
    ASceneTestActor* Actor = World->SpawnActor<ASceneTestActor>(
        ASceneTestActor::StaticClass(), FVector(0.f, 0.f, 50.f), FRotator(0.f, 90.f, 0.f));
    ASSERT_NE(Actor, nullptr);
    EXPECT_THAT(Actor->GetRootComponent()->GetAttachChildren().GetVector(), ElementsAre(Actor->Arm));
    // The offsets 100 and 10 add up to 110 along the root's X axis, which the yaw of 90 turns to
    // world Y; the root's height of 50 comes on top.
    ExpectNear(Actor->Hand->GetComponentLocation(), FVector(0.f, 110.f, 50.f), "hand at spawn");
    ExpectNear(Actor->Hand->GetForwardVector(), FVector(0.f, 1.f, 0.f), "hand forward");

    // Taken as a baseline, since spawning may already have raised the count.
    const int32 UpdatesBefore = Actor->Hand->Updates;
    // Location and rotation change in one call, so the hand two levels down must hear of it once,
    // not twice. With no rotation left it lies at 10 + 100 + 10 = 120 on X.
    Actor->SetActorLocationAndRotation(FVector(10.f, 0.f, 0.f), FRotator::ZeroRotator);
    ExpectNear(Actor->Hand->GetComponentLocation(), FVector(120.f, 0.f, 0.f), "hand after the root moved");
    EXPECT_EQ(Actor->Hand->Updates, UpdatesBefore + 1) << "told once per move of an ancestor";
    // The hand's offset lies on the arm's X axis, so a roll about that axis changes only its
    // orientation.
    Actor->Arm->SetRelativeRotation(FRotator(0.f, 0.f, 90.f));
    ExpectNear(Actor->Hand->GetComponentLocation(), FVector(120.f, 0.f, 0.f),
               "roll about the hand's own axis");
    ExpectNear(Actor->Hand->GetUpVector(), FVector(0.f, 1.f, 0.f), "hand up after the roll");

    TArray<USceneComponent*> Descendants;
    Actor->GetRootComponent()->GetChildrenComponents(true, Descendants);
    EXPECT_THAT(Descendants.GetVector(), ElementsAre(Actor->Arm, Actor->Hand));
    EXPECT_TRUE(Actor->Hand->IsAttachedTo(Actor->GetRootComponent()));
}

TEST_F(SceneComponentTest, AttachmentRulesKeepRelativeKeepWorldOrSnap)
{
    USceneComponent* Parent = MakeComponent(FVector(100.f, 0.f, 0.f), FRotator(0.f, 90.f, 0.f));
    // Scaled before anything is attached, so each rule below has to deal with a parent that is
    // moved, turned and scaled.
    Parent->SetRelativeScale3D(FVector(2.f));

    USceneComponent* Kept = MakeComponent(FVector(0.f, 50.f, 0.f), FRotator(0.f, 45.f, 0.f));
    // Seen from the parent, Kept lies at (-100, 50, 0). Turned back by 90 degrees and halved, that
    // is a relative location of (25, 50, 0), and a relative scale of 0.5 holds the world scale at
    // 1.
    ASSERT_TRUE(Kept->AttachToComponent(Parent, FAttachmentTransformRules::KeepWorldTransform));
    ExpectNear(Kept->GetComponentLocation(), FVector(0.f, 50.f, 0.f), "keep world: location");
    EXPECT_TRUE(Kept->GetComponentRotation().Equals(FRotator(0.f, 45.f, 0.f), 1e-3f));
    ExpectNear(Kept->GetComponentScale(), FVector(1.f), "keep world: scale");

    USceneComponent* Relative = MakeComponent(FVector(10.f, 0.f, 0.f));
    // The stored location is now read in parent space: 10 on X becomes 20 by scale and turns to
    // world Y, giving (100, 20, 0).
    ASSERT_TRUE(Relative->AttachToComponent(Parent, FAttachmentTransformRules::KeepRelativeTransform));
    ExpectNear(Relative->GetComponentLocation(), FVector(100.f, 20.f, 0.f),
               "keep relative: scaled and turned");

    USceneComponent* Snapped = MakeComponent(FVector(7.f, 7.f, 7.f));
    ASSERT_TRUE(Snapped->AttachToComponent(Parent, FAttachmentTransformRules::SnapToTargetNotIncludingScale));
    ExpectNear(Snapped->GetComponentLocation(), FVector(100.f, 0.f, 0.f), "snap: on the parent");
    ExpectNear(Snapped->GetComponentScale(), FVector(1.f), "snap not including scale");

    Kept->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
    EXPECT_EQ(Kept->GetAttachParent(), nullptr);
    // Reads the relative field on purpose: with the parent gone, the kept world location has to be
    // written into it.
    ExpectNear(Kept->RelativeLocation, FVector(0.f, 50.f, 0.f), "detached keeping the world location");
    // The stored (10, 0, 0) is untouched and now counts as a world location, so the component
    // jumps there from (100, 20, 0).
    Relative->DetachFromComponent(FDetachmentTransformRules::KeepRelativeTransform);
    ExpectNear(Relative->GetComponentLocation(), FVector(10.f, 0.f, 0.f),
               "detached keeping the relative location");
    EXPECT_THAT(Parent->GetAttachChildren().GetVector(), ElementsAre(Snapped));

    // Cycles and missing parents are refused.
    EXPECT_FALSE(Parent->AttachToComponent(Snapped, FAttachmentTransformRules::KeepRelativeTransform));
    EXPECT_FALSE(Parent->AttachToComponent(Parent, FAttachmentTransformRules::KeepRelativeTransform));
    EXPECT_FALSE(Parent->AttachToComponent(nullptr, FAttachmentTransformRules::KeepRelativeTransform));
    EXPECT_EQ(Parent->GetAttachParent(), nullptr);
}

TEST_F(SceneComponentTest, SetAndAddFunctionsMoveInTheirOwnSpace)
{
    // The parent's X points along world Y and its Y along world -X. A world offset of (5, 0, 0) is
    // therefore (0, -5, 0) in relative terms.
    USceneComponent* Parent = MakeComponent(FVector(100.f, 0.f, 0.f), FRotator(0.f, 90.f, 0.f));
    // Each case gives one move and where it must leave a child that started exactly on the parent,
    // in both spaces.
    struct FCase
    {
        const char* Name;
        std::function<void(USceneComponent*)> Move;
        FVector World;
        FVector Relative;
    } Cases[] = {
        {"SetRelativeLocation", [](USceneComponent* C) { C->SetRelativeLocation(FVector(10.f, 0.f, 0.f)); },
         FVector(100.f, 10.f, 0.f), FVector(10.f, 0.f, 0.f)},
        {"SetWorldLocation", [](USceneComponent* C) { C->SetWorldLocation(FVector(100.f, 0.f, 30.f)); },
         FVector(100.f, 0.f, 30.f), FVector(0.f, 0.f, 30.f)},
        {"AddRelativeLocation", [](USceneComponent* C) { C->AddRelativeLocation(FVector(5.f, 0.f, 0.f)); },
         FVector(100.f, 5.f, 0.f), FVector(5.f, 0.f, 0.f)},
        {"AddWorldOffset", [](USceneComponent* C) { C->AddWorldOffset(FVector(5.f, 0.f, 0.f)); },
         FVector(105.f, 0.f, 0.f), FVector(0.f, -5.f, 0.f)},
        {"AddLocalOffset",
         [](USceneComponent* C)
         {
             // A local offset follows the child's own axes. This yaw on top of the parent's makes
             // 180 degrees, so the child's X points along world -X and 5 units lead to world X 95.
             C->SetRelativeRotation(FRotator(0.f, 90.f, 0.f));
             C->AddLocalOffset(FVector(5.f, 0.f, 0.f));
         },
         FVector(95.f, 0.f, 0.f), FVector(0.f, 5.f, 0.f)},
        {"SetRelativeTransform",
         [](USceneComponent* C) { C->SetRelativeTransform(FTransform(FVector(0.f, 0.f, 1.f))); },
         FVector(100.f, 0.f, 1.f), FVector(0.f, 0.f, 1.f)},
        {"SetWorldTransform",
         [](USceneComponent* C) { C->SetWorldTransform(FTransform(FVector(100.f, 3.f, 0.f))); },
         FVector(100.f, 3.f, 0.f), FVector(3.f, 0.f, 0.f)},
    };
    for (const FCase& Case : Cases)
    {
        // A fresh child for each case, so no move builds on the one before.
        USceneComponent* Child = MakeComponent();
        Child->AttachToComponent(Parent, FAttachmentTransformRules::SnapToTargetIncludingScale);
        Case.Move(Child);
        ExpectNear(Child->GetComponentLocation(), Case.World, Case.Name);
        ExpectNear(Child->RelativeLocation, Case.Relative, Case.Name);
    }
}

TEST_F(SceneComponentTest, RotationsAndScaleKeepWhatWasSet)
{
    USceneComponent* Root = MakeComponent();
    // The comparison below is exact: 270 must not come back as the equivalent -90.
    Root->SetWorldRotation(FRotator(0.f, 270.f, 0.f));
    EXPECT_EQ(Root->GetComponentRotation(), FRotator(0.f, 270.f, 0.f))
        << "no re-normalised angles at the root";
    Root->AddRelativeRotation(FRotator(0.f, 10.f, 0.f));
    EXPECT_EQ(Root->RelativeRotation, FRotator(0.f, 280.f, 0.f));
    Root->AddWorldOffset(FVector(1.f, 0.f, 0.f));
    EXPECT_EQ(Root->RelativeRotation, FRotator(0.f, 280.f, 0.f)) << "a translation leaves the rotator alone";

    Root->SetWorldRotation(FRotator(0.f, 90.f, 0.f));
    ExpectNear(Root->GetForwardVector(), FVector(0.f, 1.f, 0.f), "forward");
    ExpectNear(Root->GetRightVector(), FVector(-1.f, 0.f, 0.f), "right");
    ExpectNear(Root->GetUpVector(), FVector(0.f, 0.f, 1.f), "up");

    USceneComponent* Child = MakeComponent();
    Child->AttachToComponent(Root, FAttachmentTransformRules::SnapToTargetIncludingScale);
    Root->SetWorldScale3D(FVector(2.f));
    Child->SetWorldScale3D(FVector(1.f));
    // The root's scale of 2 reaches the child, so a world scale of 1 needs a relative scale of 1 /
    // 2.
    ExpectNear(Child->RelativeScale3D, FVector(0.5f), "world scale through a scaled parent");
    Child->SetWorldRotation(FRotator(0.f, 0.f, 0.f));
    EXPECT_TRUE(Child->RelativeRotation.Equals(FRotator(0.f, -90.f, 0.f), 1e-3f));
}

TEST_F(SceneComponentTest, DestroyingAParentKeepsItsChildrenWhereTheyAre)
{
    ASceneTestActor* Actor = World->SpawnActor<ASceneTestActor>(
        ASceneTestActor::StaticClass(), FVector(0.f, 0.f, 50.f), FRotator::ZeroRotator);
    ASSERT_NE(Actor, nullptr);
    // Promotion is not asked for, so Hand is not passed on to Root but left without a parent, at
    // 100 + 10 = 110 on X.
    Actor->Arm->DestroyComponent();
    EXPECT_EQ(Actor->Hand->GetAttachParent(), nullptr);
    ExpectNear(Actor->Hand->GetComponentLocation(), FVector(110.f, 0.f, 50.f), "detached keeping the world");
    EXPECT_THAT(Actor->GetRootComponent()->GetAttachChildren().GetVector(), IsEmpty());

    // Promoting hands the children to the destroyed component's parent.
    USceneComponent* Root = Actor->GetRootComponent();
    // Attached again first, because the step above left Hand loose and Root would have no child to
    // promote.
    Actor->Hand->AttachToComponent(Root, FAttachmentTransformRules::KeepWorldTransform);
    Root->DestroyComponent(true);
    EXPECT_EQ(Actor->GetRootComponent(), Actor->Hand);
    ExpectNear(Actor->GetActorLocation(), FVector(110.f, 0.f, 50.f), "the promoted root stays in place");
}
} // namespace
