#pragma once

#include "ActorComponent.h"
#include "CoreUObject.h"

// Switches itself off when play begins; content uses it as a marker on dead sentinels.
class USentinel_AI_Dead : public UActorComponent
{
    DECLARE_CLASS(USentinel_AI_Dead, UActorComponent)
public:
    USentinel_AI_Dead();
    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;
};
