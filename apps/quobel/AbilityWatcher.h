#pragma once

#include "EventPrinter.h"

#include <map>
#include <string>

class UFunction;
class UObject;
class UWorld;

// Prints what the player's abilities do:
//   [  16.000] launch   BP_QuobelCharacter_C_0 climb (0.0, 0.0, 300.0) at (-900.0, 0.0, 87.2) yaw 0.0
//   [  18.500] exposure 0.35
//   [  19.000] maxexp   begins   (and "ends" on the last frame of a run of OnMaxExposure frames)
//   [  20.000] material MI_RageMode Radius = 5000.0
// Launches are "hook" while the hook holds, else "climb". Exposure prints when it has moved by more than
// 0.05 since last printed; a material parameter when its value changes.
class FAbilityWatcher
{
public:
    explicit FAbilityWatcher(FEventPrinter& InPrinter) : Printer(InPrinter) {}

    void OnEvent(double Time, UObject* Object, const UFunction* Function);
    // After each frame.
    void OnFrame(double Time, UWorld* World);

private:
    void WatchExposure(double Time, class AFirstPersonCharacter* Player);
    void WatchMaterials(double Time, class AFirstPersonCharacter* Player);

    FEventPrinter& Printer;
    float PrintedExposure = 0.f;
    bool bInMaxRun = false;
    double LastMaxFrame = 0.0;
    std::map<std::string, float> MaterialValues;
};
