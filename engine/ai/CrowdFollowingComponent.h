#pragma once

#include "PathFollowingComponent.h"

// Path following as a crowd agent: it joins its world's crowd manager while it plays (when the crowd has
// room) and otherwise moves exactly as plain path following does, as there is no avoidance here.
class UCrowdFollowingComponent : public UPathFollowingComponent
{
    DECLARE_CLASS(UCrowdFollowingComponent, UPathFollowingComponent)
public:
    UCrowdFollowingComponent();
    explicit UCrowdFollowingComponent(const FObjectInitializer&) : UCrowdFollowingComponent() {}

    // Registered with the crowd manager.
    bool IsCrowdSimulationEnabled() const { return bRegisteredWithCrowd; }

    void BeginPlay() override;
    void EndPlay(EEndPlayReason Reason) override;

private:
    bool bRegisteredWithCrowd = false;
};
