#pragma once

#include "Array.h"

class UObject;

// Every object of an engine instance, each in a slot with a serial number that changes when the slot is
// reused, so weak pointers (slot, serial) can tell a freed object from a new one.
class FObjectTable
{
public:
    struct FSlot
    {
        UObject* Object = nullptr;
        int32 Serial = 0;
    };

    int32 Add(UObject* Object);
    void Free(int32 Index);
    UObject* Get(int32 Index, int32 Serial) const
    {
        if (Index < 0 || Index >= Slots.Num())
            return nullptr;
        const FSlot& Slot = Slots[Index];
        return Slot.Serial == Serial ? Slot.Object : nullptr;
    }
    UObject* GetByIndex(int32 Index) const
    {
        return Index >= 0 && Index < Slots.Num() ? Slots[Index].Object : nullptr;
    }
    int32 GetSerial(int32 Index) const { return Index >= 0 && Index < Slots.Num() ? Slots[Index].Serial : 0; }
    int32 NumSlots() const { return Slots.Num(); }
    int32 NumObjects() const { return Live; }

private:
    TArray<FSlot> Slots;
    TArray<int32> FreeSlots;
    int32 NextSerial = 1;
    int32 Live = 0;
};
