#pragma once

#include "ActorComponent.h"
#include "CoreUObject.h"

class UMaterialInstanceDynamic;

// Drives content's post-process materials: the speed blur's strength, set directly, and the rage-mode
// radius (shared with the wall-hack material), which grows while rage mode is on and shrinks to zero
// after it.
class UPostProcessController : public UActorComponent
{
    DECLARE_CLASS(UPostProcessController, UActorComponent)
public:
    UPostProcessController();

    void ActiveRageMode() { m_inRageMode = true; }
    void DisableRageMode() { m_inRageMode = false; }
    void SetSpeedEffect(float _value);

    float GetCurrentRange() const { return m_currentRangeRageMode; }
    bool IsInRageMode() const { return m_inRageMode; }

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

    static const FName RadiusParameter;
    static const FName SpeedEffectParameter;

protected:
    UMaterialInstanceDynamic* m_materialSpeedBlur = nullptr;
    float m_effectSpeedBlur = 0.f;
    UMaterialInstanceDynamic* m_materialRageMode = nullptr;
    UMaterialInstanceDynamic* m_materialWallHack = nullptr;
    float m_rangeMaxRageMode = 30000.f;
    float m_speedRageModeActivating = 5000.f;
    float m_speedRageModeDeactivating = 18000.f;
    float m_distanceDetectionEnemy = 10000.f;
    float m_currentRangeRageMode = 0.f;
    float m_currentTimerRageMode = 0.f;
    bool m_inRageMode = false;
};
