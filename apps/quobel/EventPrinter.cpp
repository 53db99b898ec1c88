/*
 * Turns events into single output lines and tallies them by kind. The specific print methods build
 * both a text and a JSON form of their event and hand the pair to Print, which counts it and
 * writes the form chosen at construction. Muting stops counting and writing, while quiet stops
 * only the writing, so the counts still serve a summary.
 */
#include "EventPrinter.h"

#include "Actor.h"
#include "ActorComponent.h"
#include "AudioRecorder.h"
#include "FileHelper.h"
#include "Logging.h"

#include <cmath>

namespace
{
// Times as the text shows them, so JSON consumers see the same numbers.
double RoundedTime(double Time)
{
    // Rounds to six decimals: 1.2500004 becomes 1.25.
    return std::round(Time * 1e6) / 1e6;
}

std::string ActorText(const AActor* Actor)
{
    return FEventPrinter::DescribeObject(Actor) + " (" + FEventPrinter::ClassName(Actor) + ")";
}

nlohmann::ordered_json ActorFields(const AActor* Actor)
{
    nlohmann::ordered_json Fields;
    Fields["actor"] = FEventPrinter::DescribeObject(Actor);
    Fields["class"] = FEventPrinter::ClassName(Actor);
    return Fields;
}
} // namespace

FEventPrinter::FEventPrinter(EHostEventFormat InFormat, bool bInQuiet, std::FILE* InOut)
    : Format(InFormat), bQuiet(bInQuiet), Out(InOut)
{
}

std::string FEventPrinter::DescribeObject(const UObject* Object)
{
    if (!Object)
        return "None";
    // A component without an owner falls through to its bare name below.
    if (const UActorComponent* Component = dynamic_cast<const UActorComponent*>(Object))
        if (const AActor* Owner = Component->GetOwner())
            return Owner->GetName().ToUtf8() + "." + Component->GetName().ToUtf8();
    return Object->GetName().ToUtf8();
}

std::string FEventPrinter::ClassName(const UObject* Object)
{
    return Object && Object->GetClass() ? Object->GetClass()->GetName().ToUtf8() : std::string("None");
}

void FEventPrinter::Count(const std::string& Kind)
{
    ++Total;
    // A linear scan over a vector keeps the kinds in order of first appearance, which a sorted map
    // would lose. A kind not found is appended with a count of 1, so the numbers always add up to
    // Total.
    for (auto& [Name, Number] : Counts)
        if (Name == Kind)
        {
            ++Number;
            return;
        }
    Counts.emplace_back(Kind, 1);
}

void FEventPrinter::Print(double Time, const std::string& Kind, const std::string& Text,
                          const nlohmann::ordered_json& Fields)
{
    // The order of the two checks matters: a muted event is not counted, but a quiet one is,
    // because Count runs between them.
    if (bMuted)
        return;
    Count(Kind);
    if (bQuiet || !Out)
        return;
    if (Format == EHostEventFormat::Json)
    {
        nlohmann::ordered_json Line;
        Line["time"] = RoundedTime(Time);
        Line["type"] = Kind;
        // Fields that are not an object add nothing. The others keep their own order after the two
        // keys above; a field named "time" or "type" would overwrite the value set there.
        if (Fields.is_object())
            for (const auto& [Key, Value] : Fields.items())
                Line[Key] = Value;
        // Replace bad UTF-8 rather than throw: names and log text come from content.
        const std::string Dumped =
            Line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        // An indent of -1 makes dump write no line breaks, and breaks inside strings come out
        // escaped, so each object stays on one line.
        std::fprintf(Out, "%s\n", Dumped.c_str());
    }
    else
    {
        // One line per event, whatever the text holds.
        std::string Line = Text;
        // Each break becomes a backslash and a letter. The search resumes at the same position,
        // which is fine because neither inserted character is in the searched set; a carriage
        // return followed by a line feed becomes two such pairs.
        for (size_t At = Line.find_first_of("\r\n"); At != std::string::npos;
             At = Line.find_first_of("\r\n", At))
            Line.replace(At, 1, Line[At] == '\n' ? "\\n" : "\\r");
        // The kind is padded to eight characters but not cut, so a longer one pushes its text to
        // the right.
        std::fprintf(Out, "[%8.3f] %-8s %s\n", Time, Kind.c_str(), Line.c_str());
    }
}

