/*
 * Exercises the object system: registration, startup, lifetime, events and delegates. Tests look
 * up reflected classes, restart the engine with content to see what class defaults pick up, mark
 * objects and collect them, override events with blueprint scripts, and bind listeners. Marking
 * and collecting are separate steps: weak pointers and object bindings read as gone from the mark
 * on, while the collection clears reflected references and calls BeginDestroy. Many expected
 * numbers come from the small native bodies in ObjectTestTypes.cpp.
 */
#include "BlueprintBuilder.h"
#include "EngineTestFixture.h"
#include "ObjectTestTypes.h"

#include <functional>

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
UClass* TestClass(const char* Name)
{
    return FindClassByPath(FString("/Script/QuobelTests.") + FString(Name));
}
} // namespace

using ObjectRegistrationTest = FEngineTest;

TEST_F(ObjectRegistrationTest, ClassesAreFoundByPathWithTheirDeclaredAndInheritedFlags)
{
    UClass* Object = TestClass("TestObject");
    ASSERT_EQ(Object, UTestObject::StaticClass());
    EXPECT_EQ(Object->GetName(), FString("TestObject"));
    EXPECT_EQ(Object->GetSuperClass(), UObject::StaticClass());
    EXPECT_EQ(Object->GetConfigName(), FName("Game"));
    EXPECT_TRUE(Object->HasAllClassFlags(CLASS_Native | CLASS_RequiredAPI));
    // UTestDerivedPart registers nothing of its own, so the name has to come from its base class.
    EXPECT_EQ(UTestDerivedPart::StaticClass()->GetConfigName(), FName("Game"))
        << "configuration is inherited";
    EXPECT_FALSE(UTestDerivedPart::StaticClass()->HasAnyClassFlags(CLASS_RequiredAPI)) << "exports are not";
    EXPECT_EQ(UTestOwner::StaticClass()->GetConfigName(), FName("Engine"));
    EXPECT_TRUE(UTestAbstract::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
    EXPECT_TRUE(Engine->FindPackage(FString("/Script/QuobelTests"))->HasAnyPackageFlags(PKG_CompiledIn));
}

TEST_F(ObjectRegistrationTest, PropertiesKeepDeclarationOrderTypesAndFlags)
{
    // The order is that of the Property calls in UTestObject::RegisterClass, not of the members in
    // the class. PlainMap comes last because it is registered after the functions; moving a call
    // there changes this list.
    const TArray<FProperty*>& Props = UTestObject::StaticClass()->GetProperties();
    TArray<FString> Names;
    for (FProperty* P : Props)
        Names.Add(P->GetName());
    EXPECT_THAT(Names.GetVector(), ElementsAre("Speed", "Count", "Label", "Ref", "Refs", "RefMap", "Payload",
                                               "Scoped", "Plain", "SomeClass", "Child", "PlainMap"));
    // The two enum members differ in kind: Scoped is an Enum property, while Plain is a Byte
    // property that still points to its UEnum, as the last check of this test shows.
    struct FCase
    {
        const char* Name;
        EPropertyKind Kind;
    } Cases[] = {
        {"Speed", EPropertyKind::Float},     {"Count", EPropertyKind::Int},   {"Label", EPropertyKind::Str},
        {"Ref", EPropertyKind::Object},      {"Refs", EPropertyKind::Array},  {"RefMap", EPropertyKind::Map},
        {"Payload", EPropertyKind::Struct},  {"Scoped", EPropertyKind::Enum}, {"Plain", EPropertyKind::Byte},
        {"SomeClass", EPropertyKind::Class}, {"PlainMap", EPropertyKind::Map}};
    for (const FCase& Case : Cases)
    {
        FProperty* P = UTestObject::StaticClass()->FindPropertyByName(FName(Case.Name));
        ASSERT_NE(P, nullptr) << Case.Name;
        EXPECT_EQ(P->GetKind(), Case.Kind) << Case.Name;
    }
    FProperty* Speed = UTestObject::StaticClass()->FindPropertyByName(FName("speed"));
    ASSERT_NE(Speed, nullptr) << "names ignore case";
    EXPECT_TRUE(Speed->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible));
    EXPECT_EQ(UTestObject::StaticClass()->FindPropertyByName(FName("Plain"))->Enum, StaticEnum<ETestPlain>());
}

