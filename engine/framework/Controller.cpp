/*
 * Links a controller to one pawn at a time and hands the pawn over between controllers. Possess
 * first breaks the existing links on both sides by way of UnPossess, then sets the new ones and
 * notifies the pawn, the hooks and the Blueprint events. Destruction of either the pawn or the
 * controller also ends in UnPossess, so the release order is kept in one place.
 */
#include "Controller.h"

#include "Character.h"
#include "MovementComponent.h"
#include "Pawn.h"
#include "Reflection.h"

IMPLEMENT_CLASS(AController, "/Script/Engine")
void AController::RegisterClass(TClassBuilder<AController>& C)
{
    C.Flags(CLASS_Abstract | CLASS_NotPlaceable);
    C.Property(MEMBER(ControlRotation), CPF_Protected);
    C.Property(MEMBER(Pawn), CPF_Protected);
    C.Property(MEMBER(Character), CPF_Protected);
    C.Property(MEMBER(bAttachToPawn));
    C.Function(MEMBER(Possess), FUNC_BlueprintCallable, {"InPawn"});
    C.Function(MEMBER(UnPossess), FUNC_BlueprintCallable);
    // GetPawn is also a template, so the cast picks the plain const overload.
    C.Function("K2_GetPawn", static_cast<APawn* (AController::*)() const>(&AController::GetPawn),
               FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(GetControlRotation), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(SetControlRotation), FUNC_BlueprintCallable, {"NewRotation"});
    C.Function(MEMBER(StopMovement), FUNC_BlueprintCallable);
    C.Function(MEMBER(IsPlayerController), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(IsLocalPlayerController), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Event(EVENT(ReceivePossess), FUNC_None);
    C.Event(EVENT(ReceiveUnPossess), FUNC_None);
}

AController::AController()
{
    PrimaryActorTick.bCanEverTick = true;
}

AController::AController(const FObjectInitializer&) : AController() {}

void AController::Possess(APawn* InPawn)
{
    if (!InPawn)
    {
        UnPossess();
        return;
    }
    // Both directions must agree before the call counts as a repeat; a one-sided link is made
    // again.
    if (InPawn == Pawn && InPawn->GetController() == this)
        return;
    if (InPawn->IsPendingKill() || IsPendingKill())
    {
        UE_LOG(LogEngine, Warning, TEXT("%s cannot possess %s: one of them is being destroyed"), *GetName(),
               *InPawn->GetName());
        return;
    }
    if (Pawn)
        UnPossess();
    if (AController* OldController = InPawn->GetController())
        OldController->UnPossess();
    Pawn = InPawn;
    Character = Cast<ACharacter>(InPawn);
    InPawn->PossessedBy(this);
    // Control starts from the pawn's own facing, replacing the rotation held for the previous
    // pawn.
    SetControlRotation(InPawn->GetActorRotation());
    OnPossess(InPawn);
    ReceivePossess(InPawn);
}

void AController::UnPossess()
{
    APawn* const OldPawn = Pawn;
    if (!OldPawn)
        return;
    OnUnPossess();
    // Cleared before the pawn is told, so GetPawn already returns null inside UnPossessed; OldPawn
    // carries the pointer on to the event.
    Pawn = nullptr;
    Character = nullptr;
    if (OldPawn->GetController() == this)
        OldPawn->UnPossessed();
    ReceiveUnPossess(OldPawn);
}

void AController::SetControlRotation(const FRotator& NewRotation)
{
    // A rejected rotation leaves the previous one in force.
    if (NewRotation.ContainsNaN())
    {
        UE_LOG(LogEngine, Warning, TEXT("%s: control rotation %s is not a number; ignored"), *GetName(),
               *NewRotation.ToString());
        return;
    }
    ControlRotation = NewRotation;
}

void AController::StopMovement()
{
    if (Pawn)
        if (UMovementComponent* Movement = Pawn->GetMovementComponent())
            Movement->StopMovementImmediately();
}

void AController::SetIgnoreMoveInput(bool bNewMoveInput)
{
    // Requests nest: true, true, false leaves 1, so input is still ignored. An unmatched false
    // stays at 0 instead of wrapping the unsigned counter to 255.
    IgnoreMoveInput = bNewMoveInput ? IgnoreMoveInput + 1 : (IgnoreMoveInput > 0 ? IgnoreMoveInput - 1 : 0);
}

void AController::SetIgnoreLookInput(bool bNewLookInput)
{
    IgnoreLookInput = bNewLookInput ? IgnoreLookInput + 1 : (IgnoreLookInput > 0 ? IgnoreLookInput - 1 : 0);
}

void AController::GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
    OutLocation = Pawn ? Pawn->GetPawnViewLocation() : GetActorLocation();
    OutRotation = GetControlRotation();
}

void AController::PawnPendingDestroy(APawn* InPawn)
{
    if (InPawn != Pawn)
        return;
    UnPossess();
    // The checks keep a controller already on its way out from starting its destruction again.
    if (!IsPlayerController() && !IsActorBeingDestroyed() && !IsPendingKill())
        Destroy();
}

void AController::Destroyed()
{
    // Does nothing if the pawn was let go earlier, as after PawnPendingDestroy.
    UnPossess();
    Super::Destroyed();
}
