// Class default objects and the construction of objects: native constructor, the Blueprint class's
// content, the instance's own values, then PostInitProperties.
#include "Engine.h"

#include "BlueprintGeneratedClass.h"
#include "Reflection.h"

UObject* UClass::GetDefaultObject() const
{
    // The HasStarted test keeps a lookup during start-up from building defaults early, before the
    // seed and the content are in place. The caller gets null then, and also for a class that
    // BuildDefaultObject skips.
    if (!ClassDefaultObject)
        if (FEngine* Engine = FEngine::TryGet(); Engine && Engine->HasStarted())
            Engine->BuildDefaultObject(const_cast<UClass*>(this));
    return ClassDefaultObject;
}

void FEngine::BuildClassDefaults()
{
    for (UClass* Class : NativeClasses)
        BuildDefaultObject(Class);
    for (UBlueprintGeneratedClass* Class : BlueprintOrder)
        BuildDefaultObject(Class);
}

void FEngine::BuildDefaultObject(UClass* Class)
{
    if (!Class || Class->ClassDefaultObject)
        return;
    // The reflection system's own classes have no useful defaults.
    if (Class->IsChildOf(UField::StaticClass()) || Class->IsChildOf(UPackage::StaticClass()))
        return;
    // The parent's default is built first even when the parent stands later in the list; the check
    // at the top makes the later visit a no-op.
    if (UClass* Super = Class->GetSuperClass())
        BuildDefaultObject(Super);
    FObjectInitializer Initializer(Class, Class->GetOutermost(),
                                   FName(FString(u"Default__") + Class->GetName()),
                                   RF_ClassDefaultObject | RF_ArchetypeObject | RF_Public | RF_RootSet);
    // The initializer is a local, so its pointer must leave the stack before this function
    // returns. Constructions nested inside the constructor push and pop above it.
    InitializerStack.Add(&Initializer);
    UObject* Object = Class->ClassConstructor ? Class->ClassConstructor(Initializer) : nullptr;
    InitializerStack.Pop();
    if (!Object)
        return; // a class whose C++ type cannot be instantiated
    // Stored before the content and PostInitProperties run, so a request for the default from
    // inside them finds this object instead of building a second one.
    Class->ClassDefaultObject = Object;
    if (Class->HasAnyClassFlags(CLASS_CompiledFromBlueprint))
    {
        FString Error;
        if (!static_cast<UBlueprintGeneratedClass*>(Class)->ApplyContent(Object, Error))
            UE_LOG(LogEngine, Error, TEXT("Blueprint %s: %s"), *Class->GetPathName(), *Error);
    }
    Object->PostInitProperties();
}

UObject* StaticConstructObject(const FStaticConstructObjectParameters& Params)
{
    UClass* Class = Params.Class;
    if (!Class || !Class->ClassConstructor)
        return nullptr;
    FEngine& Engine = FEngine::Get();
    if (Class->HasAnyClassFlags(CLASS_Abstract))
    {
        UE_LOG(LogEngine, Error, TEXT("Cannot construct an object of abstract class %s"), *Class->GetName());
        return nullptr;
    }
    UObject* Outer = Params.Outer ? Params.Outer : Engine.GetTransientPackage();
    // A given name is used as it stands; only None asks for a generated one.
    const FName Name = Params.Name.IsNone() ? Engine.MakeUniqueObjectName(Outer, Class) : Params.Name;
    FObjectInitializer Initializer(Class, Outer, Name, Params.Flags);
    Engine.GetInitializerStack().Add(&Initializer);
    UObject* Object = Class->ClassConstructor(Initializer);
    Engine.GetInitializerStack().Pop();
    if (!Object)
        return nullptr;
    if (Class->HasAnyClassFlags(CLASS_CompiledFromBlueprint))
    {
        FString Error;
        if (!static_cast<UBlueprintGeneratedClass*>(Class)->ApplyContent(Object, Error))
            UE_LOG(LogEngine, Error, TEXT("Blueprint %s: %s"), *Class->GetPathName(), *Error);
    }
    // Instance values come after the Blueprint content, so they win over it, and before
    // PostInitProperties, which therefore sees the final values.
    if (Params.InstanceValues)
        Params.InstanceValues(Object);
    Object->PostInitProperties();
    return Object;
}

FName FEngine::MakeUniqueObjectName(const UObject* Outer, UClass* Class)
{
    const FName ClassName = Class->GetFName();
    // The counter belongs to the class name, not to Outer, and moves on even when a name is
    // refused. With the counter at 3 and Door_3 taken in Outer, the loop returns Door_4 and leaves
    // 5.
    int32& Counter = NameCounters.FindOrAdd(ClassName);
    for (;;)
    {
        const FName Name(FString::Printf(TEXT("%s_%d"), *ClassName.ToString(), Counter++));
        if (!Objects.IsNameInUse(Outer, Name))
            return Name;
    }
}
