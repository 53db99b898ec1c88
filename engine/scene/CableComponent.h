#pragma once

#include "ComponentReference.h"
#include "MeshComponent.h"

// A rope between the component (its start) and an end point: the state of the engine's cable, without
// the simulation.
class UCableComponent : public UMeshComponent
{
    DECLARE_CLASS(UCableComponent, UMeshComponent)
public:
    UCableComponent() = default;

    bool bAttachStart = true;
    bool bAttachEnd = true;
    // The component the end is attached to (the cable's owner's root when it names nothing).
    FComponentReference AttachEndTo;
    FName AttachEndToSocketName;
    // The end, relative to the end's component when attached, else to the cable.
    FVector EndLocation = FVector(100.f, 0.f, 0.f);
    float CableLength = 100.f;
    int32 NumSegments = 10;
    float SubstepTime = 0.02f;
    int32 SolverIterations = 1;
    bool bEnableStiffness = false;
    bool bEnableCollision = false;
    float CollisionFriction = 0.2f;
    FVector CableForce = FVector::ZeroVector;
    float CableGravityScale = 1.f;
    float CableWidth = 10.f;
    int32 NumSides = 4;
    float TileMaterial = 1.f;

    void SetAttachEndTo(AActor* Actor, FName ComponentProperty, FName SocketName = NAME_None);
    void SetAttachEndToComponent(USceneComponent* Component, FName SocketName = NAME_None);
    AActor* GetAttachedActor() const;
    USceneComponent* GetAttachedComponent() const;
    // World location of the end, by the rules above.
    FVector GetCableEndLocation() const;
};
