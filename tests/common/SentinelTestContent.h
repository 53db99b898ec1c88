#pragma once

#include "Engine.h"

// The content the wave manager and the sentinel tests rely on: a blackboard with the sentinel keys, a
// sentinel controller Blueprint that uses it (no behaviour tree), and the two sentinel classes at the
// paths the wave manager loads, possessed when spawned.
namespace SentinelTestContent
{
inline constexpr const char* Controller = "/Game/Tests/BP_TestSentinelController";
inline constexpr const char* BareController = "/Game/Tests/BP_BareSentinelController";
inline constexpr const char* Sentinel = "/Game/Blueprints/AI/Sentinel_BP";
inline constexpr const char* Sniper = "/Game/Blueprints/AI/Sniper_BP";
inline constexpr const char* Blackboard = "/Game/Tests/BB_TestSentinel";

void Register(FEngine& Engine);
} // namespace SentinelTestContent
