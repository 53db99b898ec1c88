/*
 * Registers the component that ranks an actor as a target and tells whether several sentinels may
 * pursue it at once. Content sets both fields; play and tick only call the base class.
 */
#include "TargetType.h"

#include "Quobel.h"
#include "Reflection.h"

// The values are an order of preference: the controller compares them as numbers and the highest
// wins.
IMPLEMENT_ENUM(ETargetEnum, Quobel::PackageName, true, {"TE_Torch", 0}, {"TE_Sound", 1}, {"TE_Player", 2})
IMPLEMENT_CLASS(UTargetType, Quobel::PackageName)

void UTargetType::RegisterClass(TClassBuilder<UTargetType>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
    C.Property(MEMBER(targetEnum), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(bAllowMultipleFocus), CPF_EditAnywhere | CPF_BlueprintReadWrite | CPF_Protected);
    C.Function(MEMBER(IsAllowingMultiFocus));
}

UTargetType::UTargetType()
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UTargetType::BeginPlay()
{
    Super::BeginPlay();
}

void UTargetType::TickComponent(float DeltaTime, ELevelTick TickType,
                                FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
}