TEST_F(ObjectRegistrationTest, EnumeratorsAreRegisteredScopedOrPlain)
{
    UEnum* Scoped = StaticEnum<ETestScoped>();
    EXPECT_EQ(Scoped->GetName(), FString("ETestScoped"));
    // A scoped enumerator's full name carries the enum's prefix, yet the lookup by string also
    // takes the short form "Second". A plain enumerator such as TP_Beta has no prefix.
    EXPECT_EQ(Scoped->GetNameByValue(1), FName("ETestScoped::Second"));
    EXPECT_EQ(Scoped->GetValueByNameString(FString("Second")), 1);
    UEnum* Plain = StaticEnum<ETestPlain>();
    EXPECT_EQ(Plain->GetCppForm(), UEnum::ECppForm::Regular);
    EXPECT_EQ(Plain->GetNameByValue(1), FName("TP_Beta"));
    // An unknown name gives INDEX_NONE, so it cannot be mistaken for TP_Alpha, whose value is 0.
    EXPECT_EQ(Plain->GetValueByNameString(FString("Nope")), INDEX_NONE);
}

TEST_F(ObjectRegistrationTest, DelegateSignaturesLiveInTheirPackage)
{
    UObject* Found = nullptr;
    // A signature is registered under its type name without the leading F, plus a suffix:
    // FTestSignature becomes TestSignature__DelegateSignature. It is searched for in the engine's
    // list because it belongs to a package and not to a class.
    for (UFunction* Signature : Engine->GetDelegateSignatures())
        if (Signature->GetName() == FString("TestSignature__DelegateSignature"))
            Found = Signature;
    ASSERT_NE(Found, nullptr);
    EXPECT_EQ(Found->GetOuter(), Engine->FindPackage(FString("/Script/QuobelTests")));
    EXPECT_EQ(static_cast<UFunction*>(Found)->GetProperties()[0]->GetName(), FString("Value"));
}

TEST_F(ObjectRegistrationTest, AbstractClassesAreNotConstructed)
{
    EXPECT_EQ(NewObject<UTestAbstract>(), nullptr);
    EXPECT_NE(UTestAbstract::StaticClass()->GetDefaultObject(), nullptr) << "but they have class defaults";
}

using StartupTest = FEngineTest;

TEST_F(StartupTest, ClassFinderSeesContentRegisteredBeforeClassDefaults)
{
    // The callback runs before class defaults are built. UTestFinder looks for the blueprint in
    // its constructor, which runs when its default object is made, so content created later would
    // be too late for it.
    StartEngine({[](FEngine& E) { E.CreateBlueprint<UTestObject>(FString("/Game/Tests/BP_Found")); }});
    UTestFinder* Defaults = GetDefault<UTestFinder>();
    ASSERT_NE(Defaults->Found, nullptr);
    EXPECT_EQ(Defaults->Found, Engine->FindBlueprintClass(FString("/Game/Tests/BP_Found")));
    // The class path is the package path, a dot, and the asset name with _C appended.
    EXPECT_EQ(Defaults->Found->GetPathName(), FString("/Game/Tests/BP_Found.BP_Found_C"));
}

TEST_F(StartupTest, ClassFinderWithoutContentFailsWithALogLine)
{
    // No content was created for this engine, so the finder's constructor finds nothing; it leaves
    // null and a log line naming the path instead of stopping startup.
    EXPECT_EQ(GetDefault<UTestFinder>()->Found, nullptr);
    EXPECT_TRUE(Engine->GetCore().GetLog().Contains(FString("/Game/Tests/BP_Found")));
}

TEST_F(StartupTest, ClassFinderRefusesAClassOfTheWrongBase)
{
    // The path resolves this time, but to a class based on UTestOwner, while the finder asks for a
    // UTestObject.
    StartEngine({[](FEngine& E) { E.CreateBlueprint<UTestOwner>(FString("/Game/Tests/BP_Found")); }});
    EXPECT_EQ(GetDefault<UTestFinder>()->Found, nullptr);
}

