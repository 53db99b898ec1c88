/*
 * Marks an actor as a hook point for the interaction interface and looks up its rope component
 * once at BeginPlay. The rope name is shared with UHookComponent, so both find the same component.
 */
#include "HookPointComponent.h"

#include "Actor.h"
#include "FirstPersonCharacter.h"
#include "HookComponent.h"
#include "Quobel.h"
#include "Reflection.h"
#include "SceneComponent.h"
#include "UserWidget.h"

IMPLEMENT_CLASS(UHookPointComponent, Quobel::PackageName)

void UHookPointComponent::RegisterClass(TClassBuilder<UHookPointComponent>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine").Implements<UInteractable>();
    C.Property(MEMBER(wIcon), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(PointToAttachRope), CPF_EditAnywhere);
    C.Event(EVENT(CanInteract), FUNC_BlueprintCallable | FUNC_Public);
    C.Event(EVENT(Interact), FUNC_BlueprintCallable | FUNC_Public);
}

UHookPointComponent::UHookPointComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UHookPointComponent::BeginPlay()
{
    Super::BeginPlay();
    AActor* Owner = GetOwner();
    // Overwrites whatever was set in the editor, and leaves null when the owner has no such scene
    // component.
    PointToAttachRope =
        Owner ? Cast<USceneComponent>(Owner->GetDefaultSubobjectByName(UHookComponent::PointRopeName))
              : nullptr;
}

void UHookPointComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                        FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
}

// Accepts the player class and classes derived from it; a null caller is refused.
bool UHookPointComponent::CanInteract_Implementation(AActor* Caller)
{
    return Caller && Caller->IsA<AFirstPersonCharacter>();
}

// Pulling the player is started by UHookComponent::Use, not by this event.
void UHookPointComponent::Interact_Implementation(AActor*) {}
