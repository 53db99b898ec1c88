// The collection pass: pending-kill objects lose every reflected reference to them, then are freed.
#include "Engine.h"

#include "Reflection.h"

void FEngine::MarkPendingKill(UObject* Object)
{
    if (!Object || Object->IsPendingKill() || Object->HasAnyFlags(RF_RootSet))
        return;
    Object->SetFlags(RF_PendingKill);
    PendingKill.Add(Object);
}

int32 FEngine::CollectGarbage()
{
    if (PendingKill.IsEmpty() || GarbageHolds > 0)
        return 0;
    // Objects go with their outer (sub-objects, and anything made inside what goes).
    for (int32 Index = 0; Index < Objects.NumSlots(); ++Index)
    {
        UObject* Object = Objects.GetByIndex(Index);
        if (!Object || Object->IsPendingKill())
            continue;
        for (UObject* Outer = Object->GetOuter(); Outer; Outer = Outer->GetOuter())
            if (Outer->IsPendingKill())
            {
                Object->SetFlags(RF_PendingKill);
                PendingKill.Add(Object);
                break;
            }
    }
    // Clear every reflected reference to what goes.
    for (int32 Index = 0; Index < Objects.NumSlots(); ++Index)
    {
        UObject* Object = Objects.GetByIndex(Index);
        if (!Object || Object->IsPendingKill())
            continue;
        if (UClass* Class = Object->GetClass())
            for (FProperty* Property : Class->GetReferenceProperties())
                Property->ClearDeadReferences(Property->ContainerPtrToValuePtr(Object));
        if (!Object->Subobjects.IsEmpty())
            Object->Subobjects.RemoveAll([](UObject* Sub) { return Sub->IsPendingKill(); });
    }
    TArray<UObject*> Doomed = std::move(PendingKill);
    PendingKill = TArray<UObject*>();
    for (UObject* Object : Doomed)
        Object->BeginDestroy();
    for (UObject* Object : Doomed)
        delete Object;
    return Doomed.Num();
}

void FEngine::DestroyAllObjects()
{
    // Newest first, so outers outlive what they hold.
    for (int32 Index = Objects.NumSlots() - 1; Index >= 0; --Index)
        if (UObject* Object = Objects.GetByIndex(Index); Object && !Object->HasAnyFlags(RF_BeginDestroyed))
            Object->BeginDestroy();
    for (int32 Index = Objects.NumSlots() - 1; Index >= 0; --Index)
        delete Objects.GetByIndex(Index);
    PendingKill.Empty();
}