TEST_F(StartupTest, RandomStreamIsSeededBeforeClassDefaults)
{
    StartEngine({}, 7);
    // Class defaults may draw (the game's do): the stream carries on from the seeded one's first values.
    FCRandStream Expected(7);
    // The number of draws made by class defaults is not fixed, so the engine's next value is
    // searched for among the first 16 of a fresh stream with the same seed. If the defaults drew
    // three values, Next equals the fourth and the loop stops at Draw 3. More than 15 earlier
    // draws would fail the test.
    const int32 Next = Engine->GetCore().GetRandom().Rand();
    bool bFound = false;
    for (int32 Draw = 0; Draw < 16 && !bFound; ++Draw)
        bFound = Expected.Rand() == Next;
    EXPECT_TRUE(bFound);
}

using ObjectLifetimeTest = FEngineTest;

TEST_F(ObjectLifetimeTest, WeakPointersReadNullOnceMarkedAndAfterTheSlotIsReused)
{
    UTestObject* Object = NewObject<UTestObject>();
    TWeakObjectPtr<UTestObject> Weak(Object);
    EXPECT_EQ(Weak.Get(), Object);
    Object->MarkPendingKill();
    // Nothing has been collected yet: the mark alone is enough to make the pointer read null.
    EXPECT_EQ(Weak.Get(), nullptr);
    Engine->CollectGarbage();
    // Created after the collection so that it can take the freed slot, the one case in which a
    // slot number alone would lead Weak to a stranger.
    UTestObject* Reused = NewObject<UTestObject>();
    EXPECT_EQ(Weak.Get(), nullptr) << "a new object in the same slot has another serial";
    EXPECT_TRUE(Reused->IsValidLowLevel());
}

TEST_F(ObjectLifetimeTest, CollectionClearsEveryReflectedReferenceAndCallsBeginDestroy)
{
    UTestObject* Holder = NewObject<UTestObject>();
    UTestObject* Doomed = NewObject<UTestObject>();
    UTestObject* Kept = NewObject<UTestObject>();
    Holder->Ref = Doomed;
    // Doomed stands on both sides of Kept, so the check below shows that elements are nulled in
    // place: the array keeps its length of three and Kept stays at index 1.
    Holder->Refs = {Doomed, Kept, Doomed};
    Holder->RefMap.Add(FName("a"), Doomed);
    Holder->RefMap.Add(FName("b"), Kept);
    Holder->PlainMap.Add(TP_Alpha, Kept);
    Holder->PlainMap.Add(TP_Beta, Doomed);
    // This reference sits inside a struct member, so the collection has to descend into the
    // struct's own registered properties to clear it.
    Holder->Payload.Ref = Doomed;
    Holder->Child = Doomed;
    // The counter is static and carries over between tests, so only the difference is compared.
    const int32 Before = UTestObject::NumBeginDestroy;

    Doomed->MarkPendingKill();
    // One object is counted: Holder and Kept are not marked and survive.
    EXPECT_EQ(Engine->CollectGarbage(), 1);

    EXPECT_EQ(UTestObject::NumBeginDestroy, Before + 1);
    EXPECT_EQ(Holder->Ref, nullptr);
    EXPECT_THAT(Holder->Refs.GetVector(), ElementsAre(nullptr, Kept, nullptr));
    EXPECT_EQ(Holder->RefMap.FindRef(FName("a")), nullptr);
    EXPECT_EQ(Holder->RefMap.FindRef(FName("b")), Kept);
    EXPECT_EQ(Holder->PlainMap.FindRef(TP_Alpha), Kept);
    EXPECT_EQ(Holder->PlainMap.FindRef(TP_Beta), nullptr);
    EXPECT_EQ(Holder->Payload.Ref, nullptr);
    EXPECT_EQ(Holder->Child, nullptr);
}

TEST_F(ObjectLifetimeTest, SubobjectsGoWithTheirOuter)
{
    UTestOwner* Owner = NewObject<UTestOwner>();
    // Part is watched through a weak pointer because Owner is gone after the collection and
    // Owner->Part can no longer be read.
    TWeakObjectPtr<UTestObject> Part(Owner->Part);
    UTestObject* Holder = NewObject<UTestObject>();
    Holder->Ref = Owner->Part;
    Owner->MarkPendingKill();
    // Only Owner was marked, but Part has Owner as its outer and goes too, which makes two.
    // Holder's reference to Part does not keep it alive.
    EXPECT_EQ(Engine->CollectGarbage(), 2);
    EXPECT_EQ(Holder->Ref, nullptr);
    EXPECT_FALSE(Part.IsValid());
}

