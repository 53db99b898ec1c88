/*
 * Shell of a component that only registers its class and turns ticking on; BeginPlay and
 * TickComponent just pass on to the base class, whose own work depends on those calls.
 */
#include "SoundDoorManager.h"

#include "Quobel.h"
#include "Reflection.h"

IMPLEMENT_CLASS(USoundDoorManager, Quobel::PackageName)

void USoundDoorManager::RegisterClass(TClassBuilder<USoundDoorManager>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
}

USoundDoorManager::USoundDoorManager()
{
    PrimaryComponentTick.bCanEverTick = true;
}

void USoundDoorManager::BeginPlay()
{
    Super::BeginPlay();
}

void USoundDoorManager::TickComponent(float DeltaTime, ELevelTick TickType,
                                      FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
}
