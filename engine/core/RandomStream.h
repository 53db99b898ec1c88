#pragma once

#include "CoreTypes.h"

#include <deque>

// The C runtime's rand of the original platform: a linear congruential stream giving 0..32767.
// Tests can queue exact values to script what the game draws next.
class FCRandStream
{
public:
    static constexpr int32 RandMax = 32767;

    explicit FCRandStream(uint32 InSeed = 1) : State(InSeed) {}
    void Seed(uint32 InSeed)
    {
        State = InSeed;
        Scripted.clear();
    }
    int32 Rand()
    {
        if (!Scripted.empty())
        {
            const int32 Value = Scripted.front();
            Scripted.pop_front();
            return Value;
        }
        State = State * 214013u + 2531011u;
        return static_cast<int32>((State >> 16) & 0x7fffu);
    }
    // Values returned by the next calls, before the stream resumes (clamped to 0..RandMax).
    void Script(int32 Value) { Scripted.push_back(Value < 0 ? 0 : (Value > RandMax ? RandMax : Value)); }
    int32 NumScripted() const { return static_cast<int32>(Scripted.size()); }

private:
    uint32 State;
    std::deque<int32> Scripted;
};
