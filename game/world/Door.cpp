/*
 * Sells passage through a door for mana: CanInteract answers whether the caller may buy it now,
 * and Interact takes the price, marks the door open and raises OpenDoor, where content does the
 * visible work.
 */
#include "Door.h"

#include "ManaPrice.h"
#include "Quobel.h"
#include "Reflection.h"

IMPLEMENT_CLASS(ADoor, Quobel::PackageName)

void ADoor::RegisterClass(TClassBuilder<ADoor>& C)
{
    // Registers the interface with reflection, so class queries such as ImplementsInterface find
    // it; C++ inheritance alone would not show there.
    C.Flags(CLASS_RequiredAPI).Config("Engine").Implements<UInteractable>();
    C.Property(MEMBER(Area1), CPF_EditAnywhere | CPF_BlueprintReadWrite | CPF_Private);
    C.Property(MEMBER(Area2), CPF_EditAnywhere | CPF_BlueprintReadWrite | CPF_Private);
    C.Property(MEMBER(bIsActivate), CPF_EditDefaultsOnly | CPF_BlueprintReadWrite);
    C.Property(MEMBER(ManaCost), CPF_EditDefaultsOnly | CPF_BlueprintReadWrite);
    C.Property(MEMBER(OnOpened), CPF_BlueprintAssignable | CPF_BlueprintCallable);
    C.Property(MEMBER(RangeInteraction), CPF_EditDefaultsOnly | CPF_BlueprintReadOnly);
    C.Event(EVENT(CanInteract), FUNC_BlueprintCallable | FUNC_Public);
    C.Event(EVENT(Interact), FUNC_BlueprintCallable | FUNC_Public);
    C.Function(MEMBER(GetArea1), FUNC_BlueprintCallable);
    C.Function(MEMBER(GetArea2), FUNC_BlueprintCallable);
    C.Event(EVENT(OpenDoor), FUNC_BlueprintCallable);
}

ADoor::ADoor()
{
    PrimaryActorTick.bCanEverTick = true;
}

void ADoor::BeginPlay()
{
    Super::BeginPlay();
}

void ADoor::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
}

bool ADoor::CanInteract_Implementation(AActor* Caller)
{
    // An open door answers false at once, without the price being looked at.
    return !bIsActivate && ManaPrice::CanPlayerPay(this, Caller, RangeInteraction, ManaCost);
}

// Callers test CanInteract first: an open door that is paid for again opens again.
void ADoor::Interact_Implementation(AActor* Caller)
{
    // Payment comes first, so a refused one leaves the door closed and raises no event.
    if (!ManaPrice::Pay(Caller, ManaCost))
        return;
    // Set before the event, so content that asks CanInteract from OpenDoor already gets false.
    bIsActivate = true;
    OpenDoor();
}
