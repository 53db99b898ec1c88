#include "BehaviorTreeTypes.h"

#include "Reflection.h"

FNativeEnumInfo& TEnumRegistration<EBTFlowAbortMode::Type>::Info()
{
    static FNativeEnumInfo EnumInfo{"EBTFlowAbortMode",
                                    "/Script/AIModule",
                                    true,
                                    {{"None", EBTFlowAbortMode::None},
                                     {"LowerPriority", EBTFlowAbortMode::LowerPriority},
                                     {"Self", EBTFlowAbortMode::Self},
                                     {"Both", EBTFlowAbortMode::Both}}};
    return EnumInfo;
}
static FRegisterNativeEnum GRegisterEnum_EBTFlowAbortMode(&TEnumRegistration<EBTFlowAbortMode::Type>::Info());

FNativeEnumInfo& TEnumRegistration<EBasicKeyOperation::Type>::Info()
{
    static FNativeEnumInfo EnumInfo{
        "EBasicKeyOperation",
        "/Script/AIModule",
        true,
        {{"Set", EBasicKeyOperation::Set}, {"NotSet", EBasicKeyOperation::NotSet}}};
    return EnumInfo;
}
static FRegisterNativeEnum
    GRegisterEnum_EBasicKeyOperation(&TEnumRegistration<EBasicKeyOperation::Type>::Info());
