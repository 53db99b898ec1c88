#pragma once

#include "BehaviorTreeTypes.h"
#include "Object.h"
#include "UnrealString.h"

class UBehaviorTree;
class UBehaviorTreeComponent;
class UBTCompositeNode;

// A node of a behaviour tree asset. Nodes are shared by every AI that runs the tree, so what a node keeps
// per AI lives in its node memory (GetInstanceMemorySize bytes, zeroed when the tree starts).
// A node belongs to one tree; the tree cannot change once it has run.
class UBTNode : public UObject
{
    DECLARE_CLASS(UBTNode, UObject)
public:
    UBTNode();
    explicit UBTNode(const FObjectInitializer&) : UBTNode() {}

    // Shown in logs; the class name when empty.
    FString NodeName;

    virtual uint16 GetInstanceMemorySize() const { return 0; }
    // Once, when the tree is prepared: resolve blackboard keys against the tree's asset here.
    virtual void InitializeFromAsset(UBehaviorTree& Asset) { (void)Asset; }

    FString GetNodeName() const;
    UBehaviorTree* GetTreeAsset() const { return TreeAsset; }
    UBTCompositeNode* GetParentNode() const { return ParentNode; }
    // Depth-first position in the tree: lower runs first, so it has the higher priority.
    int32 GetExecutionIndex() const { return ExecutionIndex; }
    // The last position inside this node's branch (its own for a leaf).
    int32 GetLastExecutionIndex() const { return LastExecutionIndex; }
    int32 GetTreeDepth() const { return TreeDepth; }
    // This node's block in the running tree's memory.
    uint8* GetNodeMemory(UBehaviorTreeComponent& OwnerComp) const;

private:
    friend class UBehaviorTree;
    UBehaviorTree* TreeAsset = nullptr;
    UBTCompositeNode* ParentNode = nullptr;
    int32 ExecutionIndex = INDEX_NONE;
    int32 LastExecutionIndex = INDEX_NONE;
    int32 MemoryOffset = 0;
    int32 TreeDepth = 0;
};
