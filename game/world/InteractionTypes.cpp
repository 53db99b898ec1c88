/*
 * Gives reflection the sentinel cue names, each tied to its enumerator, so renumbering the enum
 * needs no change here.
 */
#include "InteractionTypes.h"

#include "Quobel.h"

IMPLEMENT_ENUM(InteractionTypes, Quobel::PackageName, false, {"Patrol", Patrol}, {"DetectedBip", DetectedBip},
               {"DetectedQuote", DetectedQuote}, {"Attack", Attack}, {"LostBip", LostBip},
               {"LostQuote", LostQuote}, {"Stun", Stun}, {"ShutDown", ShutDown}, {"Rest", Rest},
               {"Death", Death})
