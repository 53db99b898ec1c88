#include "Quobel.h"

IMPLEMENT_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, Quobel, "Quobel");
