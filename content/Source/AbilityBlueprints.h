#pragma once

class FBlueprintBuilder;
class FEngine;
class ATorch;

// Where the abilities' content lives.
namespace AbilityContentPaths
{
inline constexpr const char* ClimbableWall = "/Game/Blueprints/Level/BP_ClimbableWall";
inline constexpr const char* HookPoint = "/Game/Blueprints/Level/BP_HookPoint";
inline constexpr const char* PointLight = "/Game/Blueprints/Level/BP_PointLight";
inline constexpr const char* SpotLight = "/Game/Blueprints/Level/BP_SpotLight";
inline constexpr const char* RageMaterial = "/Game/Materials/MI_RageMode";
inline constexpr const char* WallHackMaterial = "/Game/Materials/MI_WallHack";
inline constexpr const char* SpeedBlurMaterial = "/Game/Materials/MI_SpeedBlur";
} // namespace AbilityContentPaths

// The climbable wall, hook point and light Blueprints, the post-process materials and the abilities'
// input mappings ("Attack" F, "UseHook" Q, "RageMode" R).
void RegisterAbilityBlueprints(FEngine& Engine);
// The player's attack, hook and rage-mode inputs and its post-process controller "PostProcess".
void AddAbilityInputs(FBlueprintBuilder& Player);
// A torch's light and its emitter, which burn while the torch does.
void AddTorchLight(FBlueprintBuilder& Torch);
void SetTorchLight(ATorch* Torch, bool bBurning);
