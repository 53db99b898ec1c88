/*
 * Registers two enums, the abort modes and the basic key tests, with the reflection system,
 * pairing a text name with each of their values.
 */
#include "BehaviorTreeTypes.h"

#include "Reflection.h"

IMPLEMENT_NAMESPACED_ENUM(EBTFlowAbortMode, "/Script/AIModule", true, {"None", EBTFlowAbortMode::None},
                          {"LowerPriority", EBTFlowAbortMode::LowerPriority},
                          {"Self", EBTFlowAbortMode::Self}, {"Both", EBTFlowAbortMode::Both})

IMPLEMENT_NAMESPACED_ENUM(EBasicKeyOperation, "/Script/AIModule", true, {"Set", EBasicKeyOperation::Set},
                          {"NotSet", EBasicKeyOperation::NotSet})
