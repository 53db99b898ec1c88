/*
 * Feeds scalar parameters to post-process materials. The rage-mode calls only flip a flag;
 * TickComponent reads it, moves the radius towards its maximum or zero, and writes the result to
 * two materials. The speed effect skips the tick and goes straight to its own material.
 */
#include "PostProcessController.h"

#include "MaterialInstanceDynamic.h"
#include "Quobel.h"
#include "Reflection.h"

#include <algorithm>

IMPLEMENT_CLASS(UPostProcessController, Quobel::PackageName)

const FName UPostProcessController::RadiusParameter("Radius");
// The names must match the scalar parameters inside the material assets; the compiler cannot check
// that.
const FName UPostProcessController::SpeedEffectParameter("SpeedEffect");

void UPostProcessController::RegisterClass(TClassBuilder<UPostProcessController>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
    C.Property(MEMBER(m_materialSpeedBlur), CPF_BlueprintReadWrite | CPF_Protected);
    C.Property(MEMBER(m_effectSpeedBlur), CPF_VisibleAnywhere | CPF_BlueprintReadWrite | CPF_Protected);
    C.Property(MEMBER(m_materialRageMode), CPF_BlueprintReadWrite | CPF_Protected);
    C.Property(MEMBER(m_materialWallHack), CPF_BlueprintReadWrite | CPF_Protected);
    C.Property(MEMBER(m_rangeMaxRageMode), CPF_EditAnywhere | CPF_Protected);
    C.Property(MEMBER(m_speedRageModeActivating), CPF_EditAnywhere | CPF_Protected);
    C.Property(MEMBER(m_speedRageModeDeactivating), CPF_EditAnywhere | CPF_Protected);
    C.Property(MEMBER(m_distanceDetectionEnemy), CPF_EditAnywhere | CPF_Protected);
    C.Property(MEMBER(m_currentRangeRageMode), CPF_VisibleAnywhere | CPF_Protected);
    C.Property(MEMBER(m_currentTimerRageMode), CPF_VisibleAnywhere | CPF_Protected);
    C.Property(MEMBER(m_inRageMode), CPF_VisibleAnywhere | CPF_Protected);
    C.Function(MEMBER(ActiveRageMode), FUNC_BlueprintCallable | FUNC_Final);
    C.Function(MEMBER(DisableRageMode), FUNC_BlueprintCallable | FUNC_Final);
    C.Function(MEMBER(SetSpeedEffect), FUNC_BlueprintCallable | FUNC_Final, {"_value"});
}

UPostProcessController::UPostProcessController()
{
    PrimaryComponentTick.bCanEverTick = true;
}

// Values outside 0 to 1 are pulled to the nearer end, so 1.7 is written as 1. The value is not
// stored: a call made while the material is null has no later effect.
void UPostProcessController::SetSpeedEffect(float _value)
{
    if (m_materialSpeedBlur)
        m_materialSpeedBlur->SetScalarParameterValue(SpeedEffectParameter, std::clamp(_value, 0.f, 1.f));
}

void UPostProcessController::TickComponent(float DeltaTime, ELevelTick TickType,
                                           FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // Speeds are in radius units per second, so the defaults take 6 seconds to grow from 0 to
    // 30000 and about 1.7 to shrink back. The min and max absorb the last step's overshoot: at
    // 29800, a 0.1 second frame adds 500 and lands on 30000, not 30300.
    if (m_inRageMode)
    {
        // Rage mode holds the radius once it has reached the maximum.
        if (m_currentRangeRageMode < m_rangeMaxRageMode)
            m_currentRangeRageMode =
                std::min(m_currentRangeRageMode + DeltaTime * m_speedRageModeActivating, m_rangeMaxRageMode);
    }
    else if (m_currentRangeRageMode > 0.f)
        m_currentRangeRageMode =
            std::max(m_currentRangeRageMode - DeltaTime * m_speedRageModeDeactivating, 0.f);
    // Written every frame, changed or not.
    if (m_materialRageMode)
        m_materialRageMode->SetScalarParameterValue(RadiusParameter, m_currentRangeRageMode);
    // Gets the same radius as the rage material, so the two effects spread together.
    if (m_materialWallHack)
        m_materialWallHack->SetScalarParameterValue(RadiusParameter, m_currentRangeRageMode);
}
