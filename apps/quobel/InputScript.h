#pragma once

#include "InputCoreTypes.h"

#include <string>
#include <vector>

enum class EInputScriptAction : uint8
{
    Press,
    Release,
    Axis,
};

struct FInputScriptEvent
{
    double Time = 0.0;
    FKey Key;
    EInputScriptAction Action = EInputScriptAction::Press;
    float Value = 0.f; // axis events
};

// Scripted player input: keys pressed and released, and axis values, at given simulated times.
//   { "events": [ {"time": 0.0, "key": "W", "action": "press"},
//                 {"time": 2.0, "key": "W", "action": "release"},
//                 {"time": 1.0, "key": "MouseX", "action": "axis", "value": 0.5} ] }
// Keys are the engine's key names (EKeys). Events may be listed in any order; they are played by time, and
// in file order at equal times.
class FInputScript
{
public:
    // Path is relative to the working directory, or absolute; messages name it as given.
    bool LoadFromFile(const std::string& Path);
    bool LoadFromString(const FString& Text, const std::string& SourceName);

    // The problems of the last load (the first MaxErrors of them), each naming the file, the event and the
    // field, and how many there were in all.
    const std::vector<std::string>& GetErrors() const { return Errors; }
    int64_t GetNumProblems() const { return NumProblems; }
    static constexpr size_t MaxErrors = 50;
    // Sorted by time.
    const std::vector<FInputScriptEvent>& GetEvents() const { return Events; }

private:
    void Reset(const std::string& SourceName);
    void AddError(const std::string& Message);
    bool Load(const class FJsonValue& Root, const std::string& SourceName);

    std::string Source;
    std::vector<std::string> Errors;
    int64_t NumProblems = 0;
    std::vector<FInputScriptEvent> Events;
};
