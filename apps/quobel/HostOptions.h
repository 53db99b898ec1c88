#pragma once

#include <cstdint>
#include <string>

enum class EHostEventFormat : uint8_t
{
    Text,
    Json,
};

// What the command line asks of the host.
struct FHostOptions
{
    std::string LevelPath = "Levels/Survival.json"; // relative to the content directory, or absolute
    double Duration = 75.0;                         // simulated seconds: the survival storyline
    uint32_t Seed = 4;
    double Step = 1.0 / 60.0; // fixed time step, seconds
    std::string InputPath;    // input script; none when empty
    std::string ContentDir;   // with a trailing "/"
    EHostEventFormat Events = EHostEventFormat::Text;
    bool bQuiet = false;
    bool bHelp = false;

    // Most frames one run may take, so a tiny step cannot stall the host.
    static constexpr int64_t MaxFrames = 10'000'000;
    // Longest time step, seconds.
    static constexpr double MaxStep = 1.0;
    // The input script played with the default level when neither is given (content-relative).
    static constexpr const char* SampleInputPath = "Input/Survival.json";
    int64_t NumFrames() const;
    // The frame whose time span holds Seconds; NumFrames() for a time at or after the end of the run or the
    // duration (and for one that is not a number), so such a time is never reached.
    int64_t FrameAt(double Seconds) const;
};

// Reads argv into Out; false with a message naming the offending option otherwise.
bool ParseHostOptions(int Argc, const char* const* Argv, FHostOptions& Out, std::string& OutError);

// The usage text, one option a line.
std::string HostUsage(const char* ProgramName);
