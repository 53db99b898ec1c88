/*
 * Defines the shared event names as constants built during static initialisation. The order of
 * that between source files is not fixed, so another file's static initialiser must not rely on
 * them.
 */
#include "QuobelNames.h"

namespace QuobelNames
{
// The text is what identifies an event: a misspelt one still compiles.
const FName FindSoundManager("FindSoundManager");
const FName OnGameEndEvent("OnGameEndEvent");
const FName OnNewWave("OnNewWave");
const FName OnWaveTenEvent("OnWaveTenEvent");
const FName OpenDoor("OpenDoor");
const FName OnAddBuffBP("OnAddBuffBP");
const FName OnDeBuffBP("OnDeBuffBP");
const FName ShutDownLights("ShutDownLights");
const FName ZoomCam("ZoomCam");
const FName TransitionSound("TransitionSound");
const FName InstantiateTorch("InstantiateTorch");
const FName InteractBP("InteractBP");
const FName SetActiveTorch("SetActiveTorch");
const FName OnActivation("OnActivation");
const FName OnAttack("OnAttack");
const FName OnDesactivation("OnDesactivation");
const FName OnRecharging("OnRecharging");
const FName ReapperMenu("ReapperMenu");

// Interface events: the first two belong to IInteractable, the other five to IUsable.
const FName CanInteract("CanInteract");
const FName Interact("Interact");
const FName Begin("Begin");
const FName CanUse("CanUse");
const FName End("End");
const FName Tick("Tick");
const FName TryUse("TryUse");
} // namespace QuobelNames
