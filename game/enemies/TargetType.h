#pragma once

#include "ActorComponent.h"
#include "CoreUObject.h"
#include "Reflection.h"

// How a target ranks: higher first.
enum class ETargetEnum : uint8
{
    TE_Torch = 0,
    TE_Sound = 1,
    TE_Player = 2,
};
DECLARE_ENUM(ETargetEnum)

// Makes its actor a target for sentinels, with its rank and whether several sentinels may pursue it at
// once.
class UTargetType : public UActorComponent
{
    DECLARE_CLASS(UTargetType, UActorComponent)
public:
    UTargetType();

    ETargetEnum targetEnum = ETargetEnum::TE_Torch;

    bool IsAllowingMultiFocus() { return bAllowMultipleFocus; }

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

protected:
    bool bAllowMultipleFocus = false;
};
