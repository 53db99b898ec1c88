/*
 * Holds the asset paths of the sounds and declares the function that creates them. Creation and
 * lookup both go through these constants, so a path changed here changes for both, while a path
 * written out as text elsewhere would no longer match.
 */
#pragma once

// A forward declaration is enough, since the engine is just passed by reference here.
class FEngine;

namespace SampleContentPaths
{
// SampleBlueprints.h opens the same namespace, so a name used there cannot be used again here.
inline constexpr const char* AmbienceSound = "/Game/Sounds/S_Ambience";
inline constexpr const char* ChimeSound = "/Game/Sounds/S_Chime";
inline constexpr const char* PursuitSound = "/Game/Sounds/S_Pursuit";
inline constexpr const char* SanctuarySound = "/Game/Sounds/S_Sanctuary";
// The player's sounds, which AddPlayerSounds sets as defaults on the sound component.
inline constexpr const char* PlayerStepsSound = "/Game/Sounds/Player/S_Footsteps";
inline constexpr const char* PlayerJumpSound = "/Game/Sounds/Player/S_Jump";
inline constexpr const char* PlayerLandSound = "/Game/Sounds/Player/S_Land";
inline constexpr const char* PlayerClimbSound = "/Game/Sounds/Player/S_Climb";
inline constexpr const char* PlayerInteractSound = "/Game/Sounds/Player/S_Interact";
inline constexpr const char* PlayerGrapnelSound = "/Game/Sounds/Player/S_Grapnel";
inline constexpr const char* PlayerSlowMoSound = "/Game/Sounds/Player/S_SlowMotion";
// The sentinels' sounds: steps, patrol noises, and cues for detecting, losing, attacking, shutting
// down and dying.
inline constexpr const char* SentinelStepsSound = "/Game/Sounds/Sentinel/S_SentinelSteps";
inline constexpr const char* SentinelPatrolHum = "/Game/Sounds/Sentinel/S_PatrolHum";
inline constexpr const char* SentinelPatrolClick = "/Game/Sounds/Sentinel/S_PatrolClick";
inline constexpr const char* SentinelPatrolWhistle = "/Game/Sounds/Sentinel/S_PatrolWhistle";
inline constexpr const char* SentinelDetectedSound = "/Game/Sounds/Sentinel/S_DetectedBip";
inline constexpr const char* SentinelLostSound = "/Game/Sounds/Sentinel/S_LostBip";
inline constexpr const char* SentinelAttackSound = "/Game/Sounds/Sentinel/S_Attack";
inline constexpr const char* SentinelShutdownSound = "/Game/Sounds/Sentinel/S_Shutdown";
inline constexpr const char* SentinelDeathSound = "/Game/Sounds/Sentinel/S_Death";
inline constexpr const char* RockFallSound = "/Game/Sounds/S_RockFall";
} // namespace SampleContentPaths

// The sample game's sound assets, for levels and Blueprints to refer to by path.
void RegisterSampleSounds(FEngine& Engine);
