#pragma once

#include "BTNode.h"

// Ticks every Interval seconds (plus or minus RandomDeviation, drawn from the random stream) while the
// node it belongs to, or anything under it, runs: a composite's services or a task's.
class UBTService : public UBTNode
{
    DECLARE_CLASS(UBTService, UBTNode)
public:
    UBTService();
    explicit UBTService(const FObjectInitializer&) : UBTService() {}

    float Interval = 0.5f;
    float RandomDeviation = 0.f;
    // Tick once as soon as the service becomes relevant, rather than an interval later.
    bool bCallTickOnSearchStart = false;

    virtual void TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds);
    virtual void OnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory);
    virtual void OnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory);

    // The next interval: drawn only when RandomDeviation is positive.
    float GetNextTickInterval() const;
};
