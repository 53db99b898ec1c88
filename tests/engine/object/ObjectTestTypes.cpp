/*
 * Defines and registers the reflected types that the object tests use. Each RegisterClass body
 * hands its members, functions and flags to a builder, and the tests look them up again by name or
 * path. The native bodies return simple, distinct results, so a test can tell which one answered.
 * The owner classes are tied together by the subobject name "Part".
 */
#include "ObjectTestTypes.h"

IMPLEMENT_STRUCT(FTestPayload, "/Script/QuobelTests")
{
    S.Property(MEMBER(Ref));
    S.Property(MEMBER(Count));
}

IMPLEMENT_ENUM(ETestScoped, "/Script/QuobelTests", true, {"First", 0}, {"Second", 1})
IMPLEMENT_ENUM(ETestPlain, "/Script/QuobelTests", false, {"TP_Alpha", 0}, {"TP_Beta", 1})

IMPLEMENT_CLASS(UTestInterface, "/Script/QuobelTests")
void UTestInterface::RegisterClass(TClassBuilder<UTestInterface>& C)
{
    C.Flags(CLASS_Abstract | CLASS_Interface | CLASS_MinimalAPI);
    C.Event(ITestInterface::Answer_Event(), FUNC_BlueprintCallable);
}

// Returns the question unchanged, whereas UTestObject doubles it: for 4 the results are 4 and 8.
int32 ITestInterface::Answer_Implementation(int32 Question)
{
    return Question;
}

int32 UTestObject::NumBeginDestroy = 0;

IMPLEMENT_CLASS(UTestObject, "/Script/QuobelTests")
UTestObject::UTestObject() = default;
void UTestObject::RegisterClass(TClassBuilder<UTestObject>& C)
{
    // A subclass inherits the configuration name but not CLASS_RequiredAPI.
    C.Config("Game").Flags(CLASS_RequiredAPI).Implements<UTestInterface>();
    C.Property(MEMBER(Speed), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(Count), CPF_EditAnywhere);
    C.Property(MEMBER(Label), CPF_EditAnywhere);
    C.Property(MEMBER(Ref));
    C.Property(MEMBER(Refs));
    C.Property(MEMBER(RefMap));
    C.Property(MEMBER(Payload));
    C.Property(MEMBER(Scoped), CPF_EditAnywhere);
    C.Property(MEMBER(Plain), CPF_EditAnywhere);
    C.Property(MEMBER(SomeClass), CPF_EditAnywhere);
    C.Property(MEMBER(Child), CPF_VisibleAnywhere);
    // The names follow the order of the function's parameters.
    C.Function(MEMBER(Add), FUNC_BlueprintCallable, {"A", "B"});
    C.Function(MEMBER(Receive), FUNC_None, {"Value"});
    C.Event(EVENT(GetValue), FUNC_BlueprintCallable);
    C.Event(EVENT(Answer), FUNC_BlueprintCallable);
    C.Event(EVENT(OnPing), FUNC_BlueprintCallable);
    C.Event(EVENT(Scaled), FUNC_BlueprintCallable);
    C.Function(MEMBER(Touch));
    // Stays behind the functions and after all other properties; the registration test expects
    // PlainMap last.
    C.Property(MEMBER(PlainMap));
}
int32 UTestObject::GetValue_Implementation()
{
    return 7;
}
int32 UTestObject::Answer_Implementation(int32 Question)
{
    return Question * 2;
}

IMPLEMENT_CLASS(UTestOwner, "/Script/QuobelTests")
UTestOwner::UTestOwner(const FObjectInitializer& Initializer) : UObject(Initializer)
{
    // The name is a key: UTestSpecialOwner uses it to replace the class, and blueprint defaults
    // use it to find the object.
    Part = CreateDefaultSubobject<UTestObject>(FName("Part"));
}
void UTestOwner::RegisterClass(TClassBuilder<UTestOwner>& C)
{
    C.Property(MEMBER(Part));
}

IMPLEMENT_CLASS(UTestDerivedPart, "/Script/QuobelTests")
void UTestDerivedPart::RegisterClass(TClassBuilder<UTestDerivedPart>&) {}

// The replacement class goes in through the initializer because UTestOwner's constructor creates
// Part. In this constructor's own body it would come too late.
IMPLEMENT_CLASS(UTestSpecialOwner, "/Script/QuobelTests")
UTestSpecialOwner::UTestSpecialOwner(const FObjectInitializer& Initializer)
    : UTestOwner(Initializer.SetDefaultSubobjectClass<UTestDerivedPart>(FName("Part")))
{
}
void UTestSpecialOwner::RegisterClass(TClassBuilder<UTestSpecialOwner>&) {}

IMPLEMENT_CLASS(UTestFinder, "/Script/QuobelTests")
UTestFinder::UTestFinder()
{
    // Not static: the class belongs to this engine instance, and the finder caches per instance.
    ConstructorHelpers::FClassFinder<UTestObject> Finder(TEXT("/Game/Tests/BP_Found"));
    // Stays null when the path is not found or leads to a class that is not a UTestObject.
    Found = Finder.Class;
}
void UTestFinder::RegisterClass(TClassBuilder<UTestFinder>&) {}

IMPLEMENT_CLASS(UTestAbstract, "/Script/QuobelTests")
void UTestAbstract::RegisterClass(TClassBuilder<UTestAbstract>& C)
{
    // NewObject returns null for this class, yet its default object is still built.
    C.Flags(CLASS_Abstract);
}

IMPLEMENT_DELEGATE_SIGNATURE(FTestSignature, "/Script/QuobelTests")
IMPLEMENT_CLASS(UTestBroadcaster, "/Script/QuobelTests")
void UTestBroadcaster::RegisterClass(TClassBuilder<UTestBroadcaster>& C)
{
    C.Property(MEMBER(OnValue), CPF_BlueprintAssignable);
}
