#pragma once

#include "HostOptions.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

class AActor;
class UFunction;
class UObject;
struct FAudioRecord;
struct FFileAccess;
struct FLogLine;

// Prints what happens in a run, one line per event, as text or as JSON lines, and counts events by kind.
// Text:  [   1.250] event    Door1 (BP_Door_C) OpenDoor
// JSON:  {"time":1.25,"type":"event","actor":"Door1","class":"BP_Door_C","name":"OpenDoor"}
// Sounds: [   0.000] sound    play Bell.AudioComponent0 S_Chime at (1.0, 2.0, 3.0)
//         {"time":0.0,"type":"sound","action":"play","emitter":"Bell.AudioComponent0","actor":"Bell",
//          "sound":"S_Chime","location":[1.0,2.0,3.0]}   (action: play, stop or finish)
// New kinds go through Print with their own text and fields.
class FEventPrinter
{
public:
    FEventPrinter(EHostEventFormat InFormat, bool bInQuiet, std::FILE* InOut = stdout);

    // One event of a kind ("spawn", "log", ...): Text follows the kind in text form; Fields follow "time" and
    // "type" in JSON form.
    void Print(double Time, const std::string& Kind, const std::string& Text,
               const nlohmann::ordered_json& Fields);

    void PrintBlueprintEvent(double Time, const UObject* Object, const UFunction* Function);
    void PrintSpawn(double Time, const AActor* Actor);
    void PrintDestroy(double Time, const AActor* Actor);
    void PrintLog(double Time, const FLogLine& Line);
    // A sound played, stopped or run to its end, at the time the entry gives.
    void PrintSound(const FAudioRecord& Record);
    // A whole-file read or write; a path under ContentDir is shown relative to it.
    //   [   7.000] file     wrote UI/volume (3 bytes)
    void PrintFileAccess(double Time, const FFileAccess& Access, const std::string& ContentDir);

    // Stops printing and counting (the run is over).
    void SetMuted(bool bInMuted) { bMuted = bInMuted; }

    // Counts by kind, in the order kinds first appeared.
    const std::vector<std::pair<std::string, int64_t>>& GetCounts() const { return Counts; }
    int64_t GetTotal() const { return Total; }

    EHostEventFormat GetFormat() const { return Format; }
    std::FILE* GetOutput() const { return Out; }

    // "Door1", or "Door1.Trigger" for a component of an actor.
    static std::string DescribeObject(const UObject* Object);
    static std::string ClassName(const UObject* Object);

private:
    void Count(const std::string& Kind);

    EHostEventFormat Format;
    bool bQuiet;
    bool bMuted = false;
    std::FILE* Out;
    std::vector<std::pair<std::string, int64_t>> Counts;
    int64_t Total = 0;
};
