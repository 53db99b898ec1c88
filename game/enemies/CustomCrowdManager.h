#pragma once

#include "CoreUObject.h"
#include "CrowdManager.h"

// Raises the crowd simulation's agent limit so that big waves all avoid each other; serves when the
// navigation settings name it as the crowd manager class.
class UCustomCrowdManager : public UCrowdManager
{
    DECLARE_CLASS(UCustomCrowdManager, UCrowdManager)
public:
    UCustomCrowdManager();
};
