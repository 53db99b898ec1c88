/*
 * Keeps one open run per pair of object and function. OnEvent prints the first raise and holds the
 * newest later one, and EndFrame releases it once a frame passes without a raise. EndFrame must
 * follow all of that frame's OnEvent calls; Flush empties what remains.
 */
#include "EventRuns.h"

bool FEventRuns::OnEvent(int64_t Frame, double Time, const UObject* Object, const UFunction* Function)
{
    FRun& Run = Runs[{Object, Function}];
    // Raised in frames 5, 6 and 7, an event prints at 5, is held at 6 and 7, and EndFrame(8)
    // prints the one from 7. The weak pointer keeps a new object at a reused address from
    // continuing the old one's run.
    const bool bContinues = Run.Object.Get() == Object &&
                            (Frame == Run.LastFrame + 1 || (Frame == Run.LastFrame && Run.bPending));
    if (!bContinues)
    {
        // A new run (or another raise in its first frame): printed.
        Run = FRun{Frame, false, 0.0, TWeakObjectPtr<UObject>(const_cast<UObject*>(Object))};
        return true;
    }
    Run.LastFrame = Frame;
    Run.bPending = true;
    Run.PendingTime = Time;
    return false;
}

void FEventRuns::EndFrame(int64_t Frame, const FPrint& Print)
{
    for (auto It = Runs.begin(); It != Runs.end();)
        if (It->second.LastFrame < Frame)
        {
            PrintPending(It->second, It->first.second, Print);
            It = Runs.erase(It);
        }
        else
            ++It;
}

void FEventRuns::Flush(const FPrint& Print)
{
    for (const auto& [Key, Run] : Runs)
        PrintPending(Run, Key.second, Print);
    Runs.clear();
}

void FEventRuns::PrintPending(const FRun& Run, const UFunction* Function, const FPrint& Print)
{
    // An object gone since has nothing left to print by.
    if (Run.bPending && Run.Object.Get())
        Print(Run.PendingTime, Run.Object.Get(), Function);
}
