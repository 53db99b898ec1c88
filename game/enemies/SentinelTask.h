#pragma once

#include "BTTaskNode.h"

class AActor;
class ASentinel_AIController;
class UBlackboardComponent;
struct FBlackboardKeySelector;

// The start that every sentinel task shares: the tree's owner must be a sentinel controller with a
// blackboard, and the key must hold an object.
struct FSentinelTaskContext
{
    ASentinel_AIController* Controller = nullptr;
    UObject* Target = nullptr;

    // False when a piece is missing: the task then fails.
    bool Resolve(UBehaviorTreeComponent& OwnerComp, const FBlackboardKeySelector& Key);
};
