/*
 * Walks a pawn along its path at the speed its world's crowd allows. BeginPlay registers with the
 * crowd manager, ApplyPathInput asks it for a speed scale on each call, and EndPlay withdraws.
 * While bRegisteredWithCrowd is false, as when the crowd was full, movement is that of the base
 * class.
 */
#include "CrowdFollowingComponent.h"

#include "CharacterMovementComponent.h"
#include "CrowdManager.h"
#include "Pawn.h"
#include "PrimitiveComponent.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UCrowdFollowingComponent, "/Script/AIModule")
void UCrowdFollowingComponent::RegisterClass(TClassBuilder<UCrowdFollowingComponent>& C)
{
    C.Function(MEMBER(IsCrowdSimulationEnabled), FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

UCrowdFollowingComponent::UCrowdFollowingComponent() = default;

void UCrowdFollowingComponent::BeginPlay()
{
    UPathFollowingComponent::BeginPlay();
    if (UCrowdManager* Crowd = UCrowdManager::GetCurrent(this))
        bRegisteredWithCrowd = Crowd->RegisterAgent(this);
}

void UCrowdFollowingComponent::EndPlay(EEndPlayReason Reason)
{
    if (bRegisteredWithCrowd)
        if (UCrowdManager* Crowd = UCrowdManager::GetCurrent(this))
            Crowd->UnregisterAgent(this);
    // Cleared even when the manager is already gone, so later input takes the plain route.
    bRegisteredWithCrowd = false;
    UPathFollowingComponent::EndPlay(Reason);
}

void UCrowdFollowingComponent::ApplyPathInput(APawn& Pawn, const FVector& Direction)
{
    UCrowdManager* Crowd = bRegisteredWithCrowd ? UCrowdManager::GetCurrent(this) : nullptr;
    const UCapsuleComponent* Capsule = Cast<UCapsuleComponent>(Pawn.GetRootComponent());
    if (!Crowd || !Capsule)
    {
        UPathFollowingComponent::ApplyPathInput(Pawn, Direction);
        return;
    }
    // Asking also records the pawn as walking for the next frame, so a pawn told to wait still
    // counts as walking to those behind it.
    const float Scale =
        Crowd->GetQueueSpeedScale(*this, Pawn.GetActorLocation(), Direction,
                                  Capsule->GetScaledCapsuleRadius(), Capsule->GetScaledCapsuleHalfHeight());
    if (Scale >= 1.f)
    {
        UPathFollowingComponent::ApplyPathInput(Pawn, Direction);
        return;
    }
    // Waiting is no input at all: the pawn brakes to a stop where it stands.
    if (Scale <= 0.f)
        return;
    // With a maximum speed of 600 and a scale of 0.5, the requested velocity is 300 along
    // Direction. Other movement components get the scale as input strength instead.
    if (auto* Movement = Cast<UCharacterMovementComponent>(Pawn.GetMovementComponent()))
        Movement->RequestDirectMove(Direction * (Movement->GetMaxSpeed() * Scale), false);
    else
        Pawn.AddMovementInput(Direction, Scale);
}
