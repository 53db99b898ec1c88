/*
 * Ties a movement component to the scene component it moves and to the world's list of movers.
 * Registering picks the owner's root component if none was chosen and enters the component in the
 * world; unregistering takes it out again. Moves are passed on to the updated component, and
 * Velocity reaches it only through UpdateComponentVelocity.
 */
#include "MovementComponent.h"

#include "Actor.h"
#include "Reflection.h"
#include "SceneComponent.h"
#include "World.h"

IMPLEMENT_CLASS(UMovementComponent, "/Script/Engine")

void UMovementComponent::RegisterClass(TClassBuilder<UMovementComponent>& C)
{
    C.Property(MEMBER(UpdatedComponent), CPF_BlueprintReadOnly | CPF_Transient);
    C.Property(MEMBER(Velocity), CPF_EditAnywhere | CPF_BlueprintReadWrite);
}

UMovementComponent::UMovementComponent()
{
    // Movement runs in the world's movement step while the component is active.
    bAutoActivate = true;
}

void UMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
    UpdatedComponent = IsValid(NewUpdatedComponent) ? NewUpdatedComponent : nullptr;
}

bool UMovementComponent::MoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
                                              FHitResult* OutHit, ETeleportType Teleport)
{
    if (!IsValid(UpdatedComponent))
    {
        // A hit time of 1 means the whole move went unobstructed, so callers that read OutHit
        // never see stale data.
        if (OutHit)
            *OutHit = FHitResult(1.f);
        return false;
    }
    return UpdatedComponent->MoveComponent(Delta, NewRotation, bSweep, OutHit, Teleport);
}

void UMovementComponent::UpdateComponentVelocity()
{
    if (IsValid(UpdatedComponent))
        UpdatedComponent->ComponentVelocity = Velocity;
}

void UMovementComponent::OnRegister()
{
    Super::OnRegister();
    // A component chosen before registration is kept.
    if (!UpdatedComponent)
        if (AActor* Owner = GetOwner())
            SetUpdatedComponent(Owner->GetRootComponent());
    if (UWorld* World = GetWorld())
        World->RegisterMovementComponent(this);
}

void UMovementComponent::OnUnregister()
{
    if (UWorld* World = GetWorld())
        World->UnregisterMovementComponent(this);
    Super::OnUnregister();
}
