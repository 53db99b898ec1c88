#pragma once

#include "Logging.h"
#include "RandomStream.h"
#include "UnrealString.h"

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

private:
    FCRandStream Random;
    FOutputDevice LogDevice;
    FString ProjectContentDir;
    FCoreContext* Previous = nullptr;
};
