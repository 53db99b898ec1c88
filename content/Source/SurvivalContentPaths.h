/*
 * Keeps asset paths as compile-time strings, so that the code registering an asset and the code
 * looking it up share the same text. A path acts as the asset's key: SoundBlueprints.cpp, for
 * example, passes four of them to CreateBlueprint, so changing one also changes where everything
 * else must look for that Blueprint.
 */
#pragma once

// Where the survival game's content lives; levels and constructors refer to it by these paths.
namespace SurvivalContentPaths
{
// Both the text and the pointer are constant, and inline gives all including sources one shared
// variable instead of a copy each.
inline constexpr const char* GameMode = "/Game/Blueprints/BP_SurvivalGameMode";
inline constexpr const char* Sentinel = "/Game/Blueprints/AI/Sentinel_BP";
inline constexpr const char* Sniper = "/Game/Blueprints/AI/Sniper_BP";
inline constexpr const char* SentinelController = "/Game/Blueprints/AI/BP_SentinelController";
inline constexpr const char* SentinelTree = "/Game/Blueprints/AI/BT_Sentinel";
inline constexpr const char* SentinelBlackboard = "/Game/Blueprints/AI/BB_Sentinel";
inline constexpr const char* Door = "/Game/Blueprints/Level/BP_Door";
inline constexpr const char* Trap = "/Game/Blueprints/Level/BP_Trap";
inline constexpr const char* DeathTrap = "/Game/Blueprints/Level/BP_DeathTrap";
inline constexpr const char* Torch = "/Game/Blueprints/Level/BP_Torch";
inline constexpr const char* SpawnPoint = "/Game/Blueprints/Level/BP_SpawnPoint";
inline constexpr const char* PatrolPath = "/Game/Blueprints/Level/BP_PatrolPath";
inline constexpr const char* SoundManager = "/Game/Blueprints/Level/BP_SoundManager";
inline constexpr const char* SwitchSoundZone = "/Game/Blueprints/Level/BP_SwitchSoundZone";
inline constexpr const char* RockFall = "/Game/Blueprints/Level/BP_RockFall";
inline constexpr const char* Rock = "/Game/Blueprints/Level/BP_Rock";
inline constexpr const char* TrapAttackSound = "/Game/Sounds/S_TrapAttack";
inline constexpr const char* TrapRechargeSound = "/Game/Sounds/S_TrapRecharge";
inline constexpr const char* TrapActivateSound = "/Game/Sounds/S_TrapActivate";
} // namespace SurvivalContentPaths
