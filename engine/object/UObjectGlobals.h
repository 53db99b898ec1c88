#pragma once

#include "Class.h"
#include "ObjectInitializer.h"
#include "PropertyTraits.h"

#include <functional>

struct FStaticConstructObjectParameters
{
    UClass* Class = nullptr;
    UObject* Outer = nullptr;
    FName Name;
    EObjectFlags Flags = RF_NoFlags;
    // Runs after the Blueprint class's components and defaults, before PostInitProperties: values set for
    // this instance (a level's properties, a deferred spawn's values).
    std::function<void(UObject*)> InstanceValues;
};

// Constructs an object of a class: the native constructor with its sub-objects, then the Blueprint
// class chain's components and defaults, then the instance values. Null for a null or abstract class.
UObject* StaticConstructObject(const FStaticConstructObjectParameters& Params);

template <typename T>
T* NewObject(UObject* Outer = nullptr, UClass* Class = nullptr, FName Name = NAME_None,
             EObjectFlags Flags = RF_NoFlags)
{
    if (!Class)
        Class = T::StaticClass();
    if (!Class->IsChildOf(T::StaticClass()))
        return nullptr;
    FStaticConstructObjectParameters Params;
    Params.Class = Class;
    Params.Outer = Outer;
    Params.Name = Name;
    Params.Flags = Flags;
    return static_cast<T*>(StaticConstructObject(Params));
}
template <typename T> T* NewObject(UObject* Outer, FName Name, EObjectFlags Flags = RF_NoFlags)
{
    return NewObject<T>(Outer, T::StaticClass(), Name, Flags);
}

template <typename T> T* GetDefault()
{
    return T::StaticClass()->template GetDefaultObject<T>();
}
template <typename T> T* GetMutableDefault()
{
    return T::StaticClass()->template GetDefaultObject<T>();
}

// Finds a class by path: "/Script/Engine.Actor", "/Game/Blueprints/BP_Door" or
// "/Game/Blueprints/BP_Door.BP_Door_C".
UClass* FindClassByPath(const FString& Path);
// Finds an object by its path name ("/Script/Quobel", "/Game/Sounds/S_Step" for content assets).
UObject* StaticFindObject(UClass* Class, const FString& Path);
template <typename T> T* FindObject(const FString& Path)
{
    UObject* Found = StaticFindObject(T::StaticClass(), Path);
    return Found ? static_cast<T*>(Found) : nullptr;
}
template <typename T> T* LoadObject(UObject* Outer, const TCHAR* Path)
{
    (void)Outer;
    return FindObject<T>(FString(Path));
}
UPackage* FindPackage(const FString& Name);

// Null-safe cast: native classes, and native interfaces (IInteractable) through the interface cast.
template <typename To, typename From> To* Cast(From* Object)
{
    if (!Object)
        return nullptr;
    if constexpr (std::is_base_of_v<UObject, To>)
    {
        if constexpr (std::is_base_of_v<UObject, From>)
            return Object->IsA(To::StaticClass()) ? static_cast<To*>(Object) : nullptr;
        else
            return nullptr;
    }
    else
    {
        return static_cast<To*>(const_cast<UObject*>(static_cast<const UObject*>(Object))
                                    ->GetInterfaceAddress(To::UClassType::StaticClass()));
    }
}
template <typename To, typename From> To* CastChecked(From* Object)
{
    To* Result = Cast<To>(Object);
    check(Result);
    return Result;
}

template <typename T>
T* FObjectInitializer::CreateDefaultSubobject(UObject* Outer, FName SubobjectName, bool bTransient) const
{
    return Outer->template CreateDefaultSubobject<T>(SubobjectName, bTransient);
}

template <typename T> TSubclassOf<T>& TSubclassOf<T>::operator=(UClass* InClass)
{
    Class = (InClass && InClass->IsChildOf(T::StaticClass())) ? InClass : nullptr;
    return *this;
}
template <typename T> T* TSubclassOf<T>::GetDefaultObject() const
{
    return Class ? Class->template GetDefaultObject<T>() : nullptr;
}
