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
    Slots[Index].Serial = NextSerial++;
    ++Live;
    return Index;
}

void FObjectTable::Free(int32 Index)
{
    check(Index >= 0 && Index < Slots.Num() && Slots[Index].Object);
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
