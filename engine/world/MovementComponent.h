#pragma once

#include "ActorComponent.h"

class USceneComponent;

// A component that moves its updated component during the world's movement step, after every actor
// and component has ticked.
class UMovementComponent : public UActorComponent
{
    DECLARE_CLASS(UMovementComponent, UActorComponent)
public:
    UMovementComponent();

    USceneComponent* UpdatedComponent = nullptr;
    FVector Velocity = FVector::ZeroVector;

    virtual void SetUpdatedComponent(USceneComponent* NewUpdatedComponent);
    // The movement step of a frame.
    virtual void PerformMovement(float DeltaTime) { (void)DeltaTime; }
    virtual float GetMaxSpeed() const { return 0.f; }
    virtual void StopMovementImmediately() { Velocity = FVector::ZeroVector; }
    // Moves the updated component (a sweep stops at the first blocking hit); false without one.
    bool MoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
                              FHitResult* OutHit = nullptr, ETeleportType Teleport = ETeleportType::None);
    // Publishes Velocity as the updated component's velocity (what GetVelocity reads).
    void UpdateComponentVelocity();

    void OnRegister() override;
    void OnUnregister() override;
};
