#pragma once

#include "BTTaskNode.h"

// Waits WaitTime seconds (plus or minus RandomDeviation, drawn from the random stream when positive),
// then succeeds.
class UBTTask_Wait : public UBTTaskNode
{
    DECLARE_CLASS(UBTTask_Wait, UBTTaskNode)
public:
    UBTTask_Wait();

    float WaitTime = 5.f;
    float RandomDeviation = 0.f;

    EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
    void TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;
    uint16 GetInstanceMemorySize() const override;

private:
    struct FMemory
    {
        float RemainingWaitTime;
    };
};
