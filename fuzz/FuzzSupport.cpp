/*
 * Keeps one engine and a table of named objects alive across fuzz runs, and can swap the engine's
 * disk for one held in a map. The engine is built on first use, and kept objects are made in its
 * transient package. EndRun closes a run and now and then drops the engine and the objects
 * together. A scoped disk must end before EndRun, which may destroy the engine the disk is
 * installed in.
 */
#include "FuzzSupport.h"

#include "CoreContext.h"
#include "FileHelper.h"
#include "SampleContent.h"

#include <cstdio>
#include <cstdlib>

namespace QuobelFuzz
{
FString TextOf(const uint8_t* Data, size_t Size)
{
    FString Text;
    FFileHelper::BufferToString(Text, Data, static_cast<int32>(Size));
    return Text;
}

namespace
{
std::unique_ptr<FEngine> GEngine;
std::map<std::string, UObject*> GKept;
int64 GRuns = 0;
// Engines keep a little per-class bookkeeping; a fresh one now and then keeps long runs flat.
constexpr int64 RunsPerEngine = 100000;
} // namespace

FEngine& GetEngine()
{
    if (!GEngine)
    {
        FEngineConfig Config;
        Config.Seed = 1;
        Config.ContentDir = FString(u"/fuzz/Content/");
        Config.Content.Add([](FEngine& Engine) { RegisterSampleContent(Engine); });
        GEngine = std::make_unique<FEngine>(std::move(Config));
    }
    return *GEngine;
}

UObject* GetKeptObject(UClass* Class, const char* Name)
{
    // The name alone is the key, so one name must stay with one class: a later call with another
    // class returns the first object. A new name gets a null slot, filled below through the
    // reference.
    UObject*& Kept = GKept[Name];
    if (!Kept)
    {
        FStaticConstructObjectParameters Params;
        Params.Class = Class;
        Params.Outer = GetEngine().GetTransientPackage();
        Params.Name = FName(Name);
        // Rooted, so the garbage collection in EndRun leaves it alone.
        Params.Flags = RF_RootSet;
        Kept = StaticConstructObject(Params);
    }
    return Kept;
}

void EndRun()
{
    // Needs an engine, so a run must have called GetEngine before it ends.
    if (GEngine->NumPendingKill() > 0)
        GEngine->CollectGarbage();
    GEngine->GetCore().GetLog().Clear();
    if (++GRuns >= RunsPerEngine)
    {
        // These pointers refer to the old engine's objects, so they go with it.
        GKept.clear();
        GEngine.reset();
        GRuns = 0;
    }
}

void Fail(const char* What)
{
    std::fprintf(stderr, "fuzz property broken: %s\n", What);
    std::abort();
}
} // namespace QuobelFuzz

bool FMemoryDisk::FileExists(const TCHAR* Filename)
{
    return Files.count(Filename) != 0;
}

bool FMemoryDisk::DirectoryExists(const TCHAR*)
{
    return true;
}

int64 FMemoryDisk::FileSize(const TCHAR* Filename)
{
    auto It = Files.find(Filename);
    // -1 means missing; an empty file gives 0.
    return It == Files.end() ? -1 : static_cast<int64>(It->second.size());
}

bool FMemoryDisk::CreateDirectory(const TCHAR*)
{
    return true;
}

bool FMemoryDisk::CreateDirectoryTree(const TCHAR*)
{
    return true;
}

bool FMemoryDisk::DeleteFile(const TCHAR* Filename)
{
    return Files.erase(Filename) != 0;
}

bool FMemoryDisk::DeleteDirectory(const TCHAR*)
{
    return false;
}

bool FMemoryDisk::DeleteDirectoryRecursively(const TCHAR*)
{
    return false;
}

bool FMemoryDisk::MoveFile(const TCHAR* To, const TCHAR* From)
{
    auto It = Files.find(From);
    if (It == Files.end())
        return false;
    // Taken out before the erase and stored after it, so moving a file onto its own path keeps its
    // bytes.
    std::vector<uint8> Bytes = std::move(It->second);
    Files.erase(It);
    Files[To] = std::move(Bytes);
    Written.emplace_back(To);
    return true;
}

bool FMemoryDisk::ReadFile(const TCHAR* Filename, TArray<uint8>& OutBytes)
{
    auto It = Files.find(Filename);
    // bFailReads affects reading alone: FileExists and FileSize still see the file.
    if (bFailReads || It == Files.end())
        return false;
    OutBytes = TArray<uint8>(std::vector<uint8>(It->second));
    return true;
}

bool FMemoryDisk::WriteFile(const TCHAR* Filename, const uint8* Data, int64 Size, bool bMustNotExist)
{
    if (Size < 0 || (bMustNotExist && Files.count(Filename)))
        return false;
    Files[Filename].assign(Data, Data + Size);
    Written.emplace_back(Filename);
    return true;
}

void FMemoryDisk::FindFiles(TArray<FString>& OutNames, const TCHAR*)
{
    OutNames.Empty();
}

void FMemoryDisk::Put(const FString& Path, const uint8_t* Data, size_t Size)
{
    // Not recorded in Written, so a target's own setup does not look like a write by the tested
    // code.
    Files[Path.GetCharArray()].assign(Data, Data + Size);
}

FScopedMemoryDisk::FScopedMemoryDisk()
{
    QuobelFuzz::GetEngine().GetCore().SetPlatformFileOverride(&Disk);
}

FScopedMemoryDisk::~FScopedMemoryDisk()
{
    // Runs before the Disk member is destroyed, so the override does not outlive it.
    FCoreContext::Get().SetPlatformFileOverride(nullptr);
}
