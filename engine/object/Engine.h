#pragma once

#include "CoreContext.h"
#include "Map.h"
#include "ObjectTable.h"
#include "Registration.h"
#include "UObjectGlobals.h"

#include <functional>
#include <memory>

class UBlueprintGeneratedClass;
class FBlueprintBuilder;
class FModuleManager;

// Content given to an engine instance: registers Blueprint classes, assets and settings.
using FContentRegistrar = std::function<void(class FEngine&)>;

struct FEngineConfig
{
    TArray<FContentRegistrar> Content;
    uint32 Seed = 0;
    FString ContentDir;
};

// One engine instance: the object table, the classes and content registries, the random stream, the
// content directory and the log. Everything the engine layer keeps lives here, so instances never leak
// into each other. While alive it is the current instance.
//
// Start-up phases: (1) native types of the engine and the module, (2) the content given to this instance,
// (3) the random stream seeded, (4) class defaults built, native then Blueprint, in registration order.
class FEngine
{
public:
    explicit FEngine(FEngineConfig Config = {});
    ~FEngine();
    FEngine(const FEngine&) = delete;
    FEngine& operator=(const FEngine&) = delete;

    // Inline: weak pointers, casts and events ask for the current instance all the time.
    static FEngine& Get()
    {
        check(Current);
        return *Current;
    }
    static FEngine* TryGet() { return Current; }

    FCoreContext& GetCore() { return Core; }
    FObjectTable& GetObjectTable() { return Objects; }
    FModuleManager& GetModuleManager() { return *Modules; }
    bool HasStarted() const { return bStarted; }

    // Types.
    UClass* GetNativeClass(const FNativeClassInfo& Info) const { return NativeClasses[Info.Index]; }
    UEnum* GetEnum(const FNativeEnumInfo& Info) const { return Enums[Info.Index]; }
    UScriptStruct* GetStruct(const FNativeStructInfo& Info) const { return Structs[Info.Index]; }
    UFunction* GetDelegateSignature(const FDelegateSignatureInfo& Info) const
    {
        return Signatures[Info.Index];
    }
    const TArray<UClass*>& GetNativeClasses() const { return NativeClasses; }
    const TArray<UEnum*>& GetEnums() const { return Enums; }
    const TArray<UScriptStruct*>& GetStructs() const { return Structs; }
    const TArray<UFunction*>& GetDelegateSignatures() const { return Signatures; }
    UPackage* FindPackage(const FString& Name) const;
    UPackage* GetTransientPackage() const { return TransientPackage; }
    UClass* FindClassByPath(const FString& Path) const;
    UObject* FindObjectByPath(const FString& Path) const;

    // Content: Blueprint classes and assets, by "/Game/..." path.
    FBlueprintBuilder CreateBlueprint(UClass* Parent, const FString& Path);
    template <typename T> FBlueprintBuilder CreateBlueprint(const FString& Path);
    UBlueprintGeneratedClass* FindBlueprintClass(const FString& Path) const;
    const TArray<UBlueprintGeneratedClass*>& GetBlueprintClasses() const { return BlueprintOrder; }
    // Registers an asset object (a sound, a behaviour tree) under its content path.
    void RegisterAsset(const FString& Path, UObject* Asset);
    template <typename T> T* CreateAsset(const FString& Path);
    UObject* FindAsset(const FString& Path) const;
    // The class that ConstructorHelpers::FClassFinder resolves: cached; null and a log line when missing
    // or not a child of Base.
    UClass* FindContentClass(const FString& Path, UClass* Base);
    // A settings object of a class (input settings, navigation settings), made on first use.
    UObject* GetSettings(UClass* Class);
    template <typename T> T* GetSettings() { return static_cast<T*>(GetSettings(T::StaticClass())); }

    // Object naming: "ClassName_N", counted per class and instance, skipping every name already taken in
    // Outer (a level's own "PlayerController_0" included).
    FName MakeUniqueObjectName(const UObject* Outer, UClass* Class);

    // Lifetime.
    void MarkPendingKill(UObject* Object);
    // Clears every reflected reference to a pending-kill object, calls BeginDestroy and frees it.
    // Returns how many objects were freed: none while garbage is held.
    int32 CollectGarbage();
    // While held (a world's frame), nothing is freed: what the frame listed at its start stays in memory
    // until it ends, however it was destroyed meanwhile.
    void HoldGarbage() { ++GarbageHolds; }
    void ReleaseGarbage() { --GarbageHolds; }
    int32 NumPendingKill() const { return PendingKill.Num(); }

    // Blueprint events raised through ProcessEvent (the host prints them, tests read them).
    using FEventListener = std::function<void(UObject* Object, UFunction* Function)>;
    int32 AddEventListener(FEventListener Listener);
    void RemoveEventListener(int32 Handle);
    void NotifyEventRaised(UObject* Object, UFunction* Function);
    bool HasEventListeners() const { return !EventListeners.IsEmpty(); }

    // Construction bookkeeping (used by StaticConstructObject).
    TArray<class FObjectInitializer*>& GetInitializerStack() { return InitializerStack; }
    void RegisterObject(UObject* Object);
    void BuildDefaultObject(UClass* Class);

private:
    static inline FEngine* Current = nullptr;
    void BuildNativeTypes();
    void BuildClassDefaults();
    void DestroyAllObjects();
    UPackage* GetOrCreatePackage(const FString& Name);

    FCoreContext Core;
    FObjectTable Objects;
    std::unique_ptr<FModuleManager> Modules;
    FEngine* Previous = nullptr;
    bool bStarted = false;

    TArray<UClass*> NativeClasses;
    TArray<UEnum*> Enums;
    TArray<UScriptStruct*> Structs;
    TArray<UFunction*> Signatures;
    TMap<FString, UPackage*> Packages;
    UPackage* TransientPackage = nullptr;

    TMap<FString, UBlueprintGeneratedClass*> BlueprintClasses;
    TArray<UBlueprintGeneratedClass*> BlueprintOrder;
    TMap<FString, UObject*> Assets;
    TMap<FString, UClass*> ClassFinderCache;
    TMap<UClass*, UObject*> Settings;
    TMap<FName, int32> NameCounters;

    TArray<FObjectInitializer*> InitializerStack;
    TArray<UObject*> PendingKill;
    int32 GarbageHolds = 0;
    TArray<TPair<int32, FEventListener>> EventListeners;
    int32 NextListenerHandle = 1;
};

UClass* GetNativeClassFor(const FNativeClassInfo& Info);

template <typename T> UEnum* StaticEnum()
{
    return FEngine::Get().GetEnum(TEnumRegistration<T>::Info());
}
template <typename T> UScriptStruct* StaticStructOf()
{
    return FEngine::Get().GetStruct(TStructRegistration<T>::Info());
}
template <typename T> T* FEngine::CreateAsset(const FString& Path)
{
    T* Asset = NewObject<T>(
        GetOrCreatePackage(Path), T::StaticClass(),
        FName(Path.Mid(Path.Find(FString("/"), ESearchCase::CaseSensitive, ESearchDir::FromEnd) + 1)));
    // Null for a class that cannot be made (an abstract one): nothing is registered.
    if (Asset)
        RegisterAsset(Path, Asset);
    return Asset;
}
