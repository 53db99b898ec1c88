/*
 * Collects module records during static initialisation and turns them into running modules on
 * request. Registrants append to one process-wide list; LoadModule finds a name there, creates the
 * instance and keeps it in the manager's map, noting the load order. ShutdownAll walks that order
 * backwards.
 */
#include "ModuleManager.h"

#include "Engine.h"

TCHAR GInternalProjectName[64] = {};

FStaticallyLinkedModuleRegistrant::FStaticallyLinkedModuleRegistrant(const char* Name,
                                                                     IModuleInterface* (*Initializer)(),
                                                                     bool bPrimary)
{
    List().push_back({Name, Initializer, bPrimary});
}

std::vector<FStaticallyLinkedModule>& FStaticallyLinkedModuleRegistrant::List()
{
    // A function-local static is built on first use, so registrants can append during static
    // initialisation whatever order the source files initialise in.
    static std::vector<FStaticallyLinkedModule> Modules;
    return Modules;
}

FProjectNameSetter::FProjectNameSetter(const char* Name)
{
    size_t Index = 0;
    // Stops at 63 characters to leave room for the terminator; a longer name is cut. The unsigned
    // char cast keeps bytes above 127 from being sign-extended.
    for (; Name[Index] && Index < 63; ++Index)
        GInternalProjectName[Index] = static_cast<TCHAR>(static_cast<unsigned char>(Name[Index]));
    GInternalProjectName[Index] = 0;
}

FModuleManager::~FModuleManager()
{
    ShutdownAll();
}

FModuleManager& FModuleManager::Get()
{
    return FEngine::Get().GetModuleManager();
}

IModuleInterface* FModuleManager::LoadModule(FName Name)
{
    if (IModuleInterface* Existing = GetModule(Name))
        return Existing;
    for (const FStaticallyLinkedModule& Module : FStaticallyLinkedModuleRegistrant::List())
        if (FName(Module.Name) == Name)
        {
            std::unique_ptr<IModuleInterface> Instance(Module.Initializer());
            IModuleInterface* Raw = Instance.get();
            // Stored before StartupModule runs, so a module that is requested again during its own
            // start-up is found rather than created twice.
            Loaded.Add(Name, std::move(Instance));
            LoadOrder.push_back(Name);
            Raw->StartupModule();
            return Raw;
        }
    return nullptr;
}

IModuleInterface* FModuleManager::GetModule(FName Name) const
{
    const std::unique_ptr<IModuleInterface>* Found = Loaded.Find(Name);
    return Found ? Found->get() : nullptr;
}

const FStaticallyLinkedModule* FModuleManager::FindPrimaryGameModule()
{
    for (const FStaticallyLinkedModule& Module : FStaticallyLinkedModuleRegistrant::List())
        if (Module.bPrimaryGameModule)
            return &Module;
    return nullptr;
}

void FModuleManager::ShutdownAll()
{
    for (auto It = LoadOrder.rbegin(); It != LoadOrder.rend(); ++It)
        if (IModuleInterface* Module = GetModule(*It))
            Module->ShutdownModule();
    // With both containers empty, the destructor's call after an explicit shutdown does nothing.
    LoadOrder.clear();
    Loaded.Empty();
}
