/*
 * Splits a purchase into a test and a payment: CanPlayerPay checks distance and balance without
 * taking anything, and Pay takes the mana without looking at distance.
 */
#include "ManaPrice.h"

#include "FirstPersonCharacter.h"
#include "ManaSystem.h"

UManaSystem* ManaPrice::PlayerManaOf(AActor* Caller)
{
    AFirstPersonCharacter* Player = Cast<AFirstPersonCharacter>(Caller);
    return Player ? Player->ManaSystemComponent : nullptr;
}

bool ManaPrice::CanPlayerPay(const AActor* Object, AActor* Caller, float Range, float Cost)
{
    // A null Caller is ruled out before its location is read; Object must not be null.
    if (!Caller || FVector::Dist(Object->GetActorLocation(), Caller->GetActorLocation()) > Range)
        return false;
    UManaSystem* Mana = PlayerManaOf(Caller);
    return Mana && Mana->CheckMinMPRequired(Cost);
}

bool ManaPrice::Pay(AActor* Caller, float Cost)
{
    UManaSystem* Mana = PlayerManaOf(Caller);
    return Mana && Mana->SpendMana(Cost, false);
}
