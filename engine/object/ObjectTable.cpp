/*
 * Keeps objects in reusable slots and resolves weak references to them. Add and Free must be
 * paired for an object, since both adjust the live count and the name counts. A weak pointer
 * stores slot and serial when assigned, and Get compares the serial again, so a later object in
 * the same slot is not taken for the old one.
 */
#include "ObjectTable.h"

#include "Engine.h"

int32 FObjectTable::Add(UObject* Object)
{
    int32 Index;
    if (!FreeSlots.IsEmpty())
        Index = FreeSlots.Pop();
    else
        Index = Slots.AddDefaulted();
    Slots[Index].Object = Object;
    // A refilled slot gets a new serial: if slot 5 held serial 9 and now holds 12, a weak pointer
    // with (5, 9) resolves to null.
    Slots[Index].Serial = NextSerial++;
    ++Live;
    ++NameCounts[KeyOf(Object)];
    return Index;
}

FObjectTable::FNameKey FObjectTable::KeyOf(const UObject* Object)
{
    // Free rebuilds this key from the object, so outer and name must not change while it is
    // registered, or the count under the old key would stay.
    return FNameKey{Object->GetOuter(), Object->GetFName().GetComparisonIndex()};
}

bool FObjectTable::IsNameInUse(const UObject* Outer, FName Name) const
{
    return NameCounts.contains(FNameKey{Outer, Name.GetComparisonIndex()});
}

void FObjectTable::Free(int32 Index)
{
    check(Index >= 0 && Index < Slots.Num() && Slots[Index].Object);
    // The object is being destroyed, but its name and outer pointer are still as they were registered.
    if (const auto Found = NameCounts.find(KeyOf(Slots[Index].Object)); Found != NameCounts.end())
        if (--Found->second == 0)
            NameCounts.erase(Found);
    Slots[Index].Object = nullptr;
    Slots[Index].Serial = 0;
    FreeSlots.Add(Index);
    --Live;
}

FWeakObjectPtr& FWeakObjectPtr::operator=(const UObject* Object)
{
    if (Object && Object->GetInternalIndex() != INDEX_NONE)
    {
        ObjectIndex = Object->GetInternalIndex();
        FEngine* Engine = FEngine::TryGet();
        ObjectSerialNumber = Engine ? Engine->GetObjectTable().GetSerial(ObjectIndex) : 0;
    }
    else
        Reset();
    return *this;
}

UObject* FWeakObjectPtr::Get() const
{
    if (ObjectIndex == INDEX_NONE)
        return nullptr;
    FEngine* Engine = FEngine::TryGet();
    if (!Engine)
        return nullptr;
    UObject* Object = Engine->GetObjectTable().Get(ObjectIndex, ObjectSerialNumber);
    return Object && !Object->IsPendingKill() ? Object : nullptr;
}
