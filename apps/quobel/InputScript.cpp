/*
 * Turns a JSON input script into a time-sorted list of events, gathering problems as messages
 * instead of stopping at the first bad entry. Both public loaders parse to a JSON root and pass it
 * to Load; when parsing fails they reset the object and record one error themselves. Load checks
 * the events one by one and keeps those whose own checks added no problem. A load that returns
 * false can therefore still leave valid events in the list, so callers must look at the result
 * before playing them.
 */
#include "InputScript.h"

#include "JsonFileReader.h"
#include "JsonObject.h"

#include <algorithm>
#include <cmath>

namespace
{
bool IsOneOf(const FString& Key, std::initializer_list<const char*> Names)
{
    for (const char* Name : Names)
        if (Key.Equals(FString(Name), ESearchCase::CaseSensitive))
            return true;
    return false;
}
} // namespace

bool FInputScript::LoadFromFile(const std::string& Path)
{
    TSharedPtr<FJsonValue> Root;
    FString Error;
    // An empty path takes the CannotRead branch without calling the reader.
    switch (Path.empty() ? FJsonFileReader::EResult::CannotRead
                         : FJsonFileReader::ReadFile(FString(Path), Root, Error))
    {
    case FJsonFileReader::EResult::Ok:
        return Load(*Root, Path);
    case FJsonFileReader::EResult::CannotRead:
        // Replaces whatever text the reader left in Error, while the Invalid case keeps the
        // reader's own description of the problem.
        Error = FString("cannot read the input script");
        break;
    case FJsonFileReader::EResult::Invalid:
        break;
    }
    // Reset has to come before AddError: it sets the Source that prefixes the message, and clears
    // the list and count the error is added to.
    Reset(Path);
    AddError(Error.ToUtf8());
    return false;
}

bool FInputScript::LoadFromString(const FString& Text, const std::string& SourceName)
{
    TSharedPtr<FJsonValue> Root;
    FString Error;
    if (FJsonFileReader::ReadText(Text, Root, Error))
        return Load(*Root, SourceName);
    Reset(SourceName);
    AddError(Error.ToUtf8());
    return false;
}

void FInputScript::Reset(const std::string& SourceName)
{
    Errors.clear();
    NumProblems = 0;
    Events.clear();
    Source = SourceName;
}

void FInputScript::AddError(const std::string& Message)
{
    // The count rises even when the message is dropped, so 60 problems leave 50 messages and a
    // NumProblems of 60.
    if (++NumProblems <= static_cast<int64_t>(MaxErrors))
        Errors.push_back(Source + ": " + Message);
}