// A null object or function is printed as "None" rather than skipped, so the event is still
// counted.
void FEventPrinter::PrintBlueprintEvent(double Time, const UObject* Object, const UFunction* Function)
{
    const std::string Name = Function ? Function->GetName().ToUtf8() : std::string("None");
    const std::string Target = DescribeObject(Object) + " (" + ClassName(Object) + ")";
    nlohmann::ordered_json Fields;
    Fields["actor"] = DescribeObject(Object);
    Fields["class"] = ClassName(Object);
    Fields["name"] = Name;
    Print(Time, "event", Target + " " + Name, Fields);
}

void FEventPrinter::PrintSpawn(double Time, const AActor* Actor)
{
    Print(Time, "spawn", ActorText(Actor), ActorFields(Actor));
}

void FEventPrinter::PrintDestroy(double Time, const AActor* Actor)
{
    Print(Time, "destroy", ActorText(Actor), ActorFields(Actor));
}

void FEventPrinter::PrintLog(double Time, const FLogLine& Line)
{
    const std::string Category = Line.Category.ToUtf8();
    const std::string Message = Line.Message.ToUtf8();
    // In text, ordinary lines read "category: message" and the others carry their verbosity
    // between the two. The JSON fields hold the verbosity in both cases.
    const bool bPlain = Line.Verbosity == ELogVerbosity::Log || Line.Verbosity == ELogVerbosity::Display;
    const std::string Verbosity = LexToString(Line.Verbosity);
    nlohmann::ordered_json Fields;
    Fields["category"] = Category;
    Fields["verbosity"] = Verbosity;
    Fields["message"] = Message;
    Print(Time, "log", Category + ": " + (bPlain ? std::string() : Verbosity + ": ") + Message, Fields);
}

// Time and names come from the record itself, so no live actor or component is needed here.
void FEventPrinter::PrintSound(const FAudioRecord& Record)
{
    const std::string Owner = Record.OwnerName.IsNone() ? std::string() : Record.OwnerName.ToUtf8();
    // An unnamed emitter prints as "None" even when its owner is known; a named one without an
    // owner stands alone, with no leading dot.
    const std::string Emitter = Record.EmitterName.IsNone() ? std::string("None")
                                : Owner.empty()             ? Record.EmitterName.ToUtf8()
                                                            : Owner + "." + Record.EmitterName.ToUtf8();
    const std::string Sound = Record.SoundName.IsNone() ? std::string("None") : Record.SoundName.ToUtf8();
    const std::string Action = LexToString(Record.Kind);
    const FVector& At = Record.Location;
    char Location[96];
    std::snprintf(Location, sizeof(Location), "(%.1f, %.1f, %.1f)", At.X, At.Y, At.Z);
    nlohmann::ordered_json Fields;
    Fields["action"] = Action;
    Fields["emitter"] = Emitter;
    Fields["actor"] = Owner.empty() ? std::string("None") : Owner;
    Fields["sound"] = Sound;
    Fields["location"] = {At.X, At.Y, At.Z};
    Print(Record.Time, "sound", Action + " " + Emitter + " " + Sound + " at " + Location, Fields);
}

void FEventPrinter::PrintFileAccess(double Time, const FFileAccess& Access, const std::string& ContentDir)
{
    std::string Path = Access.Filename.ToUtf8();
    // A plain prefix match: with "content/", the path "content/UI/volume" becomes "UI/volume".
    // Without the trailing slash in ContentDir, a slash would be left in front. The size test
    // keeps a path equal to the directory from turning empty.
    if (!ContentDir.empty() && Path.size() > ContentDir.size() && Path.starts_with(ContentDir))
        Path.erase(0, ContentDir.size());
    const bool bRead = Access.Kind == FFileAccess::EKind::Load;
    nlohmann::ordered_json Fields;
    Fields["op"] = bRead ? "read" : "write";
    Fields["path"] = Path;
    Fields["bytes"] = Access.Size;
    Fields["ok"] = Access.bSucceeded;
    std::string Text = (bRead ? "read " : "wrote ") + Path;
    // The text gives the size only on success; the JSON form has the bytes field either way, with
    // "ok" to tell them apart.
    if (Access.bSucceeded)
        Text += " (" + std::to_string(Access.Size) + (Access.Size == 1 ? " byte)" : " bytes)");
    else
        Text += bRead ? ": cannot be read" : ": not written";
    Print(Time, "file", Text, Fields);
}
