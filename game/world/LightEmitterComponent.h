#pragma once

#include "ActorComponent.h"
#include "CoreUObject.h"

class ULightSensorComponent;
class ULocalLightComponent;

// Ties one local light of its owner to the player's light sensor: registers with the sensor whenever the
// player is inside the light's reach, and lets content switch the light's contribution off and on.
class ULightEmitterComponent : public UActorComponent
{
    DECLARE_CLASS(ULightEmitterComponent, UActorComponent)
public:
    ULightEmitterComponent();

    void Enable(bool _state);
    float GetIntensity() { return intensity; }
    ULocalLightComponent* GetLightComponent() { return lightComp; }
    bool IsPlayerInRange();
    void UnregisterFromSensor() { IsRegistered = false; }

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;
    void BeginDestroy() override;

    bool GetIsRegistered() const { return IsRegistered; }

private:
    AActor* playerActor = nullptr;
    ULocalLightComponent* lightComp = nullptr;
    ULightSensorComponent* sensor = nullptr;
    float intensity = 0.f;
    float savedIntensity = 0.f;
    bool isEnable = false;
    // Whether this emitter believes it is in the sensor's list.
    bool IsRegistered = false;
    // True from Enable(false) until Enable(true) gives the saved intensity back, so that neither a
    // second switch-off nor a switch-on with nothing saved can lose the light's intensity.
    bool bHasSavedIntensity = false;
};
