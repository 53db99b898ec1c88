/*
 * Reads the command line into FHostOptions and converts simulated seconds into frame numbers.
 * ParseHostOptions starts from the defaults, checks each option as it meets it and stops at the
 * first error with a message, leaving Out partly filled. Limits and defaults that depend on
 * several options are settled after the loop. NumFrames and FrameAt use the same tiny margin, so
 * that rounding does not make them disagree about where a frame begins.
 */
#include "HostOptions.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#ifndef QUOBEL_DEFAULT_CONTENT_DIR
// Must be a string literal, because the usage text joins it to its neighbours at compile time.
#define QUOBEL_DEFAULT_CONTENT_DIR "content/"
#endif

namespace
{
bool ParseNumber(const std::string& Text, double& Out)
{
    // strtod skips leading white space, so that is refused here. Empty text has to be refused too:
    // nothing would be consumed, the end check below would hold and it would pass as 0.
    if (Text.empty() || std::isspace(static_cast<unsigned char>(Text[0])))
        return false;
    char* End = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old error would otherwise
    // look like a new one.
    errno = 0;
    Out = std::strtod(Text.c_str(), &End);
    // The end check refuses trailing text such as "1.5s", errno refuses "1e999", and isfinite
    // refuses "inf" and "nan", which strtod accepts.
    return errno == 0 && End == Text.c_str() + Text.size() && std::isfinite(Out);
}

bool ParseSeed(const std::string& Text, uint32_t& Out)
{
    // Requiring a leading digit keeps out white space and signs; strtoull would accept "-1" and
    // wrap it to a huge value.
    if (Text.empty() || Text[0] < '0' || Text[0] > '9')
        return false;
    char* End = nullptr;
    errno = 0;
    const unsigned long long Value = std::strtoull(Text.c_str(), &End, 10);
    // Compared in the wide type before narrowing, so 4294967296 is refused instead of becoming 0.
    if (errno != 0 || End != Text.c_str() + Text.size() || Value > UINT32_MAX)
        return false;
    Out = static_cast<uint32_t>(Value);
    return true;
}

std::string WithTrailingSlash(std::string Dir)
{
    // An empty directory stays empty, since a lone slash would turn it into the root.
    if (!Dir.empty() && Dir.back() != '/' && Dir.back() != '\\')
        Dir += '/';
    return Dir;
}
} // namespace

int64_t FHostOptions::NumFrames() const
{
    // A frame whose start lies before the end is played; the small margin absorbs rounding of Duration /
    // Step.
    const double Frames = std::ceil(Duration / Step - 1e-9);
    // A duration of 1 with a step of 0.3 gives 3.33, rounded up to 4 frames. Even a duration far
    // below one step plays one frame.
    return Frames < 1.0 ? 1 : static_cast<int64_t>(Frames);
}

int64_t FHostOptions::FrameAt(double Seconds) const
{
    const int64_t Frames = NumFrames();
    // In floating point until it is known to fit: a time far beyond the run would overflow the conversion.
    // A time past the duration is not played even when the last frame reaches beyond it.
    const double Frame = std::floor(Seconds / Step + 1e-9);
    // Returning the frame count means "not played". At a duration of 1 and a step of 0.3, time 1.1
    // falls in frame 3 of 4 but lies past the duration, so 4 is returned. The negated comparisons
    // also send NaN this way. The margin above matters for 0.3 / 0.1, which comes out just below 3
    // and would otherwise land in frame 2.
    if (!(Frame < static_cast<double>(Frames)) || !(Seconds < Duration))
        return Frames;
    // Times before the start belong to frame 0.
    return Frame < 0.0 ? 0 : static_cast<int64_t>(Frame);
}

