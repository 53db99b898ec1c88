#pragma once

// The rules the life and mana pools share.
namespace PoolRules
{
// One frame of regeneration: at the in-combat rate while the countdown runs (it is not clamped, so the
// whole frame counts as combat), else at the out-of-combat rate; the value stops at its maximum.
inline void Regenerate(float& Value, float Max, float& Countdown, float DeltaTime, float InCombat,
                       float OutCombat)
{
    float Gain;
    if (Countdown > 0.f)
    {
        Countdown -= DeltaTime;
        Gain = DeltaTime * InCombat;
    }
    else
        Gain = DeltaTime * OutCombat;
    Value += Gain;
    if (Value >= Max)
        Value = Max;
}

// A heal or a gain: added, then brought down to the maximum.
inline void AddCapped(float& Value, float Amount, float Max)
{
    Value += Amount;
    if (Value >= Max)
        Value = Max;
}
} // namespace PoolRules
