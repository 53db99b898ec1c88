#include "CrowdFollowingComponent.h"

#include "CrowdManager.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UCrowdFollowingComponent, "/Script/AIModule")
void UCrowdFollowingComponent::RegisterClass(TClassBuilder<UCrowdFollowingComponent>& C)
{
    C.Function(MEMBER(IsCrowdSimulationEnabled), FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

UCrowdFollowingComponent::UCrowdFollowingComponent() = default;

void UCrowdFollowingComponent::BeginPlay()
{
    UPathFollowingComponent::BeginPlay();
    if (UCrowdManager* Crowd = UCrowdManager::GetCurrent(this))
        bRegisteredWithCrowd = Crowd->RegisterAgent(this);
}

void UCrowdFollowingComponent::EndPlay(EEndPlayReason Reason)
{
    if (bRegisteredWithCrowd)
        if (UCrowdManager* Crowd = UCrowdManager::GetCurrent(this))
            Crowd->UnregisterAgent(this);
    bRegisteredWithCrowd = false;
    UPathFollowingComponent::EndPlay(Reason);
}
