#pragma once

class UWorld;

// Steps of play that a layer above the world provides: the game framework's login (the game mode
// spawned, the local player logged in with a pawn) and its player-input phase. The world calls them at
// their place in play without knowing their types; the framework registers them from a static
// initialiser, so linking it is enough. With none registered, the world plays without players.
class FWorldHooks
{
public:
    // Start of play, after the level's actors exist and before any begins play.
    using FLoginHook = void (*)(UWorld& World);
    // First phase of each frame: key states to input bindings, then the control rotation.
    using FPlayerInputHook = void (*)(UWorld& World, float DeltaSeconds);

    static void SetLogin(FLoginHook Hook);
    static void SetProcessPlayerInput(FPlayerInputHook Hook);

    static void Login(UWorld& World);
    static void ProcessPlayerInput(UWorld& World, float DeltaSeconds);
};
