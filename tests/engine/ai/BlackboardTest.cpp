/*
 * Checks the blackboard's typed storage without any behaviour tree: defaults, round trips, refused
 * types, weak object values, change notices and inherited keys. The fixture puts a blackboard
 * component on a plain actor and initialises it from a key asset, and the tests then read and
 * write keys by name. Failed reads and writes raise no error, so the tests detect them by the
 * default coming back or the old value staying. A small brain component stands by as the listener
 * for the test of change notices.
 */
#include "AITestTypes.h"
#include "BlackboardComponent.h"
#include "BrainComponent.h"

#include <gtest/gtest.h>

namespace
{
// Counts the changes the blackboard reports, by key.
class UAiTestBrain : public UBrainComponent
{
    DECLARE_CLASS(UAiTestBrain, UBrainComponent)
public:
    UAiTestBrain() = default;
    std::vector<FBlackboard::FKey> Changes;
    // Keeps repeats and order, so a test can compare the whole sequence and catch a notice too
    // many as well as one missing.
    void OnBlackboardKeyChanged(const UBlackboardComponent&, FBlackboard::FKey Key) override
    {
        Changes.push_back(Key);
    }
};
} // namespace

IMPLEMENT_CLASS(UAiTestBrain, "/Script/QuobelTests")
void UAiTestBrain::RegisterClass(TClassBuilder<UAiTestBrain>&) {}

// Owner plays two parts: it carries the component, and it is the actor the tests store as an
// object value.
class BlackboardTest : public FAITest
{
protected:
    void SetUp() override
    {
        FAITest::SetUp();
        MakeWorld();
        Owner = World->SpawnActor<AActor>();
        Keys = MakeBlackboard();
        Board = NewObject<UBlackboardComponent>(Owner);
        Board->RegisterComponent();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on an
        // uninitialised board.
        ASSERT_TRUE(Board->InitializeBlackboard(*Keys));
    }

    AActor* Owner = nullptr;
    UBlackboardData* Keys = nullptr;
    UBlackboardComponent* Board = nullptr;
};

TEST_F(BlackboardTest, EachKeyTypeReadsBackWhatWasWrittenAndStartsAtItsDefault)
{
    // Defaults first: nothing written yet.
    EXPECT_EQ(Board->GetValueAsObject("TargetActor"), nullptr);
    // Unset vectors and rotators read as special invalid values and not as zero, so that a real
    // zero can be told from nothing written.
    EXPECT_EQ(Board->GetValueAsVector("PatrolLocation"), FAISystem::InvalidLocation);
    EXPECT_FALSE(Board->IsVectorValueSet("PatrolLocation"));
    EXPECT_FALSE(Board->GetValueAsBool("isStun"));
    EXPECT_EQ(Board->GetValueAsFloat("Alertness"), 0.f);
    EXPECT_EQ(Board->GetValueAsInt("Count"), 0);
    EXPECT_EQ(Board->GetValueAsEnum("State"), 0);
    EXPECT_EQ(Board->GetValueAsName("Label"), NAME_None);
    EXPECT_EQ(Board->GetValueAsString("Text"), FString());
    EXPECT_EQ(Board->GetValueAsRotator("Facing"), FAISystem::InvalidRotation);
    EXPECT_EQ(Board->GetValueAsClass("Kind"), nullptr);

    // Each value differs from the default checked above, so a write that did nothing would show.
    Board->SetValueAsObject("TargetActor", Owner);
    Board->SetValueAsVector("PatrolLocation", FVector(1.f, 2.f, 3.f));
    Board->SetValueAsBool("isStun", true);
    Board->SetValueAsFloat("Alertness", 0.75f);
    Board->SetValueAsInt("Count", -4);
    Board->SetValueAsEnum("State", 3);
    Board->SetValueAsName("Label", FName("Guard"));
    Board->SetValueAsString("Text", FString("hello"));
    Board->SetValueAsRotator("Facing", FRotator(0.f, 90.f, 0.f));
    Board->SetValueAsClass("Kind", AAiTestBot::StaticClass());

    EXPECT_EQ(Board->GetValueAsObject("TargetActor"), Owner);
    EXPECT_EQ(Board->GetValueAsVector("PatrolLocation"), FVector(1.f, 2.f, 3.f));
    EXPECT_TRUE(Board->IsVectorValueSet("PatrolLocation"));
    EXPECT_TRUE(Board->GetValueAsBool("isStun"));
    EXPECT_EQ(Board->GetValueAsFloat("Alertness"), 0.75f);
    EXPECT_EQ(Board->GetValueAsInt("Count"), -4);
    EXPECT_EQ(Board->GetValueAsEnum("State"), 3);
    EXPECT_EQ(Board->GetValueAsName("Label"), FName("Guard"));
    EXPECT_EQ(Board->GetValueAsString("Text"), FString("hello"));
    EXPECT_EQ(Board->GetValueAsRotator("Facing"), FRotator(0.f, 90.f, 0.f));
    EXPECT_EQ(Board->GetValueAsClass("Kind"), AAiTestBot::StaticClass());
    // Key names ignore case, as names do.
    EXPECT_EQ(Board->GetValueAsInt("count"), -4);

    // Clearing puts the default back, and for a vector that means unset again.
    Board->ClearValue("PatrolLocation");
    Board->ClearValue("TargetActor");
    EXPECT_FALSE(Board->IsVectorValueSet("PatrolLocation"));
    EXPECT_EQ(Board->GetValueAsObject("TargetActor"), nullptr);
}

