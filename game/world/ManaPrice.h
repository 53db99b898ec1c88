#pragma once

class AActor;
class UManaSystem;

// What doors and traps ask of the one who uses them: to be the player, close enough, and able to pay.
namespace ManaPrice
{
// The player's mana pool; null for any other caller (null included).
UManaSystem* PlayerManaOf(AActor* Caller);
// The player within Range of Object (exactly Range is in range), holding more mana than Cost.
bool CanPlayerPay(const AActor* Object, AActor* Caller, float Range, float Cost);
// Takes Cost from the player's pool when what is left stays above zero; true when paid.
bool Pay(AActor* Caller, float Cost);
} // namespace ManaPrice
