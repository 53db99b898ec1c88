#pragma once

#include "BTComposites.h"
#include "BTDecorator_Blackboard.h"
#include "BTService.h"
#include "BTTaskNode.h"
#include "BehaviorTree.h"
#include "UObjectGlobals.h"

#include <functional>

// Writes a behaviour tree in code, top-down. A composite opens (the root, or a child of the open one)
// and End closes it; decorators guard the next child added; services belong to the open composite:
//   FBehaviorTreeBuilder(*Tree)
//       .Selector()
//           .BlackboardCondition("isStun", EBasicKeyOperation::Set, EBTFlowAbortMode::LowerPriority)
//           .Wait(3.f)
//           .Sequence()
//               .MoveTo("PatrolLocation", 50.f)
//               .Task<UMyTask>([](UMyTask& Task) { Task.TargetKey.SelectedKeyName = "TargetActor"; })
//               .Wait(1.f)
//           .End()
//       .End();
// Misuse (a second root, a leaf with no composite open, an End too many, decorators left unused) logs and
// makes IsValid false; nodes are made inside the tree asset.
class FBehaviorTreeBuilder
{
public:
    explicit FBehaviorTreeBuilder(UBehaviorTree& InTree);
    ~FBehaviorTreeBuilder();
    FBehaviorTreeBuilder(const FBehaviorTreeBuilder&) = delete;
    FBehaviorTreeBuilder& operator=(const FBehaviorTreeBuilder&) = delete;

    FBehaviorTreeBuilder& Composite(UBTCompositeNode* Node);
    template <typename T> FBehaviorTreeBuilder& Composite(const std::function<void(T&)>& Setup = {})
    {
        return Composite(Made<T>(Setup));
    }
    FBehaviorTreeBuilder& Selector(const FString& Name = FString());
    FBehaviorTreeBuilder& Sequence(const FString& Name = FString());
    FBehaviorTreeBuilder& End();

    FBehaviorTreeBuilder& Decorator(UBTDecorator* Node);
    template <typename T> FBehaviorTreeBuilder& Decorator(const std::function<void(T&)>& Setup = {})
    {
        return Decorator(Made<T>(Setup));
    }
    // A blackboard condition: set / not set for non-number keys.
    FBehaviorTreeBuilder& BlackboardCondition(FName KeyName,
                                              EBasicKeyOperation::Type Operation = EBasicKeyOperation::Set,
                                              EBTFlowAbortMode::Type AbortMode = EBTFlowAbortMode::None);
    // A blackboard comparison of a number key (int or enum with IntValue, float with FloatValue).
    FBehaviorTreeBuilder& BlackboardCompare(FName KeyName, EArithmeticKeyOperation::Type Operation,
                                            int32 IntValue, float FloatValue,
                                            EBTFlowAbortMode::Type AbortMode = EBTFlowAbortMode::None);

    FBehaviorTreeBuilder& Task(UBTTaskNode* Node);
    template <typename T> FBehaviorTreeBuilder& Task(const std::function<void(T&)>& Setup = {})
    {
        return Task(Made<T>(Setup));
    }
    FBehaviorTreeBuilder& MoveTo(FName KeyName, float AcceptableRadius = 5.f);
    FBehaviorTreeBuilder& Wait(float WaitTime, float RandomDeviation = 0.f);

    FBehaviorTreeBuilder& Service(UBTService* Node);
    template <typename T> FBehaviorTreeBuilder& Service(const std::function<void(T&)>& Setup = {})
    {
        return Service(Made<T>(Setup));
    }

    // Nothing went wrong and every composite was closed.
    bool IsValid() const { return !bFailed && Open.IsEmpty() && Tree.RootNode; }

private:
    template <typename T> T* Made(const std::function<void(T&)>& Setup)
    {
        T* Node = NewObject<T>(&Tree);
        if (Node && Setup)
            Setup(*Node);
        return Node;
    }
    // Adds Node under the open composite with the pending decorators.
    bool AddChild(UBTNode* Node);
    void Fail(const TCHAR* What);

    UBehaviorTree& Tree;
    TArray<UBTCompositeNode*> Open;
    TArray<UBTDecorator*> PendingDecorators;
    bool bFailed = false;
};