bool ParseHostOptions(int Argc, const char* const* Argv, FHostOptions& Out, std::string& OutError)
{
    Out = FHostOptions();
    Out.ContentDir = QUOBEL_DEFAULT_CONTENT_DIR;
    bool bLevelGiven = false;
    bool bInputGiven = false;
    for (int Index = 1; Index < Argc; ++Index)
    {
        // A null argument becomes an empty string and ends as an unknown option.
        std::string Arg = Argv[Index] ? Argv[Index] : "";
        std::string Value;
        bool bHasInlineValue = false;
        // Splits at the first equals sign, so "--level=a=b" gives the value "a=b". Only arguments
        // starting with two dashes are split.
        if (const size_t Equals = Arg.find('='); Arg.rfind("--", 0) == 0 && Equals != std::string::npos)
        {
            Value = Arg.substr(Equals + 1);
            Arg = Arg.substr(0, Equals);
            bHasInlineValue = true;
        }
        auto TakeValue = [&]() -> bool
        {
            if (bHasInlineValue)
                return true;
            if (Index + 1 >= Argc || !Argv[Index + 1])
            {
                OutError = "option " + Arg + " needs a value";
                return false;
            }
            // Moving Index makes the loop skip the value. The next argument is taken whatever it
            // looks like, so "--seed -1" reaches the seed check and is reported there.
            Value = Argv[++Index];
            return true;
        };
        auto NoValue = [&]() -> bool
        {
            if (bHasInlineValue)
                OutError = "option " + Arg + " takes no value";
            return !bHasInlineValue;
        };
        auto PositiveSeconds = [&](double& Target) -> bool
        {
            if (!TakeValue())
                return false;
            // Target may already hold the rejected number when this fails.
            if (!ParseNumber(Value, Target) || Target <= 0.0)
            {
                OutError = "option " + Arg + " needs a positive number of seconds, not \"" + Value + "\"";
                return false;
            }
            return true;
        };

        if (Arg == "--help" || Arg == "-h")
        {
            if (!NoValue())
                return false;
            // Parsing goes on after the help option, so a bad option later on the line still
            // fails.
            Out.bHelp = true;
        }
        else if (Arg == "--quiet")
        {
            if (!NoValue())
                return false;
            Out.bQuiet = true;
        }
        else if (Arg == "--level" || Arg == "--input" || Arg == "--content")
        {
            if (!TakeValue())
                return false;
            // An inline form such as "--level=" gets past TakeValue with nothing in it.
            if (Value.empty())
            {
                OutError = "option " + Arg + " needs a non-empty path";
                return false;
            }
            if (Arg == "--level")
            {
                Out.LevelPath = Value;
                bLevelGiven = true;
            }
            else if (Arg == "--input")
            {
                Out.InputPath = Value;
                bInputGiven = true;
            }
            else
                Out.ContentDir = Value;
        }
        else if (Arg == "--duration")
        {
            if (!PositiveSeconds(Out.Duration))
                return false;
        }
        else if (Arg == "--step")
        {
            if (!PositiveSeconds(Out.Step))
                return false;
            // A frame longer than a second is no fixed step the movement and timers are made for; the world
            // steps in single precision, which the step must survive (checked in that order: a double past
            // the float range must not be converted).
            if (Out.Step > FHostOptions::MaxStep)
            {
                OutError = "option --step must be at most 1 second, not \"" + Value + "\"";
                return false;
            }
            if (!std::isnormal(static_cast<float>(Out.Step)))
            {
                OutError =
                    "option --step \"" + Value + "\" is too small for the world's single-precision step";
                return false;
            }
        }
        else if (Arg == "--seed")
        {
            if (!TakeValue())
                return false;
            if (!ParseSeed(Value, Out.Seed))
            {
                OutError = "option --seed needs a whole number from 0 to 4294967295, not \"" + Value + "\"";
                return false;
            }
        }
        else if (Arg == "--events")
        {
            if (!TakeValue())
                return false;
            if (Value == "text")
                Out.Events = EHostEventFormat::Text;
            else if (Value == "json")
                Out.Events = EHostEventFormat::Json;
            else
            {
                OutError = "option --events must be text or json, not \"" + Value + "\"";
                return false;
            }
        }
        else
        {
            OutError = "unknown option \"" + Arg + "\"";
            return false;
        }
    }
    // Checked after the loop because the two options can come in either order, or one may keep its
    // default. The limit also keeps the frame count within what NumFrames converts to an integer.
    if (Out.Duration / Out.Step > static_cast<double>(FHostOptions::MaxFrames))
    {
        OutError =
            "--duration / --step would play more than " + std::to_string(FHostOptions::MaxFrames) + " frames";
        return false;
    }
    // Has to happen before the sample input path is appended, which adds no separator of its own:
    // "content" becomes "content/" first.
    Out.ContentDir = WithTrailingSlash(Out.ContentDir);
    // The bundled level comes with a walk through it, so a plain run shows the game at work.
    if (!bLevelGiven && !bInputGiven)
        Out.InputPath = Out.ContentDir + FHostOptions::SampleInputPath;
    return true;
}

std::string HostUsage(const char* ProgramName)
{
    // A null or empty program name falls back to a fixed one.
    const std::string Name = ProgramName && *ProgramName ? ProgramName : "quobel";
    return "usage: " + Name +
           " [--level PATH] [--duration SECONDS] [--seed N] [--step SECONDS] [--input FILE]\n"
           "       [--content DIR] [--events text|json] [--quiet] [--help]\n"
           "Plays a level headless at a fixed time step and prints what happens.\n"
           "  --level PATH        level file, relative to the content directory or absolute\n"
           "                      (default Levels/Survival.json, played with Input/Survival.json)\n"
           "  --duration SECONDS  simulated time to play (default 75)\n"
           "  --seed N            seed of the random stream (default 4)\n"
           "  --step SECONDS      fixed time step, at most 1 (default 1/60)\n"
           "  --input FILE        input script (JSON: {\"events\": [{\"time\", \"key\", \"action\", "
           "\"value\"}]})\n"
           "  --content DIR       content directory (default " QUOBEL_DEFAULT_CONTENT_DIR ")\n"
           "  --events text|json  one text line or one JSON object per event (default text)\n"
           "  --quiet             print the summary only\n"
           "  --help              print this and exit\n"
           "Exit status: 0 played, 2 bad arguments or input files.\n";
}
