/*
 * Counts a delay down in the memory block that each run keeps for the node, so that the node
 * itself holds only settings: ExecuteTask stores the time and TickTask lowers it until the task
 * finishes.
 */
#include "BTTask_Wait.h"

#include "Reflection.h"
#include "UnrealMathUtility.h"

IMPLEMENT_CLASS(UBTTask_Wait, "/Script/AIModule")
void UBTTask_Wait::RegisterClass(TClassBuilder<UBTTask_Wait>& C)
{
    C.Property(MEMBER(WaitTime), CPF_EditAnywhere);
    C.Property(MEMBER(RandomDeviation), CPF_EditAnywhere);
}

UBTTask_Wait::UBTTask_Wait()
{
    NodeName = FString("Wait");
    // Without it the component would not call TickTask and the wait would not end.
    bNotifyTick = true;
}

uint16 UBTTask_Wait::GetInstanceMemorySize() const
{
    return sizeof(FMemory);
}

EBTNodeResult::Type UBTTask_Wait::ExecuteTask(UBehaviorTreeComponent&, uint8* NodeMemory)
{
    const float Deviation =
        RandomDeviation > 0.f ? FMath::FRandRange(-RandomDeviation, RandomDeviation) : 0.f;
    const float Time = WaitTime + Deviation;
    // Written as a negation so that a NaN time also ends at once; WaitTime 1 with a drawn
    // deviation of -1.5 gives -0.5 and succeeds without a tick.
    if (!(Time > 0.f))
        return EBTNodeResult::Succeeded;
    CastInstanceNodeMemory<FMemory>(NodeMemory)->RemainingWaitTime = Time;
    return EBTNodeResult::InProgress;
}

void UBTTask_Wait::TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
    FMemory* Memory = CastInstanceNodeMemory<FMemory>(NodeMemory);
    Memory->RemainingWaitTime -= DeltaSeconds;
    // A little slack, so that a time that is a whole number of steps does not wait one more by rounding.
    if (Memory->RemainingWaitTime <= 1e-5f)
        FinishLatentTask(OwnerComp, EBTNodeResult::Succeeded);
}
