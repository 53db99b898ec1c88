/*
 * Sets up an engine, an input script and a world, then drives the world with fixed steps and
 * reports what happens. Engine and world callbacks feed the printer, the run folding and the
 * ability watcher, all stamped with world time from Now. The callbacks are connected before the
 * level loads, so that what happens during loading is reported too. Each frame applies due input,
 * ticks, closes event runs and then polls abilities; the summary comes after the last frame and
 * before play ends.
 */
#include "GameHost.h"

#include "Quobel.h"

#include "Engine.h"
#include "FileHelper.h"
#include "LevelLoader.h"
#include "Paths.h"
#include "Pawn.h"
#include "PlayerController.h"
#include "SampleContent.h"
#include "Sentinel_AI.h"
#include "World.h"

#include <chrono>
#include <cmath>
#include <cstdio>

DEFINE_LOG_CATEGORY_STATIC(LogHost, Log, All)

namespace
{
// A file's problems, one a line; the last line tells how many were found but not printed.
void PrintProblems(const std::vector<std::string>& Lines, int64_t Total)
{
    for (const std::string& Line : Lines)
        std::fprintf(stderr, "%s\n", Line.c_str());
    // Total may exceed the lines kept: 12 problems with 10 lines end in "... and 2 more problems".
    const int64_t NotPrinted = Total - static_cast<int64_t>(Lines.size());
    if (NotPrinted > 0)
        std::fprintf(stderr, "... and %lld more problem%s\n", static_cast<long long>(NotPrinted),
                     NotPrinted == 1 ? "" : "s");
}
} // namespace

// Printer is built from the Options member, not from the parameter, which has been moved from by
// then. This relies on Options being declared before Printer.
FGameHost::FGameHost(FHostOptions InOptions)
    : Options(std::move(InOptions)), Printer(Options.Events, Options.bQuiet)
{
}

FGameHost::~FGameHost()
{
    // Nothing prints while the engine tears down.
    Printer.SetMuted(true);
    // Destroyed here rather than with the members, because its listeners capture this and use
    // EventRuns, which is declared after Engine and would otherwise be gone first.
    Engine.reset();
}

double FGameHost::Now() const
{
    // Log lines can arrive before the world exists; they get time 0.
    return World ? World->GetTimeSecondsDouble() : 0.0;
}

