/*
 * Gives the player's attack code three separate services: marking a sentinel with the
 * dead-from-behind state, classifying an angle as front, side or back, and firing a bound attack
 * delegate. They do not call one another, so a caller that cares about the side must ask for it
 * before attacking.
 */
#include "PlayerAttack.h"

#include "CameraComponent.h"
#include "Character.h"
#include "Quobel.h"
#include "Reflection.h"
#include "Sentinel_AI.h"

#include <cmath>

IMPLEMENT_ENUM(EAttackSide, Quobel::PackageName, true, {"ATKS_Front", 0}, {"ATKS_Side", 1}, {"ATKS_Back", 2})
IMPLEMENT_CLASS(UPlayerAttack, Quobel::PackageName)

void UPlayerAttack::RegisterClass(TClassBuilder<UPlayerAttack>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
    C.Property(MEMBER(DrawDebug), CPF_EditAnywhere);
    C.Property(MEMBER(IsAttacking), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Function(MEMBER(AttackTarget), FUNC_BlueprintCallable | FUNC_Final, {"Target"});
    C.Function(MEMBER(GetAttackSide), FUNC_BlueprintCallable | FUNC_Final, {"TargetRotator"});
    C.Function(MEMBER(UseDelegateAttack), FUNC_BlueprintCallable | FUNC_Final);
}

UPlayerAttack::UPlayerAttack()
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UPlayerAttack::BeginPlay()
{
    Super::BeginPlay();
    AActor* Owner = GetOwner();
    OwnerActor = Owner;
    OwnerCharacter = Cast<ACharacter>(Owner);
    OwnerCamera = Owner ? Owner->FindComponentByClass<UCameraComponent>() : nullptr;
    // Clears a value set in the editor, so play starts with no attack under way.
    IsAttacking = false;
}

void UPlayerAttack::TickComponent(float DeltaTime, ELevelTick TickType,
                                  FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
}

// Applies the state whatever side the player stands on; a null target is ignored.
void UPlayerAttack::AttackTarget(ASentinel_AI* Target)
{
    if (Target)
        Target->AddState(ESentinelBuffEnum::ESE_DeadBack);
}

// Compares facings, not positions: a target turned the same way as the player shows its back, one
// turned towards the player its front. Target yaw 170 against own yaw -170 gives 340, wrapped to
// -20, so Back; 170 against 10 gives 160, so Front.
EAttackSide UPlayerAttack::GetAttackSide(FRotator TargetRotator)
{
    const FRotator Own = OwnerActor.IsValid() ? OwnerActor->GetActorRotation() : FRotator::ZeroRotator;
    // Into (-180, 180] first, so that yaws either side of the wrap are as close as they look.
    float X = std::fmod(TargetRotator.Yaw - Own.Yaw, 360.f);
    if (X > 180.f)
        X -= 360.f;
    else if (X <= -180.f)
        X += 360.f;
    if ((X > 135.f && X < 180.f) || (X > -180.f && X < -135.f))
        return EAttackSide::ATKS_Front;
    if (X > -45.f && X < 45.f)
        return EAttackSide::ATKS_Back;
    return EAttackSide::ATKS_Side;
}

void UPlayerAttack::UseDelegateAttack()
{
    DelegateAttack.ExecuteIfBound();
}
