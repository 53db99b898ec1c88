#include "GameHost.h"
#include "HostOptions.h"

#include <cstdio>
#include <exception>
#include <string>

// quobel: plays a level headless. Exit status 0 played, 2 bad arguments or input files.
int main(int Argc, char** Argv)
{
    FHostOptions Options;
    std::string Error;
    if (!ParseHostOptions(Argc, Argv, Options, Error))
    {
        std::fprintf(stderr, "quobel: %s\n%s", Error.c_str(), HostUsage("quobel").c_str());
        return 2;
    }
    if (Options.bHelp)
    {
        std::fputs(HostUsage("quobel").c_str(), stdout);
        return 0;
    }
    FGameHost Host(std::move(Options));
    return Host.Run();
}
