#include "UserWidget.h"

#include "Pawn.h"
#include "PlayerController.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UUserWidget, "/Script/UMG")
void UUserWidget::RegisterClass(TClassBuilder<UUserWidget>& C)
{
    C.Config("Engine").Flags(CLASS_EditInlineNew | CLASS_DefaultToInstanced);
    C.Function("AddToViewport", &UUserWidget::AddToViewport, FUNC_BlueprintCallable, {"ZOrder"});
    C.Function("RemoveFromParent", &UUserWidget::RemoveFromParent, FUNC_BlueprintCallable);
    C.Function("IsInViewport", &UUserWidget::IsInViewport, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function("GetOwningPlayer", &UUserWidget::GetOwningPlayer, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function("GetOwningPlayerPawn", &UUserWidget::GetOwningPlayerPawn,
               FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.ImplementableEvent<void()>("Construct");
    C.ImplementableEvent<void()>("Destruct");
}

UWorld* UUserWidget::GetWorld() const
{
    if (HasAnyFlags(RF_ClassDefaultObject))
        return nullptr;
    if (APlayerController* Player = GetOwningPlayer())
        return Player->GetWorld();
    return Super::GetWorld();
}

void UUserWidget::SetOwningPlayer(APlayerController* LocalPlayerController)
{
    OwningPlayer = LocalPlayerController;
}

APlayerController* UUserWidget::GetOwningPlayer() const
{
    return Cast<APlayerController>(OwningPlayer.Get());
}

APawn* UUserWidget::GetOwningPlayerPawn() const
{
    APlayerController* Player = GetOwningPlayer();
    return Player ? Player->GetPawn() : nullptr;
}

void UUserWidget::AddToViewport(int32 ZOrder)
{
    ViewportZOrder = ZOrder;
    if (bInViewport)
        return;
    bInViewport = true;
    if (!bConstructed)
    {
        bConstructed = true;
        NativeConstruct();
        Construct();
    }
}

void UUserWidget::RemoveFromParent()
{
    if (!bInViewport)
        return;
    bInViewport = false;
    NativeDestruct();
    Destruct();
    bConstructed = false;
}

void UUserWidget::Construct()
{
    if (UFunction* Function = FindFunction(FName("Construct")))
    {
        std::tuple<> Parms;
        ProcessEvent(Function, &Parms);
    }
}

void UUserWidget::Destruct()
{
    if (UFunction* Function = FindFunction(FName("Destruct")))
    {
        std::tuple<> Parms;
        ProcessEvent(Function, &Parms);
    }
}
