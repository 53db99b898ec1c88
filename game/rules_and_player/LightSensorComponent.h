#pragma once

#include "ActorComponent.h"
#include "CoreUObject.h"
#include "QuobelDelegates.h"

class ULightEmitterComponent;
class ULocalLightComponent;

// The player's light sensor: the emitters whose light reaches the player register here, and every frame
// the strongest of them, relative to MaxExposure, gives the exposure. Full exposure is broadcast on
// every frame it lasts.
class ULightSensorComponent : public UActorComponent
{
    DECLARE_CLASS(ULightSensorComponent, UActorComponent)
public:
    ULightSensorComponent();

    float MaxExposure = 0.f;
    FMaxExposureSignature OnMaxExposure;

    // Refuses a second copy; a null entry is taken and dropped by the next update.
    bool AddEmitter(ULightEmitterComponent* emmiter);
    virtual float getExposure() { return Exposure; }

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

    const TArray<ULightEmitterComponent*>& GetEmitters() const { return Emitters; }

private:
    float Exposure = 0.f;
    // Reflected so that the collection pass clears the entries whose emitter dies.
    TArray<ULightEmitterComponent*> Emitters;

    void UpdateExposure();
    float ComputeLightContribution(ULocalLightComponent* light) const;
};
