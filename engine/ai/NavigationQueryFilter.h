#pragma once

#include "Object.h"

// A class that move requests may name to filter the navigation they use. The walkable area has no
// parts to tell apart, so every filter lets everything through.
class UNavigationQueryFilter : public UObject
{
    DECLARE_CLASS(UNavigationQueryFilter, UObject)
public:
    UNavigationQueryFilter() = default;
};