TEST_F(ObjectLifetimeTest, DefaultSubobjectsAreFoundByNameAndSubclassesChooseTheirClass)
{
    UTestOwner* Owner = NewObject<UTestOwner>();
    EXPECT_EQ(Owner->GetDefaultSubobjectByName(FName("Part")), Owner->Part);
    EXPECT_EQ(Owner->Part->GetOuter(), Owner);
    EXPECT_EQ(Owner->Part->GetClass(), UTestObject::StaticClass());
    // The same CreateDefaultSubobject call in UTestOwner makes this Part; the subclass only
    // changes the class registered under that name.
    UTestSpecialOwner* Special = NewObject<UTestSpecialOwner>();
    EXPECT_EQ(Special->Part->GetClass(), UTestDerivedPart::StaticClass());
}

using EventTest = FEngineTest;

TEST_F(EventTest, NativeEventRunsItsImplementationWithoutOverride)
{
    UTestObject* Object = NewObject<UTestObject>();
    // The call goes through the event wrapper and, with no script in place, ends in
    // GetValue_Implementation, which returns 7.
    EXPECT_EQ(Object->GetValue(), 7);
    EXPECT_EQ(Object->CallFunctionByName<int32>(FName("Add"), 2, 3), 5);
}

TEST_F(EventTest, BlueprintScriptOverridesTheNativeEventAndImplementsTheImplementable)
{
    // The script of GetValue replaces the native body for objects of this class only. Count starts
    // at 0, OnPing(3) raises it to 3, and GetValue then gives 3 + 100 = 103.
    UClass* Class = Engine->CreateBlueprint<UTestObject>(FString("/Game/Tests/BP_Override"))
                        .Function("GetValue", [](UTestObject* Self) { return Self->Count + 100; })
                        .Function("OnPing", [](UTestObject* Self, int32 Times) { Self->Count += Times; });
    UTestObject* Object = NewObject<UTestObject>(nullptr, Class);
    ASSERT_NE(Object, nullptr);
    Object->OnPing(3);
    EXPECT_EQ(Object->Count, 3);
    EXPECT_EQ(Object->GetValue(), 103);
    EXPECT_EQ(NewObject<UTestObject>()->GetValue(), 7) << "the native class keeps its body";
}

TEST_F(EventTest, AnImplementableEventWithoutContentDoesNothing)
{
    UTestObject* Object = NewObject<UTestObject>();
    Object->OnPing(5);
    // No script implements OnPing, so the call returns without touching Count.
    EXPECT_EQ(Object->Count, 0);
}

TEST_F(EventTest, EventWrappersConvertTheirArgumentsToTheDeclaredTypes)
{
    // The script's parameters have the event's declared types, while the call below passes others.
    // The wrapper has to convert each argument before it is stored, since the script reads it back
    // as the declared type.
    UClass* Class =
        Engine->CreateBlueprint<UTestObject>(FString("/Game/Tests/BP_Scaled"))
            .Function("Scaled",
                      [](UTestObject* Self, float Factor, TEnumAsByte<ETestPlain> Which, UObject* Source)
                      {
                          Self->Count = Which.GetIntValue();
                          Self->Ref = Source;
                          return Factor * 2.f;
                      });
    UTestObject* Object = NewObject<UTestObject>(nullptr, Class);
    UTestDerivedPart* Derived = NewObject<UTestDerivedPart>();
    // A double literal, a plain enumerator and a derived pointer, as C++ converts them.
    EXPECT_FLOAT_EQ(Object->Scaled(1.25, TP_Beta, Derived), 2.5f);
    EXPECT_EQ(Object->Count, 1);
    EXPECT_EQ(Object->Ref, Derived);
    EXPECT_FLOAT_EQ(NewObject<UTestObject>()->Scaled(3.0, TP_Alpha, nullptr), 0.f)
        << "not implemented: the default result";
}

