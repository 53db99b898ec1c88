#include "ObjectTestTypes.h"

IMPLEMENT_STRUCT(FTestPayload, "/Script/QuobelTests")
{
    S.Property("Ref", &FTestPayload::Ref);
    S.Property("Count", &FTestPayload::Count);
}

IMPLEMENT_ENUM(ETestScoped, "/Script/QuobelTests", true, {"First", 0}, {"Second", 1})
IMPLEMENT_ENUM(ETestPlain, "/Script/QuobelTests", false, {"TP_Alpha", 0}, {"TP_Beta", 1})

IMPLEMENT_CLASS(UTestInterface, "/Script/QuobelTests")
void UTestInterface::RegisterClass(TClassBuilder<UTestInterface>& C)
{
    C.Flags(CLASS_Abstract | CLASS_Interface | CLASS_MinimalAPI);
    C.NativeEvent("Answer", &ITestInterface::Answer_Implementation, FUNC_BlueprintCallable, {"Question"});
}

int32 ITestInterface::Execute_Answer(UObject* Object, int32 Question)
{
    std::tuple<int32, int32> Parms{Question, 0};
    if (UFunction* Function = Object->FindFunction(FName("Answer")))
        Object->ProcessEvent(Function, &Parms);
    else if (ITestInterface* Native = Cast<ITestInterface>(Object))
        std::get<1>(Parms) = Native->Answer_Implementation(Question);
    return std::get<1>(Parms);
}

int32 UTestObject::NumBeginDestroy = 0;

IMPLEMENT_CLASS(UTestObject, "/Script/QuobelTests")
UTestObject::UTestObject() = default;
void UTestObject::RegisterClass(TClassBuilder<UTestObject>& C)
{
    C.Config("Game").Flags(CLASS_RequiredAPI).Implements<UTestInterface>();
    C.Property("Speed", &UTestObject::Speed, CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property("Count", &UTestObject::Count, CPF_EditAnywhere);
    C.Property("Label", &UTestObject::Label, CPF_EditAnywhere);
    C.Property("Ref", &UTestObject::Ref);
    C.Property("Refs", &UTestObject::Refs);
    C.Property("RefMap", &UTestObject::RefMap);
    C.Property("Payload", &UTestObject::Payload);
    C.Property("Scoped", &UTestObject::Scoped, CPF_EditAnywhere);
    C.Property("Plain", &UTestObject::Plain, CPF_EditAnywhere);
    C.Property("SomeClass", &UTestObject::SomeClass, CPF_EditAnywhere);
    C.Property("Child", &UTestObject::Child, CPF_VisibleAnywhere);
    C.Function("Add", &UTestObject::Add, FUNC_BlueprintCallable, {"A", "B"});
    C.Function("Receive", &UTestObject::Receive, FUNC_None, {"Value"});
    C.NativeEvent("GetValue", &UTestObject::GetValue_Implementation, FUNC_BlueprintCallable);
    C.NativeEvent("Answer", &UTestObject::Answer_Implementation, FUNC_BlueprintCallable, {"Question"});
    C.ImplementableEvent<void(int32)>("OnPing", FUNC_BlueprintCallable, {"Times"});
}

IMPLEMENT_CLASS(UTestOwner, "/Script/QuobelTests")
UTestOwner::UTestOwner(const FObjectInitializer& Initializer) : UObject(Initializer)
{
    Part = CreateDefaultSubobject<UTestObject>(FName("Part"));
}
void UTestOwner::RegisterClass(TClassBuilder<UTestOwner>& C)
{
    C.Property("Part", &UTestOwner::Part);
}

IMPLEMENT_CLASS(UTestDerivedPart, "/Script/QuobelTests")
void UTestDerivedPart::RegisterClass(TClassBuilder<UTestDerivedPart>&) {}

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
    Found = Finder.Class;
}
void UTestFinder::RegisterClass(TClassBuilder<UTestFinder>&) {}

IMPLEMENT_CLASS(UTestAbstract, "/Script/QuobelTests")
void UTestAbstract::RegisterClass(TClassBuilder<UTestAbstract>& C)
{
    C.Flags(CLASS_Abstract);
}

IMPLEMENT_DELEGATE_SIGNATURE(FTestSignature, "/Script/QuobelTests")
IMPLEMENT_CLASS(UTestBroadcaster, "/Script/QuobelTests")
void UTestBroadcaster::RegisterClass(TClassBuilder<UTestBroadcaster>& C)
{
    C.Property("OnValue", &UTestBroadcaster::OnValue, CPF_BlueprintAssignable);
}
