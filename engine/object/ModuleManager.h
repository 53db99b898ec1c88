/*
 * Defines the module interface, the static registration of modules and the manager that owns
 * loaded instances. The IMPLEMENT macros place a factory function and a static registrant in a
 * source file; a manager later matches a requested name against those records and calls the
 * factory. The records are shared by the whole process, while loaded instances belong to one
 * manager.
 */
#pragma once

#include "Map.h"
#include "NameTypes.h"
#include "SharedPointer.h"

#include <vector>

class IModuleInterface
{
public:
    // Virtual because the manager destroys modules through a unique_ptr to this base.
    virtual ~IModuleInterface() = default;
    // Runs once per load, when GetModule can already find the module.
    virtual void StartupModule() {}
    // ShutdownAll calls this on the loaded modules before it destroys any of them, so other
    // instances still exist here.
    virtual void ShutdownModule() {}
    virtual bool SupportsDynamicReloading() { return true; }
    virtual bool SupportsAutomaticShutdown() { return true; }
    virtual bool IsGameModule() const { return false; }
};

class FDefaultModuleImpl : public IModuleInterface
{
};

// The engine's default implementation of a game module: no work at start-up or shut-down.
class FDefaultGameModuleImpl : public FDefaultModuleImpl
{
public:
    bool IsGameModule() const override { return true; }
};

// Modules linked into the executable, recorded at static initialisation.
struct FStaticallyLinkedModule
{
    // Only the pointer is kept, so the text must outlive the list; the macros pass string
    // literals.
    const char* Name;
    // Returns a new instance that the caller owns; LoadModule wraps it in a unique_ptr at once.
    IModuleInterface* (*Initializer)();
    bool bPrimaryGameModule = false;
};

struct FStaticallyLinkedModuleRegistrant
{
    FStaticallyLinkedModuleRegistrant(const char* Name, IModuleInterface* (*Initializer)(),
                                      bool bPrimary = false);
    static std::vector<FStaticallyLinkedModule>& List();
};

// The project name: a fixed buffer of 64 characters, set by the primary game module's registration.
extern TCHAR GInternalProjectName[64];

struct FApp
{
    // An empty string until a FProjectNameSetter has run, since the buffer starts zeroed.
    static const TCHAR* GetProjectName() { return GInternalProjectName; }
};

struct FProjectNameSetter
{
    explicit FProjectNameSetter(const char* Name);
};

// An engine instance's loaded modules.
class FModuleManager
{
public:
    FModuleManager() = default;
    ~FModuleManager();
    FModuleManager(const FModuleManager&) = delete;
    FModuleManager& operator=(const FModuleManager&) = delete;

    static FModuleManager& Get();

    // Loads a statically linked module by name (once); null when no module has that name.
    IModuleInterface* LoadModule(FName Name);
    // Null when the module is not loaded; the manager keeps ownership of the result.
    IModuleInterface* GetModule(FName Name) const;
    bool IsModuleLoaded(FName Name) const { return GetModule(Name) != nullptr; }
    // The module registered as the primary game module, if any.
    static const FStaticallyLinkedModule* FindPrimaryGameModule();
    void ShutdownAll();

private:
    TMap<FName, std::unique_ptr<IModuleInterface>> Loaded;
    // Names in the order they were loaded, kept apart from the map so that shutdown can run in
    // reverse.
    std::vector<FName> LoadOrder;
};

// ModuleName must be a bare identifier, because it is pasted into symbol names and also turned
// into the lookup string: Foo gives InitializeModule_Foo and registers "Foo".
#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName)                                                        \
    static IModuleInterface* InitializeModule_##ModuleName()                                                 \
    {                                                                                                        \
        return new ModuleImplClass();                                                                        \
    }                                                                                                        \
    static FStaticallyLinkedModuleRegistrant GModuleRegistrant_##ModuleName(#ModuleName,                     \
                                                                            &InitializeModule_##ModuleName);

// Use once per program: FindPrimaryGameModule returns the first primary record, while each further
// use would overwrite the project name.
#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName)                                 \
    static IModuleInterface* InitializeModule_##ModuleName()                                                 \
    {                                                                                                        \
        return new ModuleImplClass();                                                                        \
    }                                                                                                        \
    static FStaticallyLinkedModuleRegistrant GModuleRegistrant_##ModuleName(                                 \
        #ModuleName, &InitializeModule_##ModuleName, true);                                                  \
    static FProjectNameSetter GProjectNameSetter_##ModuleName(GameName);