bool FInputScript::Load(const FJsonValue& RootValue, const std::string& SourceName)
{
    Reset(SourceName);
    auto Error = [&](const std::string& Message) { AddError(Message); };
    const FJsonValue* Root = &RootValue;
    if (Root->Type != EJson::Object || !Root->AsObject())
    {
        Error("expected a JSON object with \"events\"");
        return false;
    }
    // An unknown field makes the load fail but does not end it, so problems in the events are
    // reported in the same pass.
    for (const auto& [Key, Value] : Root->AsObject()->Values)
        if (!IsOneOf(Key, {"events"}))
            Error("unknown field \"" + Key.ToUtf8() + "\" (expected events)");
    TSharedPtr<FJsonValue> List = Root->AsObject()->TryGetField(FString("events"));
    if (!List)
        Error("missing \"events\"");
    else if (List->Type != EJson::Array)
        Error("\"events\" must be an array");
    else
    {
        const TArray<TSharedPtr<FJsonValue>>& Entries = List->AsArray();
        for (int32 Index = 0; Index < Entries.Num(); ++Index)
        {
            const std::string Where = "events[" + std::to_string(Index) + "]: ";
            const TSharedPtr<FJsonValue>& Entry = Entries[Index];
            if (!Entry || Entry->Type != EJson::Object || !Entry->AsObject())
            {
                Error(Where + "expected an object with \"time\", \"key\" and \"action\"");
                continue;
            }
            const FJsonObject& Object = *Entry->AsObject();
            // Comparing with this count later tells whether this entry had a problem. The size of
            // Errors would not do, because it stops growing at MaxErrors and later bad entries
            // would pass as good.
            const int64_t ProblemsBefore = NumProblems;
            for (const auto& [Key, Value] : Object.Values)
                if (!IsOneOf(Key, {"time", "key", "action", "value"}))
                    Error(Where + "unknown field \"" + Key.ToUtf8() +
                          "\" (expected time, key, action or value)");

            FInputScriptEvent Event;
            TSharedPtr<FJsonValue> Time = Object.TryGetField(FString("time"));
            // The order of the tests matters: TryGetNumber fills Event.Time, and the finite and
            // sign tests then read it. The finite test also keeps NaN out, which would break the
            // ordering the sort relies on.
            if (!Time)
                Error(Where + "missing \"time\"");
            else if (Time->Type != EJson::Number || !Time->TryGetNumber(Event.Time) ||
                     !std::isfinite(Event.Time) || Event.Time < 0.0)
                Error(Where + "\"time\" must be a non-negative number of seconds");

            TSharedPtr<FJsonValue> KeyValue = Object.TryGetField(FString("key"));
            if (!KeyValue)
                Error(Where + "missing \"key\"");
            else if (KeyValue->Type != EJson::String)
                Error(Where + "\"key\" must be a key name such as \"W\"");
            else
            {
                Event.Key = FKey(FName(KeyValue->AsString()));
                if (KeyValue->AsString().IsEmpty() || !Event.Key.IsValid())
                    Error(Where + "unknown key \"" + KeyValue->AsString().ToUtf8() + "\"");
            }

            TSharedPtr<FJsonValue> Action = Object.TryGetField(FString("action"));
            // An action that is not a string becomes empty text, which matches none of the three
            // names and so ends in the same error as a misspelled one. Matching is case-sensitive,
            // so "Press" is rejected.
            const FString ActionText =
                Action && Action->Type == EJson::String ? Action->AsString() : FString();
            if (!Action)
                Error(Where + "missing \"action\"");
            else if (ActionText.Equals(FString("press"), ESearchCase::CaseSensitive))
                Event.Action = EInputScriptAction::Press;
            else if (ActionText.Equals(FString("release"), ESearchCase::CaseSensitive))
                Event.Action = EInputScriptAction::Release;
            else if (ActionText.Equals(FString("axis"), ESearchCase::CaseSensitive))
                Event.Action = EInputScriptAction::Axis;
            else
                Error(Where + "\"action\" must be press, release or axis");

            TSharedPtr<FJsonValue> Value = Object.TryGetField(FString("value"));
            // Taken from the text and not from Event.Action, which still holds its default of
            // Press when the action is missing or wrong.
            const bool bAxis = Action && ActionText.Equals(FString("axis"), ESearchCase::CaseSensitive);
            double Number = 0.0;
            // The second branch may dereference Value because the first has caught the axis event
            // without one. A stray value is reported only when the entry has no other problem:
            // "axs" with a value of 0.5 gives just the action error, since the value may well
            // belong to a mistyped axis.
            if (bAxis && !Value)
                Error(Where + "missing \"value\" (axis events give the axis value)");
            else if (bAxis && (Value->Type != EJson::Number || !Value->TryGetNumber(Number) ||
                               !std::isfinite(Number) || std::fabs(Number) > 1e6))
                Error(Where + "\"value\" must be a number");
            else if (!bAxis && Value && Action && NumProblems == ProblemsBefore)
                Error(Where + "\"value\" is only for axis events");
            // Press and release events get 0 here. The 1e6 limit above keeps an accepted axis
            // value well inside the range of float.
            Event.Value = static_cast<float>(Number);

            if (NumProblems == ProblemsBefore)
                Events.push_back(Event);
        }
    }
    // Stability keeps file order at equal times: events at 2.0, 0.0 and 2.0 come out as 0.0, then
    // the first 2.0, then the second.
    std::stable_sort(Events.begin(), Events.end(),
                     [](const FInputScriptEvent& A, const FInputScriptEvent& B) { return A.Time < B.Time; });
    return Errors.empty();
}
