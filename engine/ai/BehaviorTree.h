#pragma once

#include "Object.h"

class UBlackboardData;
class UBTCompositeNode;
class UBTDecorator;
class UBTNode;

// A behaviour tree asset: its root composite and the blackboard asset its nodes read. Content builds one
// in code (FBehaviorTreeBuilder). The first run prepares it (positions, node memory, blackboard keys);
// from then on it cannot change.
class UBehaviorTree : public UObject
{
    DECLARE_CLASS(UBehaviorTree, UObject)
public:
    UBehaviorTree() = default;

    UBTCompositeNode* RootNode = nullptr;
    UBlackboardData* BlackboardAsset = nullptr;

    // Prepares the tree once; false, with a log line, for a tree without a root or one whose nodes are
    // shared or form a loop (such a tree does not run).
    bool EnsureInitialized();
    bool IsInitialized() const { return bInitialized; }

    int32 GetInstanceMemorySize() const { return InstanceMemorySize; }
    // Composites on the longest path from the root, root included.
    int32 GetMaxCompositeDepth() const { return MaxCompositeDepth; }
    int32 GetNumServices() const { return NumServices; }
    int32 GetNumNodes() const { return Nodes.Num(); }
    // Decorators with an abort mode, in execution order.
    const TArray<UBTDecorator*>& GetObservingDecorators() const { return ObservingDecorators; }

private:
    bool InitializeComposite(UBTCompositeNode& Composite, int32 Depth, int32& NextIndex);
    bool AddNode(UBTNode& Node, UBTCompositeNode* Parent, int32 Depth, int32& NextIndex);

    bool bInitialized = false;
    bool bInitializationFailed = false;
    int32 InstanceMemorySize = 0;
    int32 MaxCompositeDepth = 0;
    int32 NumServices = 0;
    TArray<UBTNode*> Nodes;
    TArray<UBTDecorator*> ObservingDecorators;
};
