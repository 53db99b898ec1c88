#pragma once

#include "NameTypes.h"

// Names of the Blueprint events that the module raises and of the interface events, made once at
// start-up so raising an event costs no name lookup.
namespace QuobelNames
{
extern const FName FindSoundManager;
extern const FName OnGameEndEvent;
extern const FName OnNewWave;
extern const FName OnWaveTenEvent;
extern const FName OpenDoor;
extern const FName OnAddBuffBP;
extern const FName OnDeBuffBP;
extern const FName ShutDownLights;
extern const FName ZoomCam;
extern const FName TransitionSound;
extern const FName InstantiateTorch;
extern const FName InteractBP;
extern const FName SetActiveTorch;
extern const FName OnActivation;
extern const FName OnAttack;
extern const FName OnDesactivation;
extern const FName OnRecharging;
extern const FName ReapperMenu;

extern const FName CanInteract;
extern const FName Interact;
extern const FName Begin;
extern const FName CanUse;
extern const FName End;
extern const FName Tick;
extern const FName TryUse;
} // namespace QuobelNames