TEST_F(EventTest, AFunctionWithoutParametersRunsWithoutAParameterBlock)
{
    UTestObject* Object = NewObject<UTestObject>();
    // Null is accepted as the parameter block because Touch takes no parameters; Count shows that
    // it ran.
    Object->ProcessEvent(Object->FindFunctionChecked(FName("Touch")), nullptr);
    EXPECT_EQ(Object->Count, 1);

    int32 ScriptRuns = 0;
    // UTestObject registers no Poke, so the lookup by name succeeds only through the function that
    // the blueprint adds. This covers a script function with no native counterpart.
    UClass* Class = Engine->CreateBlueprint<UTestObject>(FString("/Game/Tests/BP_Touch"))
                        .Function("Poke", [&ScriptRuns](UTestObject*) { ++ScriptRuns; });
    UTestObject* Scripted = NewObject<UTestObject>(nullptr, Class);
    Scripted->ProcessEvent(Scripted->FindFunctionChecked(FName("Poke")), nullptr);
    EXPECT_EQ(ScriptRuns, 1);
}

TEST_F(EventTest, EventListenersSeeBlueprintEvents)
{
    TArray<FString> Raised;
    // Listeners are told of events, not of every reflected call: OnPing is reported although
    // nothing implements it, while Add, registered as a plain function, is not.
    Engine->AddEventListener([&](UObject*, UFunction* F) { Raised.Add(F->GetName()); });
    UTestObject* Object = NewObject<UTestObject>();
    Object->OnPing(1);
    Object->CallFunctionByName<int32>(FName("Add"), 1, 1);
    EXPECT_THAT(Raised.GetVector(), ElementsAre("OnPing"));
}

TEST_F(EventTest, InterfacesNativeAndContentOnly)
{
    UTestObject* Native = NewObject<UTestObject>();
    EXPECT_TRUE(Native->GetClass()->ImplementsInterface(UTestInterface::StaticClass()));
    ASSERT_NE(Cast<ITestInterface>(Native), nullptr);
    // UTestObject doubles the question, so 4 gives 8. The interface's own native body would have
    // given 4.
    EXPECT_EQ(ITestInterface::Execute_Answer(Native, 4), 8);

    // UTestOwner has no C++ side for the interface, so the blueprint alone makes the class
    // implement it. Such an object cannot be cast to ITestInterface and has to be called through
    // Execute_Answer.
    UClass* ContentOnly = Engine->CreateBlueprint<UTestOwner>(FString("/Game/Tests/BP_ContentOnly"))
                              .Implements<UTestInterface>();
    UTestOwner* Object = NewObject<UTestOwner>(nullptr, ContentOnly);
    EXPECT_TRUE(Object->GetClass()->ImplementsInterface(UTestInterface::StaticClass()));
    EXPECT_EQ(Cast<ITestInterface>(Object), nullptr) << "no native side";
    EXPECT_EQ(Object->GetInterfaceAddress(UTestInterface::StaticClass()), nullptr);
    // The default is the zero of the return type, not the interface's Answer_Implementation, which
    // would return 4.
    EXPECT_EQ(ITestInterface::Execute_Answer(Object, 4), 0) << "no implementation answers the default";

    UClass* Implemented = Engine->CreateBlueprint<UTestOwner>(FString("/Game/Tests/BP_ContentAnswer"))
                              .Implements<UTestInterface>()
                              .Function("Answer", [](UTestOwner*, int32 Question) { return Question + 1; });
    // With a script for Answer the same route reaches content: 4 + 1 = 5.
    EXPECT_EQ(ITestInterface::Execute_Answer(NewObject<UTestOwner>(nullptr, Implemented), 4), 5);
}

