#pragma once

#include "Array.h"
#include "NameTypes.h"
#include "ObjectMacros.h"

#include <tuple>
#include <typeindex>
#include <typeinfo>

class UClass;
class UFunction;
class UWorld;
class UPackage;
template <typename T> class TClassBuilder;
struct FNativeClassInfo;
class UObject;
class FObjectBootstrap;
struct FBlueprintSubobjects
{
    static void Add(UObject* Owner, UObject* Subobject);
};

// Base of every reflected object. Objects live in their engine instance's object table; they are made
// with NewObject or CreateDefaultSubobject, never with a plain new.
class UObject
{
public:
    using ThisClass = UObject;
    static UClass* StaticClass();
    static FNativeClassInfo& StaticClassInfo();
    static void RegisterClass(TClassBuilder<UObject>& C);

    UObject();
    explicit UObject(const class FObjectInitializer& ObjectInitializer);
    virtual ~UObject();
    UObject(const UObject&) = delete;
    UObject& operator=(const UObject&) = delete;

    UClass* GetClass() const { return ClassPrivate; }
    FName GetFName() const { return NamePrivate; }
    FString GetName() const { return NamePrivate.ToString(); }
    // "Outer.Name" chain from the package down.
    FString GetPathName() const;
    UObject* GetOuter() const { return OuterPrivate; }
    UPackage* GetOutermost() const;
    template <typename T> T* GetTypedOuter() const;

    EObjectFlags GetFlags() const { return ObjectFlags; }
    bool HasAnyFlags(EObjectFlags Flags) const { return (ObjectFlags & Flags) != 0; }
    void SetFlags(EObjectFlags Flags) { ObjectFlags = ObjectFlags | Flags; }
    void ClearFlags(EObjectFlags Flags) { ObjectFlags = static_cast<EObjectFlags>(ObjectFlags & ~Flags); }
    bool IsTemplate() const { return HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject); }
    void AddToRoot() { SetFlags(RF_RootSet); }
    void RemoveFromRoot() { ClearFlags(RF_RootSet); }

    bool IsA(const UClass* SomeBase) const;
    template <typename T> bool IsA() const { return IsA(T::StaticClass()); }

    // The world this object is in: the outer chain's, null for class defaults and loose objects.
    virtual UWorld* GetWorld() const;

    // Searches the object's class, its parents and their interfaces.
    UFunction* FindFunction(FName Name) const;
    // As FindFunction; a missing function is a programming error.
    UFunction* FindFunctionChecked(FName Name) const;

    // Runs a function with a parameter block: a Blueprint script body that the object's class chain
    // defines for the function's name, else its native entry; an event with neither does nothing.
    virtual void ProcessEvent(UFunction* Function, void* Parms);
    // Typed form: checks the block's type against the function's signature.
    template <typename... Ts> void ProcessEvent(UFunction* Function, std::tuple<Ts...>* Parms)
    {
        CheckParmsType(Function, typeid(std::tuple<Ts...>));
        ProcessEvent(Function, static_cast<void*>(Parms));
    }
    // Raises the event of that name: R(Args...) is the event's signature; returns the result field.
    template <typename R, typename... Args> R CallFunctionByName(FName Name, Args... Arguments);
    // Whether the Blueprint event of that name raised on this object can be heard: by event listeners, or
    // by a script body of its class. Without either, raising it is skipped (a sentinel's tick, every
    // frame, that its Blueprint does not implement).
    bool CanRaiseBlueprintEvent(FName Name) const;

    // Address of this object's native side of InterfaceClass; null when the class does not implement
    // it natively (a content-only implementer has none).
    void* GetInterfaceAddress(UClass* InterfaceClass);
    void* GetNativeInterfaceAddress(UClass* InterfaceClass) { return GetInterfaceAddress(InterfaceClass); }

    UObject* GetDefaultSubobjectByName(FName Name) const;
    const TArray<UObject*>& GetDefaultSubobjects() const { return Subobjects; }

    // Pointer sanity: true when this object is a live entry of the current engine's object table.
    bool IsValidLowLevel() const;
    bool IsPendingKill() const { return HasAnyFlags(RF_PendingKill); }
    // Marks the object for the end-of-frame collection pass; weak pointers read null from now on.
    void MarkPendingKill();

    // Called after construction and content defaults are applied.
    virtual void PostInitProperties() {}
    // Called by the collection pass just before the object is freed.
    virtual void BeginDestroy() { SetFlags(RF_BeginDestroyed); }
    // A component that a Blueprint class added under this object; ParentName is its attach parent.
    virtual void OnBlueprintSubobjectAdded(UObject* Subobject, FName ParentName);

    template <typename T> T* CreateDefaultSubobject(FName Name, bool bTransient = false);
    UObject* CreateDefaultSubobject(FName Name, UClass* ReturnType, UClass* ClassToCreate, bool bIsRequired,
                                    bool bTransient);

    int32 GetUniqueID() const { return InternalIndex; }
    int32 GetInternalIndex() const { return InternalIndex; }

private:
    friend class FEngine;
    friend class FObjectInitializer;
    friend class FObjectBootstrap;
    friend struct FBlueprintSubobjects;
    void CheckParmsType(UFunction* Function, const std::type_info& Type) const;

    UClass* ClassPrivate = nullptr;
    FName NamePrivate;
    UObject* OuterPrivate = nullptr;
    EObjectFlags ObjectFlags = RF_NoFlags;
    int32 InternalIndex = INDEX_NONE;
    TArray<UObject*> Subobjects;
};

// Null-safe and not pending kill.
inline bool IsValid(const UObject* Object)
{
    return Object && !Object->IsPendingKill();
}

#include "Class.h"

template <typename T> T* UObject::GetTypedOuter() const
{
    for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
        if (Outer->IsA(T::StaticClass()))
            return static_cast<T*>(Outer);
    return nullptr;
}

template <typename T> T* UObject::CreateDefaultSubobject(FName Name, bool bTransient)
{
    return static_cast<T*>(
        CreateDefaultSubobject(Name, T::StaticClass(), T::StaticClass(), true, bTransient));
}

template <typename R, typename... Args> R UObject::CallFunctionByName(FName Name, Args... Arguments)
{
    UFunction* Function = FindFunctionChecked(Name);
    if constexpr (std::is_void_v<R>)
    {
        std::tuple<Args...> Parms{Arguments...};
        ProcessEvent(Function, &Parms);
    }
    else
    {
        std::tuple<Args..., R> Parms{Arguments..., R{}};
        ProcessEvent(Function, &Parms);
        return std::get<sizeof...(Args)>(Parms);
    }
}
