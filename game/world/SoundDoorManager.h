#pragma once

#include "ActorComponent.h"
#include "CoreUObject.h"

// A door's sound component for content to build on; it does nothing of its own.
class USoundDoorManager : public UActorComponent
{
    DECLARE_CLASS(USoundDoorManager, UActorComponent)
public:
    USoundDoorManager();

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;
};