TEST_F(EventTest, BlueprintDefaultsApplyToTheObjectAndItsSubobjectsAfterTheConstructor)
{
    // Part is created by the native constructor and Extra by the blueprint, and defaults reach
    // both by subobject name. Speed shows the order: a value applied before the constructor would
    // have had no Part to go to.
    UClass* Class = Engine->CreateBlueprint<UTestOwner>(FString("/Game/Tests/BP_Defaults"))
                        .AddComponent<UTestObject>("Extra")
                        .SubobjectDefault("Part", "Speed", 9)
                        .SubobjectDefault("Extra", "Label", "added");
    UTestOwner* Object = NewObject<UTestOwner>(nullptr, Class);
    EXPECT_FLOAT_EQ(Object->Part->Speed, 9.f);
    UTestObject* Extra = Cast<UTestObject>(Object->GetDefaultSubobjectByName(FName("Extra")));
    ASSERT_NE(Extra, nullptr);
    EXPECT_EQ(Extra->Label, FString("added"));
    // Two subobjects: the native Part and the added Extra.
    EXPECT_EQ(Object->GetDefaultSubobjects().Num(), 2);
}

TEST_F(EventTest, ABadBlueprintDefaultIsLoggedNotApplied)
{
    // A default that names no property is skipped with a log line, and the class can still be
    // instantiated.
    UClass* Class =
        Engine->CreateBlueprint<UTestObject>(FString("/Game/Tests/BP_Bad")).Default("NoSuchProperty", 1);
    UTestObject* Object = NewObject<UTestObject>(nullptr, Class);
    ASSERT_NE(Object, nullptr);
    EXPECT_TRUE(Engine->GetCore().GetLog().Contains(FString("NoSuchProperty")));
}

TEST_F(EventTest, BlueprintDefaultsAreCheckedAsLevelValuesAre)
{
    // Each case is a blueprint path, the one default to set on it, and the text that the log must
    // then contain. The setter takes the builder because the value types differ from case to case.
    struct FCase
    {
        const char* Path;
        std::function<void(FBlueprintBuilder&)> Set;
        const char* Logged;
    };
    // Each value fails a different check: 3000000000 is above the int32 maximum of 2147483647, 1.5
    // has a fraction, 5 is neither First (0) nor Second (1), and an abstract class cannot be
    // instantiated. The int64 keeps the first number whole until the range check sees it.
    const FCase Cases[] = {
        {"/Game/Tests/BP_Range", [](FBlueprintBuilder& B) { B.Default("Count", int64(3000000000)); },
         "property Count: number 3000000000 is out of range -2147483648..2147483647"},
        {"/Game/Tests/BP_Fraction", [](FBlueprintBuilder& B) { B.Default("Count", 1.5); },
         "property Count: expected an integer, got 1.5"},
        {"/Game/Tests/BP_Enum", [](FBlueprintBuilder& B) { B.Default("Scoped", 5); },
         "property Scoped: number 5 is not a value of ETestScoped"},
        {"/Game/Tests/BP_Abstract",
         [](FBlueprintBuilder& B) { B.Default("SomeClass", UTestAbstract::StaticClass()); },
         "property SomeClass: class TestAbstract is abstract"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Path);
        // The paths differ because all cases run in the same engine.
        FBlueprintBuilder Builder = Engine->CreateBlueprint<UTestObject>(FString(Case.Path));
        Case.Set(Builder);
        UTestObject* Object = NewObject<UTestObject>(nullptr, Builder.GetClass());
        ASSERT_NE(Object, nullptr);
        // All three members are checked for every case, so a refused value must leave its own
        // property, and the other two, at the constructor's value.
        EXPECT_EQ(Object->Count, 0);
        EXPECT_EQ(Object->Scoped, ETestScoped::First);
        EXPECT_EQ(Object->SomeClass.Get(), nullptr);
        EXPECT_TRUE(Engine->GetCore().GetLog().Contains(FString(Case.Logged)));
    }
    // Whole numbers of another type still convert.
    UClass* Good = Engine->CreateBlueprint<UTestObject>(FString("/Game/Tests/BP_Good"))
                       .Default("Count", 4.0)
                       .Default("Speed", 2)
                       .Default("Scoped", 1);
    // 4.0 has no fraction and becomes 4, the integer 2 becomes 2.f, and 1 is the value of Second.
    UTestObject* Object = NewObject<UTestObject>(nullptr, Good);
    EXPECT_EQ(Object->Count, 4);
    EXPECT_FLOAT_EQ(Object->Speed, 2.f);
    EXPECT_EQ(Object->Scoped, ETestScoped::Second);
}

