#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

// The host binary, run as a user runs it.
struct FHostRun
{
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// Runs the host with these arguments (already quoted), its output kept in Scratch.
FHostRun RunHost(const std::string& Arguments, const std::filesystem::path& Scratch);
std::string QuoteArgument(const std::string& Text);
std::string ReadWholeFile(const std::filesystem::path& Path);
// The host's --events json output, a value per line (a line that is not JSON gives a discarded value).
std::vector<nlohmann::json> ParseJsonLines(const std::string& Out);
