#pragma once

#include "Array.h"

class UBehaviorTreeComponent;
class UBTService;

// The services of a running tree that are relevant now, with their timers. The tree component owns one;
// its arrays are sized when the tree starts, so updates allocate nothing. Services are user code: each
// call watches the component's Generation and stops as soon as a callback started, stopped or restarted
// the tree.
class FBTActiveServices
{
public:
    void Reset(int32 NumServices);

    // The relevant set is rebuilt between BeginUpdate and EndUpdate: services that leave it end (in their
    // order), then new ones begin; those that stay keep their timers.
    void BeginUpdate() { Wanted.Reset(); }
    void Add(const TArray<UBTService*>& Services);
    void EndUpdate(UBehaviorTreeComponent& OwnerComp, const uint32& Generation);
    // Every service ends.
    void Clear(UBehaviorTreeComponent& OwnerComp, const uint32& Generation);
    void Tick(UBehaviorTreeComponent& OwnerComp, float DeltaTime, const uint32& Generation);

    int32 Num() const { return Active.Num(); }

private:
    struct FEntry
    {
        UBTService* Service = nullptr;
        float TimeLeft = 0.f;
        float SinceLastTick = 0.f;
        bool bNew = true;
    };
    TArray<FEntry> Active;
    TArray<FEntry> Wanted;
};