TEST_F(EventTest, AMismatchedParameterBlockIsAProgrammingError)
{
    UTestObject* Object = NewObject<UTestObject>();
    UFunction* Add = Object->FindFunction(FName("Add"));
    // Add takes two int32 values, so a block with a single float does not fit its parameters.
    // ProcessEvent receives an untyped pointer, and the mismatch has to end the process before Add
    // reads the block.
    std::tuple<float> Wrong{1.f};
    EXPECT_DEATH(Object->ProcessEvent(Add, &Wrong), "");
}

using DelegateTest = FEngineTest;

TEST_F(DelegateTest, DynamicMulticastBindsByNameAndBroadcastsThroughProcessEvent)
{
    UTestBroadcaster* Source = NewObject<UTestBroadcaster>();
    UTestObject* A = NewObject<UTestObject>();
    UTestObject* B = NewObject<UTestObject>();
    Source->OnValue.AddDynamic(A, &UTestObject::Receive);
    Source->OnValue.AddDynamic(B, &UTestObject::Receive);
    Source->OnValue.AddUniqueDynamic(B, &UTestObject::Receive); // already there: not added
    Source->OnValue.Broadcast(4);
    EXPECT_THAT(A->Received.GetVector(), ElementsAre(4));
    EXPECT_THAT(B->Received.GetVector(), ElementsAre(4));
    Source->OnValue.RemoveDynamic(A, &UTestObject::Receive);
    // A is no longer bound, so its list still ends with the 4 of the first broadcast.
    Source->OnValue.Broadcast(5);
    EXPECT_THAT(A->Received.GetVector(), ElementsAre(4));
}

TEST_F(DelegateTest, AddDynamicAppendsABindingThatIsAlreadyThere)
{
    UTestBroadcaster* Source = NewObject<UTestBroadcaster>();
    UTestObject* A = NewObject<UTestObject>();
    Source->OnValue.AddDynamic(A, &UTestObject::Receive);
    Source->OnValue.AddDynamic(A, &UTestObject::Receive);
    // Unlike AddUniqueDynamic, AddDynamic does not look for an existing binding, so one broadcast
    // calls A twice.
    EXPECT_EQ(Source->OnValue.NumBindings(), 2);
    Source->OnValue.Broadcast(4);
    EXPECT_THAT(A->Received.GetVector(), ElementsAre(4, 4));
}

TEST_F(DelegateTest, AddDynamicFirstDropsBindingsWhoseObjectIsGone)
{
    UTestBroadcaster* Source = NewObject<UTestBroadcaster>();
    UTestObject* Gone = NewObject<UTestObject>();
    Source->OnValue.AddDynamic(Gone, &UTestObject::Receive);
    Gone->MarkPendingKill();
    Engine->CollectGarbage();
    UTestObject* Fresh = NewObject<UTestObject>();
    Source->OnValue.AddDynamic(Fresh, &UTestObject::Receive);
    // The second AddDynamic removes the binding of the collected object before it adds Fresh, so
    // the count is 1 and not 2.
    EXPECT_EQ(Source->OnValue.NumBindings(), 1);
    Source->OnValue.Broadcast(1);
    EXPECT_THAT(Fresh->Received.GetVector(), ElementsAre(1));
}

TEST_F(DelegateTest, AFunctionThatIsNotReflectedIsNotBound)
{
    UTestBroadcaster* Source = NewObject<UTestBroadcaster>();
    UTestObject* Target = NewObject<UTestObject>();
    Source->OnValue.AddDynamic(Target, &UTestObject::OnPing); // "OnPing" exists, but "Nope" would not
    // The internal call takes the function's name directly, so the test can pass one that
    // UTestObject does not register. It is refused, and the count stays at the one binding for
    // OnPing.
    Source->OnValue.__Internal_AddDynamic(Target, nullptr, FName("Nope"));
    EXPECT_EQ(Source->OnValue.NumBindings(), 1);
}

