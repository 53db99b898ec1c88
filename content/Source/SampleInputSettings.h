#pragma once

// The project's action and axis mappings (keyboard and mouse).
void RegisterSampleInputSettings();
