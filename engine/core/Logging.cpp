/*
 * Formats log calls into text and records them as lines. Both QuobelLogf and a device's own Logf
 * end in Serialize, which echoes to standard error if asked, then stores the line, then calls the
 * listeners. QuobelLogf writes to the log of the engine instance that is current when it is
 * called.
 */
#include "Logging.h"

#include "CoreContext.h"

#include <cstdio>

DEFINE_LOG_CATEGORY(LogTemp)
DEFINE_LOG_CATEGORY(LogEngine)

const char* LexToString(ELogVerbosity Verbosity)
{
    switch (Verbosity)
    {
    case ELogVerbosity::NoLogging:
        return "NoLogging";
    case ELogVerbosity::Fatal:
        return "Fatal";
    case ELogVerbosity::Error:
        return "Error";
    case ELogVerbosity::Warning:
        return "Warning";
    case ELogVerbosity::Display:
        return "Display";
    case ELogVerbosity::Log:
        return "Log";
    case ELogVerbosity::Verbose:
        return "Verbose";
    case ELogVerbosity::VeryVerbose:
        return "VeryVerbose";
    }
    // Reached only by a value outside the enumeration, such as one cast from a number.
    return "Unknown";
}

void FOutputDevice::Logf(const TCHAR* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    FString Message = FString::PrintfV(Format, Args);
    va_end(Args);
    Log(Message);
}

// A listener that logs re-enters here, and the inner line reaches the listeners before the outer
// loop moves on: if the first of two listeners logs, the second hears the inner line first. The
// buffer keeps the outer line first, as it is stored before the calls.
void FOutputDevice::Serialize(const FString& Category, ELogVerbosity Verbosity, const FString& Message)
{
    if (bEchoToStderr)
    {
        // The engine's console style: the verbosity is shown only when it is not plain Log.
        const std::string Text = Message.ToUtf8();
        const std::string Cat = Category.ToUtf8();
        if (Verbosity == ELogVerbosity::Log)
            std::fprintf(stderr, "%s: %s\n", Cat.c_str(), Text.c_str());
        else
            std::fprintf(stderr, "%s: %s: %s\n", Cat.c_str(), LexToString(Verbosity), Text.c_str());
    }
    Lines.push_back(FLogLine{Category, Verbosity, Message});
    if (Listeners.empty())
        return;
    // A listener may log in turn, which grows Lines: hand out a copy, and index the listeners so one added
    // meanwhile does not invalidate the loop.
    const FLogLine Line = Lines.back();
    for (size_t Index = 0; Index < Listeners.size(); ++Index)
        Listeners[Index](Line);
}

// Searches message text only, not the category or verbosity.
bool FOutputDevice::Contains(const FString& Text) const
{
    for (const FLogLine& Line : Lines)
        if (Line.Message.Contains(Text))
            return true;
    return false;
}

FOutputDevice& QuobelCurrentLog()
{
    return FCoreContext::Get().GetLog();
}

void QuobelLogf(const FLogCategory& Category, ELogVerbosity Verbosity, const TCHAR* Format, ...)
{
    // Checked before formatting, so a NoLogging call builds no text and stores no line.
    if (Verbosity == ELogVerbosity::NoLogging)
        return;
    va_list Args;
    va_start(Args, Format);
    FString Message = FString::PrintfV(Format, Args);
    va_end(Args);
    QuobelCurrentLog().Serialize(FString(Category.Name), Verbosity, Message);
}
