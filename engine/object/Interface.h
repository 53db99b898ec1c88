#pragma once

#include "Object.h"

// Base of the reflected side of interfaces (UInteractable); the native side (IInteractable) is a plain
// class that implementers derive from.
class UInterface : public UObject
{
    DECLARE_CLASS(UInterface, UObject)
public:
    UInterface() = default;
};
