#pragma once

#include "EngineTypes.h"

class AActor;
class UWorld;

struct FActorComponentTickFunction : FTickFunction
{
};

// A component of an actor. Components made in an actor's constructor or by its Blueprint class join the
// actor's component list in creation order; they are registered when the actor is spawned.
class UActorComponent : public UObject
{
    DECLARE_CLASS(UActorComponent, UObject)
public:
    UActorComponent();

    FActorComponentTickFunction PrimaryComponentTick;
    TArray<FName> ComponentTags;
    // Whether the component activates itself when registered.
    bool bAutoActivate = false;

    AActor* GetOwner() const { return OwnerPrivate; }
    template <typename T> T* GetOwner() const { return Cast<T>(GetOwner()); }
    UWorld* GetWorld() const override;
    bool ComponentHasTag(FName Tag) const { return ComponentTags.Contains(Tag); }

    // Lifecycle, driven by the owner and the world.
    void RegisterComponent();
    void UnregisterComponent();
    bool IsRegistered() const { return bRegistered; }
    // Ends play and marks the component for destruction; the owner forgets it at once.
    void DestroyComponent(bool bPromoteChildren = false);
    bool IsBeingDestroyed() const { return bIsBeingDestroyed; }
    bool HasBegunPlay() const { return bHasBegunPlay; }

    virtual void OnRegister();
    virtual void OnUnregister();
    virtual void InitializeComponent() {}
    virtual void BeginPlay();
    virtual void TickComponent(float DeltaTime, ELevelTick TickType,
                               FActorComponentTickFunction* ThisTickFunction);
    virtual void EndPlay(EEndPlayReason Reason);
    virtual void OnComponentDestroyed(bool bDestroyingHierarchy);

    virtual void Activate(bool bReset = false);
    virtual void Deactivate();
    void SetActive(bool bNewActive, bool bReset = false);
    void ToggleActive() { SetActive(!IsActive()); }
    bool IsActive() const { return bIsActive; }
    void SetComponentTickEnabled(bool bEnabled);
    bool IsComponentTickEnabled() const;

    // Called by the world each frame for a registered, ticking component.
    void ConditionalTick(float DeltaTime);
    void ConditionalBeginPlay();
    // Ends play once, if it began.
    void ConditionalEndPlay(EEndPlayReason Reason);
    bool HasBeenInitialized() const { return bHasBeenInitialized; }
    // Whether the world should tick it now: registered, can ever tick, tick enabled, in play.
    bool ShouldTick() const;

    // The Blueprint events that the engine raises on every component.
    IMPLEMENTABLE_EVENT(void, ReceiveBeginPlay)
    IMPLEMENTABLE_EVENT(void, ReceiveTick, float, DeltaSeconds)
    IMPLEMENTABLE_EVENT(void, ReceiveEndPlay, EEndPlayReason, EndPlayReason)

    void PostInitProperties() override;
    void BeginDestroy() override;

protected:
    // Called by DestroyComponent after EndPlay: scene components leave their parent and hand on their
    // children.
    virtual void DetachForDestruction(bool bPromoteChildren) { (void)bPromoteChildren; }

private:
    friend class AActor;
    void ConditionalInitializeComponent();
    // Turns the tick on or off and tells the owner, which keeps the list of its ticking components.
    void SwitchTick(bool bEnabled);

    AActor* OwnerPrivate = nullptr;
    bool bRegistered = false;
    bool bIsActive = false;
    bool bHasBegunPlay = false;
    bool bHasEndedPlay = false;
    bool bIsBeingDestroyed = false;
    bool bHasBeenInitialized = false;
    bool bTickStateInitialized = false;
    float TimeSinceTick = 0.f;
};
