/*
 * Registers the player cue names with reflection; a cue added to the enum needs its own pair here
 * too.
 */
#include "InteractionPlayerTypes.h"

#include "Quobel.h"

IMPLEMENT_ENUM(InteractionPlayerTypes, Quobel::PackageName, false, {"GrabFruit", GrabFruit},
               {"ThrowFruit", ThrowFruit}, {"Climb", Climb}, {"Crouch", Crouch}, {"Jump", Jump},
               {"Fall", Fall}, {"VerifMana", VerifMana}, {"DavuRage", DavuRage}, {"Interaction", Interaction},
               {"Grapnel", Grapnel})
