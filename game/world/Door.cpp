#include "Door.h"

#include "FirstPersonCharacter.h"
#include "ManaSystem.h"
#include "Quobel.h"
#include "Reflection.h"

IMPLEMENT_CLASS(ADoor, Quobel::PackageName)

void ADoor::RegisterClass(TClassBuilder<ADoor>& C)
{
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

namespace
{
UManaSystem* PlayerManaOf(AActor* Caller)
{
    AFirstPersonCharacter* Player = Cast<AFirstPersonCharacter>(Caller);
    return Player ? Player->ManaSystemComponent : nullptr;
}
} // namespace

bool ADoor::CanInteract_Implementation(AActor* Caller)
{
    if (bIsActivate || !Caller)
        return false;
    if (FVector::Dist(GetActorLocation(), Caller->GetActorLocation()) > RangeInteraction)
        return false;
    UManaSystem* Mana = PlayerManaOf(Caller);
    return Mana && ManaCost < Mana->MPActual;
}

// Callers test CanInteract first: an open door that is paid for again opens again.
void ADoor::Interact_Implementation(AActor* Caller)
{
    UManaSystem* Mana = PlayerManaOf(Caller);
    if (!Mana || !Mana->SpendMana(ManaCost, false))
        return;
    bIsActivate = true;
    OpenDoor();
}