TEST_F(BlackboardTest, WrongTypesAndUnknownKeysReadAsDefaultsAndAreNotWritten)
{
    // These values are not defaults, so the checks below can tell a refused write from one that
    // reset the key.
    Board->SetValueAsInt("Count", 7);
    Board->SetValueAsFloat("Alertness", 0.5f);
    Board->SetValueAsBool("isStun", true);

    // Every write of the wrong type leaves the key as it was.
    Board->SetValueAsFloat("Count", 2.f);
    Board->SetValueAsInt("Alertness", 9);
    Board->SetValueAsEnum("Count", 1);
    Board->SetValueAsObject("isStun", Owner);
    // TargetActor has never been written, so it should still be null afterwards.
    Board->SetValueAsVector("TargetActor", FVector(1.f));
    Board->SetValueAsBool("Nope", true);
    EXPECT_EQ(Board->GetValueAsInt("Count"), 7);
    EXPECT_EQ(Board->GetValueAsFloat("Alertness"), 0.5f);
    EXPECT_TRUE(Board->GetValueAsBool("isStun"));
    EXPECT_EQ(Board->GetValueAsObject("TargetActor"), nullptr);

    // Every read of the wrong type, or of a key that is not there, gives the default.
    EXPECT_EQ(Board->GetValueAsFloat("Count"), 0.f);
    EXPECT_EQ(Board->GetValueAsInt("Alertness"), 0);
    EXPECT_EQ(Board->GetValueAsEnum("Count"), 0);
    EXPECT_FALSE(Board->GetValueAsBool("Count"));
    EXPECT_EQ(Board->GetValueAsObject("isStun"), nullptr);
    EXPECT_EQ(Board->GetValueAsVector("Nope"), FAISystem::InvalidLocation);
    EXPECT_FALSE(Board->IsVectorValueSet("Count"));
    EXPECT_EQ(Board->GetKeyID("Nope"), FBlackboard::InvalidKey);
    // The empty name matches no key and is handled like any unknown one.
    EXPECT_EQ(Board->GetValueAsInt(NAME_None), 0);

    // An object key takes only its base class; a class key only subclasses of its base.
    Board->SetValueAsObject("TargetActor", Board);
    // Board is a component and not an actor, so the key refuses it and stays null.
    EXPECT_EQ(Board->GetValueAsObject("TargetActor"), nullptr);
    Board->SetValueAsClass("Kind", UBlackboardComponent::StaticClass());
    EXPECT_EQ(Board->GetValueAsClass("Kind"), nullptr);
}

