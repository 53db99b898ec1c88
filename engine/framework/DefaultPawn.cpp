/*
 * Builds a pawn around a single collision sphere, fixes its rotation to the controller's on all
 * three axes, and exposes the sphere to reflection as read-only.
 */
#include "DefaultPawn.h"

#include "PrimitiveComponent.h"
#include "Reflection.h"

const FName ADefaultPawn::CollisionComponentName(TEXT("CollisionComponent"));

IMPLEMENT_CLASS(ADefaultPawn, "/Script/Engine")
void ADefaultPawn::RegisterClass(TClassBuilder<ADefaultPawn>& C)
{
    C.Config("Game");
    C.Property(MEMBER(CollisionComponent), CPF_VisibleAnywhere | CPF_BlueprintReadOnly);
}

ADefaultPawn::ADefaultPawn()
{
    CollisionComponent = CreateDefaultSubobject<USphereComponent>(CollisionComponentName);
    CollisionComponent->InitSphereRadius(35.f);
    CollisionComponent->SetCollisionProfileName(FName("Pawn"));
    // As the root, the sphere defines the actor's location, so a spawn transform places its
    // centre, 35 units above its lowest point.
    RootComponent = CollisionComponent;
    bUseControllerRotationPitch = true;
    bUseControllerRotationYaw = true;
    bUseControllerRotationRoll = true;
    BaseEyeHeight = 0.f;
}

ADefaultPawn::ADefaultPawn(const FObjectInitializer&) : ADefaultPawn() {}
