#pragma once

#include "Actor.h"
#include "CoreUObject.h"

class ULightEmitterComponent;
class ULocalLightComponent;

// A level light that counts for the player's exposure; content places its point and spot subclasses.
class ALightEmitter : public AActor
{
    DECLARE_CLASS(ALightEmitter, AActor)
public:
    ALightEmitter();

    // Goes through the engine setter, so the light's render state refreshes.
    void SetLightIntensity(float value);

    ULocalLightComponent* GetLight() const { return LightComponent; }
    ULightEmitterComponent* GetEmitter() const { return EmitterComponent; }

    static const FName LightComponentName;

protected:
    ULocalLightComponent* LightComponent = nullptr;
    ULightEmitterComponent* EmitterComponent = nullptr;

    template <typename TLight> void CreateLight()
    {
        TLight* Light = CreateDefaultSubobject<TLight>(LightComponentName);
        Light->SetupAttachment(GetRootComponent());
        Light->SetRelativeLocation(FVector::ZeroVector);
        LightComponent = Light;
    }
};
