#pragma once

#include "LightEmitter.h"

// A light emitter with its own point light "Light".
class APointLightEmitter : public ALightEmitter
{
    DECLARE_CLASS(APointLightEmitter, ALightEmitter)
public:
    APointLightEmitter();
};
