#pragma once

#include "ActorComponent.h"
#include "Color.h"
#include "CoreUObject.h"
#include "EngineTypes.h"
#include "WeakObjectPtr.h"

class ACharacter;
class UCableComponent;
class UCameraComponent;

// The grappling hook: Use aims along the camera at an actor tagged "HookPoint" and, from the next frame
// on, pulls the player towards its "PointRope" component until close, then throws the player forwards
// and lets go. A second Use while holding lets go at once.
class UHookComponent : public UActorComponent
{
    DECLARE_CLASS(UHookComponent, UActorComponent)
public:
    UHookComponent();

    float Range = 2000.f;
    float Speed = 2000.f;
    bool DrawDebug = true;
    bool EnableCable = false;
    FColor ColorCable = FColor(255, 0, 0, 255);

    bool Use();
    bool IsHolding() const { return HookHit.GetActor() != nullptr; }
    FVector GetHookTarget() const { return HookTarget; }
    // The cable "Rope", when content gives the owner one; it is looked up at BeginPlay.
    UCableComponent* GetCable() const;

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

    static const FName HookPointTag;
    static const FName PointRopeName;
    static const FName CableName;

private:
    TWeakObjectPtr<AActor> OwnerActor;
    TWeakObjectPtr<ACharacter> OwnerCharacter;
    TWeakObjectPtr<UCameraComponent> OwnerCamera;
    TWeakObjectPtr<UCableComponent> Cable;
    FHitResult HookHit;
    FVector HookTarget = FVector::ZeroVector;
    FVector TraceStart = FVector::ZeroVector;
    FVector TraceDirection = FVector::ZeroVector;
    FVector TraceEnd = FVector::ZeroVector;

    void UpdateHook();
    void LetGo();
};
