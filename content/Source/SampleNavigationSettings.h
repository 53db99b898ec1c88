#pragma once

// The project's navigation settings: the module's crowd manager, so that big waves all walk as a crowd.
void RegisterSampleNavigationSettings();
