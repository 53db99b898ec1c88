/*
 * Switches the component off as play begins, after the base class has done its own start; the
 * constructor enables ticking, but the tick override adds nothing to the base behaviour.
 */
#include "Sentinel_AI_Dead.h"

#include "Quobel.h"
#include "Reflection.h"

IMPLEMENT_CLASS(USentinel_AI_Dead, Quobel::PackageName)

void USentinel_AI_Dead::RegisterClass(TClassBuilder<USentinel_AI_Dead>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
}

USentinel_AI_Dead::USentinel_AI_Dead()
{
    PrimaryComponentTick.bCanEverTick = true;
}

void USentinel_AI_Dead::BeginPlay()
{
    Super::BeginPlay();
    Deactivate();
}

void USentinel_AI_Dead::TickComponent(float DeltaTime, ELevelTick TickType,
                                      FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
}
