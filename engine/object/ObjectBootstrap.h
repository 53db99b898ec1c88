#pragma once

#include "Engine.h"
#include "Object.h"
#include "ObjectInitializer.h"

// Objects of the reflection system itself (packages, classes, enums, structures, functions) are made
// before their classes exist, or outside the normal construction path: made bare, their class set after.
// UObject befriends this class for that one write.
class FObjectBootstrap
{
public:
    static void SetClass(UObject* Object, UClass* Class) { Object->ClassPrivate = Class; }

    template <typename T>
    static T* NewMetaObject(FEngine& Engine, UObject* Outer, FName Name, EObjectFlags Flags = RF_NoFlags)
    {
        FObjectInitializer Initializer(nullptr, Outer, Name, Flags | RF_RootSet | RF_Public);
        Engine.GetInitializerStack().Add(&Initializer);
        T* Object = new T();
        Engine.GetInitializerStack().Pop();
        return Object;
    }
};
