/*
 * Links a HUD actor to the player controller that owns it and passes each visible frame from
 * PostRender through DrawHUD to the Blueprint event. The owner is read once, when components are
 * initialised, while the pawn is looked up through the controller on each call.
 */
#include "HUD.h"

#include "Pawn.h"
#include "PlayerController.h"
#include "Reflection.h"

IMPLEMENT_CLASS(AHUD, "/Script/Engine")
void AHUD::RegisterClass(TClassBuilder<AHUD>& C)
{
    C.Config("Game").Flags(CLASS_Config | CLASS_Transient | CLASS_NotPlaceable);
    C.Property(MEMBER(PlayerOwner), CPF_BlueprintReadOnly);
    C.Property(MEMBER(bShowHUD), CPF_BlueprintReadWrite);
    C.Function(MEMBER(GetOwningPlayerController), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(GetOwningPawn), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Event(EVENT(ReceiveDrawHUD), FUNC_None);
}

AHUD::AHUD()
{
    bHidden = true;
}

APawn* AHUD::GetOwningPawn() const
{
    return PlayerOwner ? PlayerOwner->GetPawn() : nullptr;
}

void AHUD::PostInitializeComponents()
{
    Super::PostInitializeComponents();
    PlayerOwner = Cast<APlayerController>(GetOwner());
}

void AHUD::PostRender()
{
    if (!bShowHUD)
        return;
    // Counted before drawing, so a handler of the first draw already reads 1; hidden frames are
    // not counted.
    ++NumDraws;
    DrawHUD();
}

void AHUD::DrawHUD()
{
    ReceiveDrawHUD(0, 0);
}
