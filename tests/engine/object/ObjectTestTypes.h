/*
 * Declares small classes, structs and enums covering the member shapes a reflection system meets:
 * plain values, object references alone and inside containers, two kinds of enum, events, an
 * interface and a multicast delegate. UTestObject gathers them in one class. UTestOwner and
 * UTestSpecialOwner form a base and subclass pair around the sub-object Part.
 */
#pragma once

#include "ConstructorHelpers.h"
#include "CoreStructs.h"
#include "CoreUObject.h"
#include "Reflection.h"

// Small reflected types for the object-system tests.

struct FTestPayload
{
    UObject* Ref = nullptr;
    int32 Count = 0;
};
DECLARE_STRUCT(FTestPayload)

enum class ETestScoped : uint8
{
    First,
    Second,
};
DECLARE_ENUM(ETestScoped)

enum ETestPlain
{
    TP_Alpha,
    TP_Beta,
};
DECLARE_ENUM(ETestPlain)

class UTestInterface : public UInterface
{
    DECLARE_INTERFACE_CLASS(UTestInterface, class ITestInterface)
};

// The interface comes as a pair: UTestInterface is the object class that reflection sees, while
// this one is the C++ base that an implementer inherits next to UObject, as UTestObject does.
class ITestInterface
{
    DECLARE_NATIVE_INTERFACE(ITestInterface, UTestInterface)
public:
    virtual ~ITestInterface() = default;
    INTERFACE_EVENT(int32, Answer, int32, Question)
};

class UTestObject : public UObject, public ITestInterface
{
    DECLARE_CLASS(UTestObject, UObject)
public:
    UTestObject();

    float Speed = 1.5f;
    int32 Count = 0;
    FString Label;
    UObject* Ref = nullptr;
    TArray<UObject*> Refs;
    TMap<FName, UObject*> RefMap;
    FTestPayload Payload;
    ETestScoped Scoped = ETestScoped::First;
    // ETestPlain declares no underlying type, so the wrapper stores it in a single byte;
    // ETestScoped gets the same size from its uint8 base.
    TEnumAsByte<ETestPlain> Plain = TP_Alpha;
    TSubclassOf<UObject> SomeClass;
    UTestObject* Child = nullptr;

    int32 Add(int32 A, int32 B) { return A + B; }
    // A native event: Blueprint classes may override it.
    NATIVE_EVENT(int32, GetValue)
    // An implementable event: only content implements it.
    IMPLEMENTABLE_EVENT(void, OnPing, int32, Times)
    NATIVE_EVENT(int32, Answer, int32, Question)
    // Typed wrappers: the arguments convert to the declared types.
    IMPLEMENTABLE_EVENT(float, Scaled, float, Factor, TEnumAsByte<ETestPlain>, Which, UObject*, Source)
    void Receive(int32 Value) { Received.Add(Value); }
    void Touch() { ++Count; }
    TMap<TEnumAsByte<ETestPlain>, UObject*> PlainMap;

    TArray<int32> Received;
    // Static, so instances of this class and of its subclasses add to the same number, and a new
    // object does not restart it.
    static int32 NumBeginDestroy;
    void BeginDestroy() override
    {
        ++NumBeginDestroy;
        UObject::BeginDestroy();
    }
};

// A subclass that asks for a different sub-object class.
class UTestOwner : public UObject
{
    DECLARE_CLASS(UTestOwner, UObject)
public:
    explicit UTestOwner(const FObjectInitializer& Initializer);
    UTestObject* Part = nullptr;
};

class UTestDerivedPart : public UTestObject
{
    DECLARE_CLASS(UTestDerivedPart, UTestObject)
public:
    UTestDerivedPart() = default;
};

class UTestSpecialOwner : public UTestOwner
{
    DECLARE_CLASS(UTestSpecialOwner, UTestOwner)
public:
    // UTestOwner has no default constructor, so an initializer must be handed up to it. That
    // hand-over is the point where a subclass can name another class for a sub-object before the
    // base constructor runs.
    explicit UTestSpecialOwner(const FObjectInitializer& Initializer);
};

// Resolves a content class from its constructor, as game classes do.
class UTestFinder : public UObject
{
    DECLARE_CLASS(UTestFinder, UObject)
public:
    UTestFinder();
    UClass* Found = nullptr;
};

class UTestAbstract : public UObject
{
    DECLARE_CLASS(UTestAbstract, UObject)
public:
    UTestAbstract() = default;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FTestSignature, int32, Value)

class UTestBroadcaster : public UObject
{
    DECLARE_CLASS(UTestBroadcaster, UObject)
public:
    UTestBroadcaster() = default;
    FTestSignature OnValue;
};