int FGameHost::Run()
{
    // Taken first, so the reported wall time includes set-up and loading as well as the frames.
    const auto WallStart = std::chrono::steady_clock::now();

    if (!FPaths::DirectoryExists(FString(Options.ContentDir)))
    {
        std::fprintf(stderr, "quobel: content directory %s not found\n", Options.ContentDir.c_str());
        return 2;
    }

    FEngineConfig Config;
    Config.Seed = Options.Seed;
    Config.ContentDir = FString(Options.ContentDir);
    Config.Content.Add([](FEngine& E) { RegisterSampleContent(E); });
    Engine = std::make_unique<FEngine>(std::move(Config));

    // Log lines: those of start-up first, then each as it is written.
    FOutputDevice& Log = Engine->GetCore().GetLog();
    for (const FLogLine& Line : Log.GetLines())
        Printer.PrintLog(0.0, Line);
    Log.Clear();
    Log.AddListener([this](const FLogLine& Line) { Printer.PrintLog(Now(), Line); });

    // An empty path means playing without input. A bad script ends the run here, before a world is
    // created.
    if (!Options.InputPath.empty() && !Input.LoadFromFile(Options.InputPath))
    {
        PrintProblems(Input.GetErrors(), Input.GetNumProblems());
        std::fprintf(stderr, "quobel: the input script was not loaded; nothing ran\n");
        return 2;
    }

    World = UWorld::CreateWorld(FName("Level"));
    // Connected before the level loads, so actors spawned by loading print as well.
    World->OnActorSpawned.AddLambda([this](AActor* Actor) { Printer.PrintSpawn(Now(), Actor); });
    World->OnActorDestroyed.AddLambda([this](AActor* Actor) { Printer.PrintDestroy(Now(), Actor); });
    World->GetAudioRecorder().OnRecord.AddLambda([this](const FAudioRecord& Record)
                                                 { Printer.PrintSound(Record); });
    Engine->AddEventListener(
        [this](UObject* Object, UFunction* Function)
        {
            if (Function && Function->GetFName() == NAME_OnNewWave)
                ++Waves;
            if (IsWorthPrinting(Object, Function) && EventRuns.OnEvent(CurrentFrame, Now(), Object, Function))
                Printer.PrintBlueprintEvent(Now(), Object, Function);
            Abilities.OnEvent(Now(), Object, Function);
        });

    FLevelLoader Loader;
    if (!Loader.LoadFromFile(World, FString(Options.LevelPath)))
    {
        std::vector<std::string> Lines;
        for (const FString& Error : Loader.GetErrors())
            Lines.push_back(Error.ToUtf8());
        PrintProblems(Lines, Loader.GetNumProblems());
        std::fprintf(stderr, "quobel: the level was not loaded; nothing ran\n");
        return 2;
    }

    // From here on the files read and written are the menus' settings (the level and script are read).
    Engine->GetCore().SetFileObserver(
        [this, ContentDir = Engine->GetCore().GetProjectContentDir().ToUtf8()](const FFileAccess& Access)
        { Printer.PrintFileAccess(Now(), Access, ContentDir); });

    // CurrentFrame is still -1 here, so an event raised now and again in frame 0 counts as one
    // continuing run.
    World->BeginPlay();
    // NumFrames fixes the length of the run up front, so the loop adds up no floating-point time
    // to decide when to stop.
    const int64_t Frames = Options.NumFrames();
    const float Step = static_cast<float>(Options.Step);
    // Index of the first script event not yet applied; it lives outside the loop because
    // ApplyInput moves it on from frame to frame.
    size_t NextEvent = 0;
    const FEventRuns::FPrint PrintEvent =
        [this](double Time, const UObject* Object, const UFunction* Function)
    { Printer.PrintBlueprintEvent(Time, Object, Function); };
    for (int64_t Frame = 0; Frame < Frames; ++Frame)
    {
        // Set before anything else in the frame, since the event listener stamps runs with it.
        // Input goes in before the tick so that this step already reacts to it, and EndFrame comes
        // after the tick, when every raise of the frame is known.
        CurrentFrame = Frame;
        ApplyInput(Frame, NextEvent);
        World->Tick(Step);
        EventRuns.EndFrame(Frame, PrintEvent);
        Abilities.OnFrame(Now(), World);
        // Printed already; keeps a long run's memory flat.
        Log.Clear();
        World->GetAudioRecorder().Clear();
    }

    const double WallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - WallStart).count();
    // Must come before muting, or the held last frames of open runs would be lost. Muting in turn
    // comes before EndPlay, so that no event lines follow the summary, and the summary needs the
    // actors and the pawn as they stood when the frames ended.
    EventRuns.Flush(PrintEvent);
    Printer.SetMuted(true);
    PrintSummary(Frames, WallSeconds);
    World->EndPlay(EEndPlayReason::Quit);
    return 0;
}

const FName FGameHost::NAME_OnNewWave("OnNewWave");

bool FGameHost::IsWorthPrinting(const UObject* Object, const UFunction* Function)
{
    static const FName ReceiveTick("ReceiveTick");
    // Every ticking actor raises this each frame: it would drown the rest.
    if (!Object || !Function || Function->GetFName() == ReceiveTick)
        return false;
    // Any event that content implements, and the game's events for content (the ones without a native
    // body); the engine's life-cycle events that nothing implements, and native bodies such as a torch
    // answering CanInteract many times a second, are noise.
    if (Function->HasScript() || Object->GetClass()->FindScriptFunction(Function->GetFName()) != nullptr)
        return true;
    // Reached only for events that no content implements. The outermost package tells the game's
    // own functions from the engine's.
    const UPackage* Package = Function->GetOutermost();
    return Package && Package->GetName() == FString(Quobel::PackageName) && !Function->HasNative();
}

void FGameHost::ApplyInput(int64_t Frame, size_t& NextEvent)
{
    // The loop stops at the first event not yet due, so the script's events have to be in time
    // order. With a step of 0.1, an event at 0.25 is applied as frame 2 starts. One at or past the
    // duration maps to the frame count, which Frame never reaches, so it is never applied.
    const std::vector<FInputScriptEvent>& Events = Input.GetEvents();
    // An event belongs to the frame whose time span holds it; it is applied as that frame starts.
    while (NextEvent < Events.size() && Options.FrameAt(Events[NextEvent].Time) <= Frame)
    {
        // The index advances before the controller check, so events met without a controller are
        // dropped, not kept for a later frame.
        const FInputScriptEvent& Event = Events[NextEvent++];
        // Looked up for each event, so a controller that appears during the run is picked up.
        APlayerController* Controller = World->GetFirstPlayerController();
        if (!Controller)
        {
            if (!bWarnedNoController)
                UE_LOG(LogHost, Warning, TEXT("No player controller: the input script is ignored"));
            bWarnedNoController = true;
            continue;
        }
        // Only the axis action uses the event's value.
        switch (Event.Action)
        {
        case EInputScriptAction::Press:
            Controller->PressKey(Event.Key);
            break;
        case EInputScriptAction::Release:
            Controller->ReleaseKey(Event.Key);
            break;
        case EInputScriptAction::Axis:
            Controller->SetAnalogValue(Event.Key, Event.Value);
            break;
        }
    }
}

