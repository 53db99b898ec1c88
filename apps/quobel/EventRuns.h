#pragma once

#include "CoreUObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

// Folds an event that one object raises frame after frame (a scene's per-frame camera zoom) into the
// first and the last frame of the run, so that a run stays readable. Events of single frames pass as
// they are.
class FEventRuns
{
public:
    using FPrint = std::function<void(double Time, const UObject* Object, const UFunction* Function)>;

    // Whether to print the event now; if not, it is kept as the run's last frame so far.
    bool OnEvent(int64_t Frame, double Time, const UObject* Object, const UFunction* Function);
    // After the frame: prints the last frame of each run that this frame did not continue.
    void EndFrame(int64_t Frame, const FPrint& Print);
    // At the end of play: prints what every run still holds.
    void Flush(const FPrint& Print);

private:
    struct FRun
    {
        int64_t LastFrame = 0;
        bool bPending = false;
        double PendingTime = 0.0;
        TWeakObjectPtr<UObject> Object;
    };
    static void PrintPending(const FRun& Run, const UFunction* Function, const FPrint& Print);

    std::map<std::pair<const UObject*, const UFunction*>, FRun> Runs;
};
