#pragma once

#include "LightEmitter.h"

// A light emitter with its own spot light "Light".
class ASpotLightEmitter : public ALightEmitter
{
    DECLARE_CLASS(ASpotLightEmitter, ALightEmitter)
public:
    ASpotLightEmitter();
};
