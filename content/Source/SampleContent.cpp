/*
 * Runs the content's registration steps one after another on a single engine. Sounds come before
 * the player because AddPlayerSounds looks up the sound assets while the player's class is being
 * built, and a sound registered later would not be found by that lookup.
 */
#include "SampleContent.h"

#include "AbilityBlueprints.h"
#include "LevelBlueprints.h"
#include "MenuBlueprints.h"
#include "PlayerBlueprint.h"
#include "SampleBlueprints.h"
#include "SampleInputSettings.h"
#include "SampleNavigationSettings.h"
#include "SampleSounds.h"
#include "SentinelBlueprints.h"
#include "SoundBlueprints.h"
#include "SurvivalGameModeBlueprint.h"

// In dependency order: the game mode names the player, the sentinels name their controller.
void RegisterSampleContent(FEngine& Engine)
{
    RegisterSampleInputSettings();
    RegisterSampleNavigationSettings();
    RegisterSampleSounds(Engine);
    RegisterAbilityBlueprints(Engine);
    RegisterPlayerBlueprint(Engine);
    RegisterMenuBlueprints(Engine);
    RegisterSampleBlueprints(Engine);
    RegisterSentinelBlueprints(Engine);
    RegisterLevelBlueprints(Engine);
    RegisterSoundBlueprints(Engine);
    RegisterSurvivalGameModeBlueprint(Engine);
}
