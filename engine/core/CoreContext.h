#pragma once

#include "Logging.h"
#include "RandomStream.h"
#include "UnrealString.h"

#include <functional>

class IPlatformFile;
struct FFileAccess;

// The per-instance services that free functions of the core reach (FMath's random numbers, UE_LOG,
// FPaths::ProjectContentDir). An engine instance owns one and makes it current while it lives; with no
// instance alive a fallback context serves, so core code never dereferences null.
class FCoreContext
{
public:
    FCoreContext();
    ~FCoreContext();
    FCoreContext(const FCoreContext&) = delete;
    FCoreContext& operator=(const FCoreContext&) = delete;

    static FCoreContext& Get();

    FCRandStream& GetRandom() { return Random; }
    FOutputDevice& GetLog() { return LogDevice; }
    // Always ends in "/".
    const FString& GetProjectContentDir() const { return ProjectContentDir; }
    void SetProjectContentDir(const FString& Dir);

    // The file system this instance goes through; null (the default) is the disk. Tests put one that
    // fails chosen operations, to see what a full disk or an unreadable file does.
    IPlatformFile* GetPlatformFileOverride() const { return PlatformFileOverride; }
    void SetPlatformFileOverride(IPlatformFile* File) { PlatformFileOverride = File; }

    // Told of every whole-file load and save of FFileHelper once it is done (the host prints them).
    using FFileObserver = std::function<void(const FFileAccess&)>;
    const FFileObserver& GetFileObserver() const { return FileObserver; }
    void SetFileObserver(FFileObserver Observer) { FileObserver = std::move(Observer); }

private:
    FCRandStream Random;
    FOutputDevice LogDevice;
    FString ProjectContentDir;
    IPlatformFile* PlatformFileOverride = nullptr;
    FFileObserver FileObserver;
    FCoreContext* Previous = nullptr;
};
