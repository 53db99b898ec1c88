#pragma once

#include "Map.h"
#include "NameTypes.h"
#include "ObjectMacros.h"

#include <functional>

class UObject;
class UClass;

// Carries what an object under construction needs before its constructor body runs: its class, name,
// outer and flags, and the sub-object classes that a subclass asked for (SetDefaultSubobjectClass).
class FObjectInitializer
{
public:
    FObjectInitializer() = default;
    FObjectInitializer(UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags)
        : Class(InClass), Outer(InOuter), Name(InName), Flags(InFlags)
    {
    }

    // The initializer of the object being constructed right now.
    static FObjectInitializer& Get();

    UClass* GetClass() const { return Class; }
    UObject* GetObj() const { return Obj; }

    // Makes the sub-object of that name an instance of T (a subclass of what the parent creates).
    template <typename T> const FObjectInitializer& SetDefaultSubobjectClass(FName SubobjectName) const
    {
        SubobjectClassOverrides.Add(SubobjectName, T::StaticClass());
        return *this;
    }
    const FObjectInitializer& SetDefaultSubobjectClass(FName SubobjectName, UClass* Class) const
    {
        SubobjectClassOverrides.Add(SubobjectName, Class);
        return *this;
    }
    const FObjectInitializer& DoNotCreateDefaultSubobject(FName SubobjectName) const
    {
        SubobjectClassOverrides.Add(SubobjectName, nullptr);
        return *this;
    }
    template <typename T>
    T* CreateDefaultSubobject(UObject* Outer, FName SubobjectName, bool bTransient = false) const;
    UClass* FindSubobjectClassOverride(FName SubobjectName, UClass* Default, bool& bSkip) const;

    UClass* Class = nullptr;
    UObject* Outer = nullptr;
    FName Name;
    EObjectFlags Flags = RF_NoFlags;
    UObject* Obj = nullptr;
    mutable TMap<FName, UClass*> SubobjectClassOverrides;
};
