#pragma once

#include "ActorComponent.h"
#include "CoreUObject.h"
#include "EngineTypes.h"
#include "WeakObjectPtr.h"

class ACharacter;

// Climbing of surfaces tagged "Climbable": each repeat of the held jump input is one climb step (a trace
// ahead and, on a climbable actor, a launch upwards); letting go, or a step that meets nothing
// climbable, jumps off the wall.
class UClimbing : public UActorComponent
{
    DECLARE_CLASS(UClimbing, UActorComponent)
public:
    UClimbing();

    float range = 300.f;
    bool DrawDebug = false;
    FVector climbMovement = FVector(0.f, 0.f, 300.f);
    FVector jumpMovement = FVector(300.f, 0.f, 300.f);

    void TryClimb();
    void StopClimbing();
    bool GetWasClimbing() const { return WasClimbing; }

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

    static const FName ClimbableTag;

protected:
    bool WasClimbing = false;

private:
    TWeakObjectPtr<AActor> OwnerActor;
    TWeakObjectPtr<ACharacter> OwnerCharacter;
    FHitResult ClimbHit;
    FVector TraceStart = FVector::ZeroVector;
    FVector TraceDirection = FVector::ZeroVector;
    FVector TraceEnd = FVector::ZeroVector;

    void RefreshTrace();
    FVector OwnerUp() const;
};
