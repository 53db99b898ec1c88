/*
 * Gives services empty callbacks, so that a subclass overrides just what it needs, and draws the
 * time to the next tick.
 */
#include "BTService.h"

#include "Reflection.h"
#include "UnrealMathUtility.h"

IMPLEMENT_CLASS(UBTService, "/Script/AIModule")
void UBTService::RegisterClass(TClassBuilder<UBTService>& C)
{
    C.Flags(CLASS_Abstract);
    C.Property(MEMBER(Interval), CPF_EditAnywhere);
    C.Property(MEMBER(RandomDeviation), CPF_EditAnywhere);
    C.Property(MEMBER(bCallTickOnSearchStart), CPF_EditAnywhere);
}

UBTService::UBTService() = default;

void UBTService::TickNode(UBehaviorTreeComponent&, uint8*, float) {}
void UBTService::OnBecomeRelevant(UBehaviorTreeComponent&, uint8*) {}
void UBTService::OnCeaseRelevant(UBehaviorTreeComponent&, uint8*) {}

// An Interval of 0.5 with a RandomDeviation of 0.1 gives 0.4 to 0.6. A deviation larger than the
// interval could go below zero, so the result is held at 0, which means due at the next tick.
float UBTService::GetNextTickInterval() const
{
    const float Deviation =
        RandomDeviation > 0.f ? FMath::FRandRange(-RandomDeviation, RandomDeviation) : 0.f;
    return FMath::Max(0.f, Interval + Deviation);
}
