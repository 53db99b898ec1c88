#pragma once

#include "Array.h"
#include "NameTypes.h"

#include <unordered_map>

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
    // Whether a live object has this name inside Outer (names ignore case). Constant time, so that making a
    // unique name stays cheap however many objects there are.
    bool IsNameInUse(const UObject* Outer, FName Name) const;

private:
    struct FNameKey
    {
        const UObject* Outer;
        uint32 Name;
        bool operator==(const FNameKey& Other) const = default;
    };
    struct FNameKeyHash
    {
        size_t operator()(const FNameKey& Key) const noexcept
        {
            return std::hash<const void*>()(Key.Outer) ^
                   (static_cast<size_t>(Key.Name) * 0x9E3779B97F4A7C15ull);
        }
    };
    static FNameKey KeyOf(const UObject* Object);

    // How many live objects have each name in each outer (an explicit name may be given twice).
    std::unordered_map<FNameKey, int32, FNameKeyHash> NameCounts;
    TArray<FSlot> Slots;
    TArray<int32> FreeSlots;
    int32 NextSerial = 1;
    int32 Live = 0;
};
