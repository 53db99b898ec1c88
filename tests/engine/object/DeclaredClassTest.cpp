/*
 * Tests a class handle that reaches a class by its script path while the C++ type is only
 * declared. A holder class registers a pointer property through the handle; the tests then write
 * that property by reflection, read it back as UObject and let a collection clear it. UTestObject
 * is incomplete here, so objects are created by path and handled as UObject. The last test
 * resolves handles that cannot match and expects the process to die.
 */
#include "EngineTestFixture.h"
#include "Reflection.h"

// Only declared here, as a lower layer declares a class of a layer above it.
class UTestObject;
class UTestOwner;

namespace
{
const TDeclaredClass<UTestObject> GTestObjectClass("/Script/QuobelTests.TestObject");

class UTestDeclaredHolder : public UObject
{
    DECLARE_CLASS(UTestDeclaredHolder, UObject)
public:
    UTestDeclaredHolder() = default;
    UTestObject* Target = nullptr;
};

IMPLEMENT_CLASS(UTestDeclaredHolder, "/Script/QuobelTests")
void UTestDeclaredHolder::RegisterClass(TClassBuilder<UTestDeclaredHolder>& C)
{
    // The compiler cannot see UTestObject's class from the member's type, so the handle supplies
    // it.
    C.Property(MEMBER(Target), GTestObjectClass, CPF_BlueprintReadWrite);
}

UObject* NewTestObject(const char* Name)
{
    return NewObject<UObject>(nullptr, FindClassByPath(FString("/Script/QuobelTests.") + FString(Name)));
}

using DeclaredClassTest = FEngineTest;

TEST_F(DeclaredClassTest, APointerToADeclaredClassIsAnObjectPropertyOfThatClass)
{
    FProperty* Target = UTestDeclaredHolder::StaticClass()->FindPropertyByName(FName("Target"));
    ASSERT_NE(Target, nullptr);
    EXPECT_EQ(Target->GetKind(), EPropertyKind::Object);
    EXPECT_TRUE(Target->IsOfType<UTestObject*>());
    ASSERT_NE(Target->PropertyClass, nullptr);
    EXPECT_EQ(Target->PropertyClass, GTestObjectClass.Get());
    EXPECT_EQ(Target->PropertyClass->GetPathName(), FString("/Script/QuobelTests.TestObject"));

    UTestDeclaredHolder* Holder = NewObject<UTestDeclaredHolder>();
    UObject* Object = NewTestObject("TestObject");
    void* Slot = Target->ContainerPtrToValuePtr(Holder);
    Target->SetObjectValue(Slot, Object);
    EXPECT_EQ(Target->GetObjectValue(Slot), Object);
    // An incomplete type has no implicit conversion to UObject*, so the handle converts the
    // pointer.
    EXPECT_EQ(GTestObjectClass.ToObject(Holder->Target), Object);
    EXPECT_EQ(GTestObjectClass.ToObject(nullptr), nullptr);
    // An object of another class is not stored.
    Target->SetObjectValue(Slot, NewTestObject("TestOwner"));
    // The slot held Object before, so null shows that a refused write clears the old value.
    EXPECT_EQ(Holder->Target, nullptr);
}

TEST_F(DeclaredClassTest, TheCollectionPassClearsAPointerToADeclaredClass)
{
    UTestDeclaredHolder* Holder = NewObject<UTestDeclaredHolder>();
    UObject* Object = NewTestObject("TestObject");
    UTestDeclaredHolder::StaticClass()
        ->FindPropertyByName(FName("Target"))
        ->SetObjectValue(&Holder->Target, Object);
    ASSERT_NE(Holder->Target, nullptr);
    Object->MarkPendingKill();
    EXPECT_EQ(Engine->CollectGarbage(), 1);
    EXPECT_EQ(Holder->Target, nullptr);
}

TEST_F(DeclaredClassTest, AClassThatNoLibraryRegistersOrOfAnotherTypeIsAProgrammingError)
{
    EXPECT_DEATH(TDeclaredClass<UTestObject>("/Script/QuobelTests.NoSuchClass").Get(),
                 "No linked library registers the class /Script/QuobelTests.NoSuchClass");
    // The path exists here; it is the mismatch with UTestOwner that ends the process.
    EXPECT_DEATH(TDeclaredClass<UTestOwner>("/Script/QuobelTests.TestObject").Get(), "not the one declared");
}
} // namespace
