/*
 * Names UCustomCrowdManager as the crowd manager class in the shared navigation settings.
 */
#include "SampleNavigationSettings.h"

#include "CustomCrowdManager.h"
#include "NavigationSystem.h"

void RegisterSampleNavigationSettings()
{
    UNavigationSystemV1::GetProjectSettings()->CrowdManagerClass = UCustomCrowdManager::StaticClass();
}
