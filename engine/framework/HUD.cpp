#include "HUD.h"

#include "Pawn.h"
#include "PlayerController.h"
#include "Reflection.h"

IMPLEMENT_CLASS(AHUD, "/Script/Engine")
void AHUD::RegisterClass(TClassBuilder<AHUD>& C)
{
    C.Config("Game").Flags(CLASS_Config | CLASS_Transient | CLASS_NotPlaceable);
    C.Property("PlayerOwner", &AHUD::PlayerOwner, CPF_BlueprintReadOnly);
    C.Property("bShowHUD", &AHUD::bShowHUD, CPF_BlueprintReadWrite);
    C.Function("GetOwningPlayerController", &AHUD::GetOwningPlayerController,
               FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function("GetOwningPawn", &AHUD::GetOwningPawn, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.ImplementableEvent<void(int32, int32)>("ReceiveDrawHUD", FUNC_None, {"SizeX", "SizeY"});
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
    ++NumDraws;
    DrawHUD();
}

void AHUD::DrawHUD()
{
    ReceiveDrawHUD(0, 0);
}

void AHUD::ReceiveDrawHUD(int32 SizeX, int32 SizeY)
{
    if (UFunction* Function = FindFunction(FName("ReceiveDrawHUD")))
    {
        std::tuple<int32, int32> Parms{SizeX, SizeY};
        ProcessEvent(Function, &Parms);
    }
}
