/*
 * Makes an instance current before any type is built, since registration helpers such as
 * SetDelegateSignature reach it through FEngine::Get(). On destruction, modules shut down while
 * the objects still exist, and the previous instance becomes current last.
 */
#include "Engine.h"

#include "ModuleManager.h"
#include "Reflection.h"

// The instance's life: start-up in its phases, the current instance, and the end of everything it made.

FEngine::FEngine(FEngineConfig Config)
{
    Previous = Current;
    Current = this;
    Core.SetProjectContentDir(Config.ContentDir);
    Modules = std::make_unique<FModuleManager>();

    BuildNativeTypes();
    for (const FContentRegistrar& Content : Config.Content)
        Content(*this);
    Core.GetRandom().Seed(Config.Seed);
    BuildClassDefaults();
    // From here on GetDefaultObject builds a missing default on demand; before this it returns
    // null.
    bStarted = true;

    if (const FStaticallyLinkedModule* Game = FModuleManager::FindPrimaryGameModule())
        Modules->LoadModule(FName(Game->Name));
}

FEngine::~FEngine()
{
    Modules->ShutdownAll();
    DestroyAllObjects();
    if (Current == this)
        Current = Previous;
}

UClass* GetNativeClassFor(const FNativeClassInfo& Info)
{
    return FEngine::Get().GetNativeClass(Info);
}

void FEngine::RegisterObject(UObject* Object)
{
    Object->InternalIndex = Objects.Add(Object);
}
