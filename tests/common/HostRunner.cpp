/*
 * Runs the host binary through the shell and hands back its exit code with both output streams.
 * The streams go to two files in the scratch folder, which the next run in that folder overwrites.
 */
#include "HostRunner.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

std::string ReadWholeFile(const std::filesystem::path& Path)
{
    std::ifstream File(Path, std::ios::binary);
    std::stringstream Text;
    Text << File.rdbuf();
    return Text.str();
}

std::vector<nlohmann::json> ParseJsonLines(const std::string& Out)
{
    std::vector<nlohmann::json> Values;
    std::istringstream Lines(Out);
    // With exceptions turned off, a bad line becomes a discarded value and the lines after it are
    // still parsed.
    for (std::string Line; std::getline(Lines, Line);)
        Values.push_back(nlohmann::json::parse(Line, nullptr, false));
    return Values;
}

std::string QuoteArgument(const std::string& Text)
{
    return "'" + Text + "'";
}

FHostRun RunHost(const std::string& Arguments, const std::filesystem::path& Scratch)
{
    const std::filesystem::path Out = Scratch / "stdout.txt";
    const std::filesystem::path Err = Scratch / "stderr.txt";
    const std::string Command = QuoteArgument(QUOBEL_HOST_PATH) + " " + Arguments + " >" +
                                QuoteArgument(Out.string()) + " 2>" + QuoteArgument(Err.string()) +
                                " </dev/null";
    const int Status = std::system(Command.c_str());
    FHostRun Result;
    // An exit code exists only after a normal exit; a shell ended by a signal gives -1.
    Result.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    Result.Out = ReadWholeFile(Out);
    Result.Err = ReadWholeFile(Err);
    return Result;
}