void FGameHost::PrintSummary(int64_t Frames, double WallSeconds)
{
    std::FILE* Out = stdout;
    // Frames times step can exceed the requested duration: 1 second at a step of 0.3 takes 4
    // frames and reports 1.2.
    const double Simulated = static_cast<double>(Frames) * Options.Step;
    int64_t Alive = 0;
    // The world's list is filtered through IsValid, so the number can be lower than the list's
    // size.
    for (AActor* Actor : World->GetActors())
        Alive += IsValid(Actor) ? 1 : 0;
    APlayerController* Controller = World->GetFirstPlayerController();
    APawn* Pawn = Controller ? Controller->GetPawn() : nullptr;
    // The survival game's progress: waves started, and the sentinels still standing.
    int64_t SentinelsAlive = 0;
    for (AActor* Actor : World->GetActors())
        if (ASentinel_AI* Sentinel = Cast<ASentinel_AI>(Actor);
            IsValid(Sentinel) && Sentinel->CanBeAttacked())
            ++SentinelsAlive;

    if (Printer.GetFormat() == EHostEventFormat::Json)
    {
        nlohmann::ordered_json Summary;
        Summary["type"] = "summary";
        Summary["simulatedSeconds"] = std::round(Simulated * 1e6) / 1e6;
        Summary["frames"] = Frames;
        Summary["step"] = Options.Step;
        Summary["seed"] = Options.Seed;
        Summary["actorsAlive"] = Alive;
        // Created as an explicit object so that a run without events gives {} rather than null.
        nlohmann::ordered_json Counts = nlohmann::ordered_json::object();
        for (const auto& [Kind, Number] : Printer.GetCounts())
            Counts[Kind] = Number;
        Summary["events"] = Counts;
        Summary["waves"] = Waves;
        Summary["sentinelsAlive"] = SentinelsAlive;
        // The key is written either way, so a consumer can tell "no pawn", which is null, from a
        // missing field.
        if (IsValid(Pawn))
        {
            const FVector Location = Pawn->GetActorLocation();
            Summary["playerPawn"] = {{"actor", FEventPrinter::DescribeObject(Pawn)},
                                     {"class", FEventPrinter::ClassName(Pawn)},
                                     {"location", {Location.X, Location.Y, Location.Z}}};
        }
        else
            Summary["playerPawn"] = nullptr;
        Summary["wallClockSeconds"] = WallSeconds;
        const std::string Dumped =
            Summary.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        std::fprintf(Out, "%s\n", Dumped.c_str());
        return;
    }

    std::string Counts;
    // Builds a list such as "3 spawn, 12 event", in the order the kinds first appeared.
    for (const auto& [Kind, Number] : Printer.GetCounts())
        Counts += (Counts.empty() ? "" : ", ") + std::to_string(Number) + " " + Kind;
    if (Counts.empty())
        Counts = "none";
    std::fprintf(Out, "--- summary ---\n");
    std::fprintf(Out, "simulated:    %.3f s, %lld frames of %.6f s, seed %u\n", Simulated,
                 static_cast<long long>(Frames), Options.Step, Options.Seed);
    std::fprintf(Out, "actors alive: %lld\n", static_cast<long long>(Alive));
    std::fprintf(Out, "waves:        %lld started, %lld sentinels alive\n", static_cast<long long>(Waves),
                 static_cast<long long>(SentinelsAlive));
    std::fprintf(Out, "events:       %s (%lld in all)\n", Counts.c_str(),
                 static_cast<long long>(Printer.GetTotal()));
    if (IsValid(Pawn))
    {
        const FVector Location = Pawn->GetActorLocation();
        std::fprintf(Out, "player pawn:  %s (%s) at (%.1f, %.1f, %.1f)\n",
                     FEventPrinter::DescribeObject(Pawn).c_str(), FEventPrinter::ClassName(Pawn).c_str(),
                     Location.X, Location.Y, Location.Z);
    }
    else
        std::fprintf(Out, "player pawn:  none\n");
    std::fprintf(Out, "wall clock:   %.3f s\n", WallSeconds);
}
