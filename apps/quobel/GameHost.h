#pragma once

#include "AbilityWatcher.h"
#include "EventPrinter.h"
#include "EventRuns.h"
#include "HostOptions.h"
#include "InputScript.h"

#include <memory>

class FEngine;
class UWorld;

// Plays one level headless: the engine with the sample content, the input script, the level, then fixed
// steps until the duration, printing events as they happen and a summary at the end.
class FGameHost
{
public:
    explicit FGameHost(FHostOptions InOptions);
    ~FGameHost();

    // The process exit code: 0 played, 2 bad input files.
    int Run();

private:
    double Now() const;
    void ApplyInput(int64_t Frame, size_t& NextEvent);
    static bool IsWorthPrinting(const class UObject* Object, const class UFunction* Function);
    void PrintSummary(int64_t Frames, double WallSeconds);

    FHostOptions Options;
    FEventPrinter Printer; // outlives the engine, whose log holds a listener that prints
    FAbilityWatcher Abilities{Printer};
    FInputScript Input;
    std::unique_ptr<FEngine> Engine;
    UWorld* World = nullptr;
    // Waves started: the survival game mode's OnNewWave events.
    int64_t Waves = 0;
    static const FName NAME_OnNewWave;
    bool bWarnedNoController = false;
    // The frame being played; -1 while play begins.
    int64_t CurrentFrame = -1;
    FEventRuns EventRuns;
};