TEST_F(DelegateTest, AListenerThatRebindsDuringABroadcastIsSafe)
{
    UTestBroadcaster* Source = NewObject<UTestBroadcaster>();
    // The script changes the delegate's list while that list is being broadcast: it removes its
    // own binding, adds it again and adds a new object.
    UClass* Rebinder = Engine->CreateBlueprint<UTestObject>(FString("/Game/Tests/BP_Rebinder"))
                           .Function("OnValueChanged",
                                     [Source](UTestObject* Self, int32 Value)
                                     {
                                         Self->Received.Add(Value);
                                         Source->OnValue.Remove(Self, FName("OnValueChanged"));
                                         Source->OnValue.Add(Self, FName("OnValueChanged"));
                                         Source->OnValue.Add(NewObject<UTestObject>(), FName("Receive"));
                                     });
    UTestObject* Listener = NewObject<UTestObject>(nullptr, Rebinder);
    Source->OnValue.Add(Listener, FName("OnValueChanged"));
    Source->OnValue.Broadcast(1);
    EXPECT_THAT(Listener->Received.GetVector(), ElementsAre(1)) << "the broadcast calls a snapshot";
    // Listener's renewed binding and the new object's are both in the list. Neither was in the
    // snapshot, so Listener received the value once.
    EXPECT_EQ(Source->OnValue.NumBindings(), 2);
}

TEST_F(DelegateTest, SingleCastBindingsByObjectNameAndLambda)
{
    UTestObject* Object = NewObject<UTestObject>();
    TDelegate<void(int32)> ByObject;
    ByObject.BindUObject(Object, &UTestObject::Receive);
    TDelegate<int32(int32, int32)> ByName;
    ByName.BindUFunction(Object, FName("Add"));
    int32 Seen = 0;
    TDelegate<void(int32)> ByLambda;
    ByLambda.BindLambda([&Seen](int32 V) { Seen = V; });

    EXPECT_TRUE(ByObject.ExecuteIfBound(3));
    // The binding finds Add by name at run time, so its result comes back through reflection: 2 +
    // 5 = 7.
    EXPECT_EQ(ByName.Execute(2, 5), 7);
    ByLambda.Execute(9);
    EXPECT_EQ(Seen, 9);
    EXPECT_THAT(Object->Received.GetVector(), ElementsAre(3));

    Object->MarkPendingKill();
    // The mark alone unbinds the delegate, without a collection. The lambda's delegate has no
    // object to watch and stays bound.
    EXPECT_FALSE(ByObject.IsBound());
    EXPECT_FALSE(ByObject.ExecuteIfBound(4));
    EXPECT_TRUE(ByLambda.IsBound());
}

TEST_F(DelegateTest, NativeMulticastCallsASnapshotAndSkipsGoneObjects)
{
    UTestObject* Object = NewObject<UTestObject>();
    TMulticastDelegate<void(int32)> OnValue;
    TArray<int32> Seen;
    FDelegateHandle Late;
    OnValue.AddUObject(Object, &UTestObject::Receive);
    // The lambda registers another listener while it runs and stores its handle in Late.
    // Broadcast(1) calls a snapshot, so Seen gets only 1 from this first round.
    const FDelegateHandle First = OnValue.AddLambda(
        [&](int32 V)
        {
            Seen.Add(V);
            Late = OnValue.AddLambda([&](int32 W) { Seen.Add(W * 10); });
        });
    OnValue.Broadcast(1);
    EXPECT_THAT(Seen.GetVector(), ElementsAre(1)) << "a listener added during the broadcast waits";
    // First has to go before the next broadcast: it would otherwise register one more listener and
    // overwrite Late, and the last check would find the delegate still bound.
    EXPECT_TRUE(OnValue.Remove(First));
    Object->MarkPendingKill();
    OnValue.Broadcast(2);
    // Only the late listener is left to answer, and it records 2 * 10 = 20.
    EXPECT_THAT(Seen.GetVector(), ElementsAre(1, 20));
    // Object is marked but not collected, so its memory can still be read. It kept the 1 of the
    // first broadcast and was skipped in the second.
    EXPECT_THAT(Object->Received.GetVector(), ElementsAre(1));
    EXPECT_EQ(OnValue.RemoveAll(Object), 0) << "a gone object is no longer bound to";
    EXPECT_TRUE(OnValue.Remove(Late));
    EXPECT_FALSE(OnValue.IsBound());
}
