/*
 * Registers the start's two properties for reflection and builds its default state: a 40 by 92
 * capsule as root component, which gives the actor its place in the level, with collision, overlap
 * events and visibility switched off.
 */
#include "PlayerStart.h"

#include "PrimitiveComponent.h"
#include "Reflection.h"

IMPLEMENT_CLASS(APlayerStart, "/Script/Engine")
void APlayerStart::RegisterClass(TClassBuilder<APlayerStart>& C)
{
    C.Property(MEMBER(PlayerStartTag), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(CapsuleComponent), CPF_VisibleAnywhere | CPF_BlueprintReadOnly);
}

APlayerStart::APlayerStart()
{
    CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(FName("CollisionCapsule"));
    CapsuleComponent->InitCapsuleSize(40.f, 92.f);
    CapsuleComponent->SetCollisionProfileName(FName("NoCollision"));
    CapsuleComponent->SetGenerateOverlapEvents(false);
    RootComponent = CapsuleComponent;
    bHidden = true;
}
