/*
 * Buffers log lines per output device and gives callers the macros that reach it. UE_LOG expands
 * to QuobelLogf, which formats the text and hands it to the current device's Serialize; Log and
 * Logf on a device end there too. Clear drops the lines but keeps the listeners and the echo
 * setting.
 */
#pragma once

#include "UnrealString.h"

#include <functional>
#include <vector>

enum class ELogVerbosity : uint8
{
    NoLogging,
    Fatal,
    Error,
    Warning,
    Display,
    Log,
    Verbose,
    VeryVerbose
};

const char* LexToString(ELogVerbosity Verbosity);

struct FLogLine
{
    FString Category;
    ELogVerbosity Verbosity = ELogVerbosity::Log;
    FString Message;
};

// Where an engine instance's log lines go: a buffer that tests read, and optional listeners
// (the host prints them to standard error).
class FOutputDevice
{
public:
    void Log(const FString& Message) { Serialize(FString(u"LogTemp"), ELogVerbosity::Log, Message); }
    void Log(const TCHAR* Message) { Log(FString(Message)); }
    void Logf(const TCHAR* Format, ...);
    void Serialize(const FString& Category, ELogVerbosity Verbosity, const FString& Message);

    const std::vector<FLogLine>& GetLines() const { return Lines; }
    bool Contains(const FString& Text) const;
    void Clear() { Lines.clear(); }
    // Hears only lines logged after this call. Listeners cannot be taken out again, so whatever
    // one captures must live as long as the device logs.
    void AddListener(std::function<void(const FLogLine&)> Listener)
    {
        Listeners.push_back(std::move(Listener));
    }
    void SetEchoToStderr(bool bEcho) { bEchoToStderr = bEcho; }

private:
    std::vector<FLogLine> Lines;
    std::vector<std::function<void(const FLogLine&)>> Listeners;
    bool bEchoToStderr = false;
};

struct FLogCategory
{
    // Not owned; the DEFINE macros point it at a string literal, which lasts for the whole
    // program.
    const TCHAR* Name;
};

// Both verbosity arguments are dropped, so they filter nothing: a category declared with Log still
// records VeryVerbose lines.
#define DECLARE_LOG_CATEGORY_EXTERN(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                    \
    extern FLogCategory CategoryName;
#define DEFINE_LOG_CATEGORY(CategoryName) FLogCategory CategoryName{TEXT(#CategoryName)};
#define DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                     \
    static FLogCategory CategoryName{TEXT(#CategoryName)};

DECLARE_LOG_CATEGORY_EXTERN(LogTemp, Log, All)
DECLARE_LOG_CATEGORY_EXTERN(LogEngine, Log, All)

void QuobelLogf(const FLogCategory& Category, ELogVerbosity Verbosity, const TCHAR* Format, ...);

// The verbosity is placed after ELogVerbosity::, so callers write a bare Warning; __VA_OPT__ drops
// the comma when there are no arguments.
#define UE_LOG(CategoryName, Verbosity, Format, ...)                                                         \
    QuobelLogf(CategoryName, ELogVerbosity::Verbosity, Format __VA_OPT__(, ) __VA_ARGS__)

// The current engine instance's log (a function, so users need not include the context's header).
FOutputDevice& QuobelCurrentLog();
#define GLog (&QuobelCurrentLog())
