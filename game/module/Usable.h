#pragma once

#include "CoreUObject.h"

// A begin/tick/end cycle of use for content; no native class implements it and the module never calls
// it.
class UUsable : public UInterface
{
    DECLARE_INTERFACE_CLASS(UUsable, class IUsable)
};

class IUsable
{
    DECLARE_NATIVE_INTERFACE(IUsable, UUsable)
public:
    virtual ~IUsable() = default;

    INTERFACE_EVENT(bool, CanUse)
    INTERFACE_EVENT(void, End)
    // The interface's own event, unrelated to the engine's per-frame tick.
    INTERFACE_EVENT(void, Tick)
    INTERFACE_EVENT(void, Begin)
    INTERFACE_EVENT(void, TryUse)
};
