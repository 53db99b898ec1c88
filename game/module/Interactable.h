#pragma once

#include "Actor.h"
#include "CoreUObject.h"

// Objects an actor can use in the level (doors, traps, torches, hook points): a question and an action,
// both Blueprint-overridable. Native code reaches them only through the static callers, after the
// interface cast (Cast<IInteractable>), which rejects classes that implement the interface in content
// only.
class UInteractable : public UInterface
{
    DECLARE_INTERFACE_CLASS(UInteractable, class IInteractable)
};

class IInteractable
{
    DECLARE_NATIVE_INTERFACE(IInteractable, UInteractable)
public:
    virtual ~IInteractable() = default;

    INTERFACE_EVENT(bool, CanInteract, AActor*, Caller)
    INTERFACE_EVENT(void, Interact, AActor*, Caller)
};
