#include "WorldHooks.h"

namespace
{
// Constant-initialised, so a registration from any library's static initialiser finds them ready.
constinit FWorldHooks::FLoginHook GLogin = nullptr;
constinit FWorldHooks::FPlayerInputHook GProcessPlayerInput = nullptr;
} // namespace

void FWorldHooks::SetLogin(FLoginHook Hook)
{
    GLogin = Hook;
}

void FWorldHooks::SetProcessPlayerInput(FPlayerInputHook Hook)
{
    GProcessPlayerInput = Hook;
}

void FWorldHooks::Login(UWorld& World)
{
    if (GLogin)
        GLogin(World);
}

void FWorldHooks::ProcessPlayerInput(UWorld& World, float DeltaSeconds)
{
    if (GProcessPlayerInput)
        GProcessPlayerInput(World, DeltaSeconds);
}
