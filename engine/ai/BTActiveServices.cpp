/*
 * Keeps the services that run now and their countdowns in two arrays: Active is the running set,
 * and Wanted collects the next set or holds the services being ended. An update is BeginUpdate, an
 * Add for each list of services, then EndUpdate, which compares the arrays, swaps them and makes
 * the callbacks. Generation comes by reference and is compared with a copy taken at the start,
 * because a callback can change it. On a mismatch a method returns without touching the arrays
 * again, as they may have been refilled.
 */
#include "BTActiveServices.h"

#include "BTService.h"
#include "BehaviorTreeComponent.h"

#include <utility>

void FBTActiveServices::Reset(int32 NumServices)
{
    Active.Reset();
    Active.Reserve(NumServices);
    // Both arrays get the room, since EndUpdate and Clear swap them.
    Wanted.Reset();
    Wanted.Reserve(NumServices);
}

void FBTActiveServices::Add(const TArray<UBTService*>& Services)
{
    for (UBTService* Service : Services)
        if (Service)
            Wanted.Add({Service, 0.f, 0.f, true});
}

void FBTActiveServices::EndUpdate(UBehaviorTreeComponent& OwnerComp, const uint32& Generation)
{
    const uint32 StartGeneration = Generation;
    // Services found in both sets take over their running timers and lose bNew, so a service with
    // 0.2 s left still has 0.2 s after the update. This must come before the swap, while Active
    // still holds the old timers.
    for (FEntry& New : Wanted)
        for (const FEntry& Old : Active)
            if (Old.Service == New.Service)
                New = {Old.Service, Old.TimeLeft, Old.SinceLastTick, false};
    for (const FEntry& Old : Active)
    {
        const bool bStays =
            Wanted.ContainsByPredicate([&Old](const FEntry& New) { return New.Service == Old.Service; });
        if (bStays)
            continue;
        Old.Service->OnCeaseRelevant(OwnerComp, Old.Service->GetNodeMemory(OwnerComp));
        // Checked before the loop moves on, because a restart inside the callback resets the array
        // that Old refers into.
        if (Generation != StartGeneration)
            return;
    }
    std::swap(Active, Wanted);
    Wanted.Reset();
    for (int32 Index = 0; Index < Active.Num(); ++Index)
    {
        if (!Active[Index].bNew)
            continue;
        UBTService* Service = Active[Index].Service;
        // The entry is complete before OnBecomeRelevant runs, so nothing needs writing to it after
        // the callback. A TimeLeft of 0 makes the service due at the next Tick.
        Active[Index].bNew = false;
        Active[Index].TimeLeft = Service->bCallTickOnSearchStart ? 0.f : Service->GetNextTickInterval();
        Service->OnBecomeRelevant(OwnerComp, Service->GetNodeMemory(OwnerComp));
        if (Generation != StartGeneration)
            return;
    }
}

void FBTActiveServices::Clear(UBehaviorTreeComponent& OwnerComp, const uint32& Generation)
{
    // Taken out first: a service that touches the tree from OnCeaseRelevant finds none left.
    std::swap(Active, Wanted);
    Active.Reset();
    const uint32 StartGeneration = Generation;
    for (int32 Index = 0; Index < Wanted.Num(); ++Index)
    {
        UBTService* Service = Wanted[Index].Service;
        Service->OnCeaseRelevant(OwnerComp, Service->GetNodeMemory(OwnerComp));
        if (Generation != StartGeneration)
            return;
    }
    Wanted.Reset();
}

void FBTActiveServices::Tick(UBehaviorTreeComponent& OwnerComp, float DeltaTime, const uint32& Generation)
{
    const uint32 StartGeneration = Generation;
    for (int32 Index = 0; Index < Active.Num(); ++Index)
    {
        FEntry& Entry = Active[Index];
        Entry.SinceLastTick += DeltaTime;
        Entry.TimeLeft -= DeltaTime;
        // The same slack as timers: an interval of whole steps is not late by rounding.
        if (Entry.TimeLeft > 1e-5f)
            continue;
        UBTService* Service = Entry.Service;
        // The timer is rearmed before TickNode, since Entry may dangle after it. The new interval
        // counts from this tick, and overshoot is not carried over: with an interval of 0.5 and
        // steps of 0.2, the third step fires with Elapsed 0.6 and the next wait is again 0.5.
        const float Elapsed = Entry.SinceLastTick;
        Entry.SinceLastTick = 0.f;
        Entry.TimeLeft = Service->GetNextTickInterval();
        Service->TickNode(OwnerComp, Service->GetNodeMemory(OwnerComp), Elapsed);
        if (Generation != StartGeneration)
            return;
    }
}