TEST_F(BlackboardTest, ObjectValuesDoNotKeepADestroyedActor)
{
    AActor* Target = World->SpawnActor<AActor>();
    Board->SetValueAsObject("TargetActor", Target);
    FVector Location;
    EXPECT_TRUE(Board->GetLocationFromEntry("TargetActor", Location));
    Target->Destroy();
    // Checked before any step: the value must read as null as soon as the actor is destroyed, not
    // just once a frame has passed.
    EXPECT_EQ(Board->GetValueAsObject("TargetActor"), nullptr);
    Step();
    EXPECT_EQ(Board->GetValueAsObject("TargetActor"), nullptr);
    // With no object behind the entry there is no location to give, and the call says so by its
    // result.
    EXPECT_FALSE(Board->GetLocationFromEntry("TargetActor", Location));
}

TEST_F(BlackboardTest, TheBrainHearsOfRealChangesOnly)
{
    UAiTestBrain* Brain = NewObject<UAiTestBrain>(Owner);
    Board->CacheBrainComponent(*Brain);
    // Notices carry key IDs and not names, so the IDs are looked up once for the comparison at the
    // end.
    const FBlackboard::FKey Stun = Board->GetKeyID("isStun");
    const FBlackboard::FKey Text = Board->GetKeyID("Text");
    Board->SetValueAsBool("isStun", true);
    Board->SetValueAsBool("isStun", true); // the same again
    Board->SetValueAsInt("isStun", 1);     // the wrong type
    Board->SetValueAsString("Text", FString("a"));
    Board->SetValueAsString("Text", FString("A")); // a change of case is a change
    Board->ClearValue("isStun");
    // Six writes and a clear reduce to four notices: stun on, "a", "A", stun cleared. The repeated
    // true and the integer write changed nothing.
    EXPECT_EQ(Brain->Changes, (std::vector<FBlackboard::FKey>{Stun, Text, Text, Stun}));
}

TEST_F(BlackboardTest, ParentKeysComeFirstAndANewAssetStartsAfresh)
{
    UBlackboardData* Child = NewObject<UBlackboardData>(GetTransientPackage(), FName("BB_Child"));
    Child->Parent = Keys;
    EXPECT_EQ(Child->AddKey<UBlackboardKeyType_Bool>("isStun"), nullptr) << "the parent has it";
    ASSERT_NE(Child->AddKey<UBlackboardKeyType_Bool>("isAlert"), nullptr);
    EXPECT_EQ(Child->GetKeyID("TargetActor"), Keys->GetKeyID("TargetActor"));
    // IDs count from 0 with the parent's keys first, so the child's first own key gets the number
    // of parent keys as its ID. That keeps a parent's IDs valid in its children.
    EXPECT_EQ(Child->GetKeyID("isAlert"), Keys->GetNumKeys());
    EXPECT_EQ(Child->GetNumKeys(), Keys->GetNumKeys() + 1);

    // A loop of parents is not followed.
    Keys->Parent = Child;
    // Child and Keys now name each other as parent. Keys.Num() counts an asset's own keys, so the
    // sum shows that each asset was visited once.
    EXPECT_EQ(Child->GetNumKeys(), Keys->Keys.Num() + Child->Keys.Num());
    // A name that is not found makes the lookup go through the whole chain, so this call would
    // hang if the loop were followed.
    EXPECT_EQ(Child->GetKeyID("Nope"), FBlackboard::InvalidKey);
    // The loop is undone because both assets are used to initialise the board below.
    Keys->Parent = nullptr;

    Board->SetValueAsInt("Count", 3);
    EXPECT_TRUE(Board->InitializeBlackboard(*Keys));
    EXPECT_EQ(Board->GetValueAsInt("Count"), 3) << "the same asset keeps what it holds";
    EXPECT_TRUE(Board->InitializeBlackboard(*Child));
    // Count is inherited by the child, but moving to another asset still resets its value.
    EXPECT_EQ(Board->GetValueAsInt("Count"), 0);
    // A board set up from a child also serves whatever was written for the parent's keys.
    EXPECT_TRUE(Board->IsCompatibleWith(Keys));
    Board->SetValueAsBool("isAlert", true);
    EXPECT_TRUE(Board->GetValueAsBool("isAlert"));
}
