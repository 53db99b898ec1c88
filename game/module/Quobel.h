#pragma once

#include "ModuleManager.h"

// The game's one module, registered as the project's primary game module.
namespace Quobel
{
inline constexpr const char* ModuleName = "Quobel";
inline constexpr const char* PackageName = "/Script/Quobel";
} // namespace Quobel
