#pragma once

#include "PathFollowingComponent.h"

// Path following as a crowd agent: it joins its world's crowd manager while it plays (when the crowd has
// room), and then slows down and waits behind crowd agents in its way that go its way, as the crowd
// tells it, rather than shoving into them. Outside the crowd it moves as plain path following.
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

protected:
    void ApplyPathInput(APawn& Pawn, const FVector& Direction) override;

private:
    bool bRegisteredWithCrowd = false;
};
