#pragma once

#include "ActorComponent.h"
#include "CoreUObject.h"
#include "Interactable.h"
#include "SubclassOf.h"

class USceneComponent;
class UUserWidget;

// What content puts on a hook point: only the player may interact with it, it carries the widget class
// of the point's icon and keeps the actor's "PointRope" component. The hook itself goes by the actor's
// tag and the component's name alone.
class UHookPointComponent : public UActorComponent, public IInteractable
{
    DECLARE_CLASS(UHookPointComponent, UActorComponent)
public:
    UHookPointComponent();

    TSubclassOf<UUserWidget> wIcon;
    USceneComponent* PointToAttachRope = nullptr;

    NATIVE_EVENT_OVERRIDE(bool, CanInteract, AActor*, Caller)
    NATIVE_EVENT_OVERRIDE(void, Interact, AActor*, Caller)

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;
};
