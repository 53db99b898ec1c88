/*
 * Tracks whether a widget is in the viewport, its order there and its owning player, and raises
 * the construct and destruct events as it enters and leaves. In both directions the native hook
 * runs before the Blueprint event.
 */
#include "UserWidget.h"

#include "Pawn.h"
#include "PlayerController.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UUserWidget, "/Script/UMG")
void UUserWidget::RegisterClass(TClassBuilder<UUserWidget>& C)
{
    C.Config("Engine").Flags(CLASS_EditInlineNew | CLASS_DefaultToInstanced);
    C.Function(MEMBER(AddToViewport), FUNC_BlueprintCallable, {"ZOrder"});
    C.Function(MEMBER(RemoveFromParent), FUNC_BlueprintCallable);
    C.Function(MEMBER(IsInViewport), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(GetOwningPlayer), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(GetOwningPlayerPawn), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Event(EVENT(Construct));
    C.Event(EVENT(Destruct));
}

UWorld* UUserWidget::GetWorld() const
{
    // The class default belongs to no game, so it reports no world.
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
    // The owner is held weakly, so this gives null once the player is gone.
    return Cast<APlayerController>(OwningPlayer.Get());
}

APawn* UUserWidget::GetOwningPlayerPawn() const
{
    APlayerController* Player = GetOwningPlayer();
    return Player ? Player->GetPawn() : nullptr;
}

void UUserWidget::AddToViewport(int32 ZOrder)
{
    // Stored before the check, so calling again on a shown widget changes its order without
    // constructing it again.
    ViewportZOrder = ZOrder;
    if (bInViewport)
        return;
    bInViewport = true;
    if (!bConstructed)
    {
        // Set before the events, so a nested AddToViewport cannot raise them twice.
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
    // Lets the next AddToViewport construct the widget again.
    bConstructed = false;
}
