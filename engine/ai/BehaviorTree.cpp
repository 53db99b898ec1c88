/*
 * Turns linked nodes into a tree that can run: a depth-first walk gives each node its parent,
 * depth, position and place in node memory. EnsureInitialized starts the walk at the root, AddNode
 * registers one node, and InitializeComposite sends a composite's services, decorators and
 * children back through AddNode. The totals they gather size the buffers of a run. Only when the
 * whole walk has succeeded are the nodes told to read the asset.
 */
#include "BehaviorTree.h"

#include "BTCompositeNode.h"
#include "BTDecorator.h"
#include "BTService.h"
#include "BTTaskNode.h"
#include "BlackboardData.h"
#include "Logging.h"
#include "Reflection.h"
#include "UnrealMathUtility.h"

IMPLEMENT_CLASS(UBehaviorTree, "/Script/AIModule")
void UBehaviorTree::RegisterClass(TClassBuilder<UBehaviorTree>& C)
{
    C.Property(MEMBER(RootNode));
    C.Property(MEMBER(BlackboardAsset), CPF_EditAnywhere);
}

namespace
{
// Node memory blocks start at this alignment.
constexpr int32 NodeMemoryAlignment = 8;
// Deeper trees are refused: nothing real comes near, and the runner keeps one entry per level.
constexpr int32 MaxTreeDepth = 64;
} // namespace

bool UBehaviorTree::EnsureInitialized()
{
    if (bInitialized)
        return true;
    // A failed walk is remembered and not repeated; a missing root is not, so a root set later
    // still gets its chance.
    if (bInitializationFailed)
        return false;
    if (!RootNode)
    {
        UE_LOG(LogEngine, Warning, TEXT("Behaviour tree %s has no root node"), *GetName());
        return false;
    }
    Nodes.Reset();
    ObservingDecorators.Reset();
    InstanceMemorySize = 0;
    MaxCompositeDepth = 0;
    NumServices = 0;
    int32 NextIndex = 0;
    if (!AddNode(*RootNode, nullptr, 0, NextIndex))
    {
        bInitializationFailed = true;
        Nodes.Reset();
        ObservingDecorators.Reset();
        return false;
    }
    // Done after the walk, so every node has its position and memory offset by the time one of
    // them reads the asset.
    for (UBTNode* Node : Nodes)
        Node->InitializeFromAsset(*this);
    bInitialized = true;
    return true;
}

bool UBehaviorTree::AddNode(UBTNode& Node, UBTCompositeNode* Parent, int32 Depth, int32& NextIndex)
{
    if (Nodes.Contains(&Node))
    {
        UE_LOG(LogEngine, Warning, TEXT("Behaviour tree %s: node %s appears twice (a shared node or a loop)"),
               *GetName(), *Node.GetNodeName());
        return false;
    }
    if (Depth > MaxTreeDepth)
    {
        UE_LOG(LogEngine, Warning, TEXT("Behaviour tree %s is deeper than %d levels"), *GetName(),
               MaxTreeDepth);
        return false;
    }
    // Registered before its children are walked, which is what lets the check above catch a loop
    // back to an ancestor.
    Nodes.Add(&Node);
    Node.TreeAsset = this;
    Node.ParentNode = Parent;
    Node.TreeDepth = Depth;
    Node.ExecutionIndex = NextIndex++;
    if (const uint16 Size = Node.GetInstanceMemorySize(); Size > 0)
    {
        Node.MemoryOffset = InstanceMemorySize;
        // Rounds up to whole blocks so that the next offset stays aligned: 12 bytes take (12 + 7)
        // / 8 * 8 = 16.
        InstanceMemorySize += (Size + NodeMemoryAlignment - 1) / NodeMemoryAlignment * NodeMemoryAlignment;
    }
    if (UBTCompositeNode* Composite = Cast<UBTCompositeNode>(&Node))
    {
        MaxCompositeDepth = FMath::Max(MaxCompositeDepth, Depth + 1);
        if (!InitializeComposite(*Composite, Depth, NextIndex))
            return false;
    }
    else if (UBTTaskNode* Task = Cast<UBTTaskNode>(&Node))
    {
        for (UBTService* Service : Task->Services)
            if (Service && !AddNode(*Service, Parent, Depth + 1, NextIndex))
                return false;
        NumServices += Task->Services.Num();
    }
    // Everything below the node was numbered in between, so ExecutionIndex to LastExecutionIndex
    // covers its subtree and one range test tells whether a task lies in it.
    Node.LastExecutionIndex = NextIndex - 1;
    return true;
}

bool UBehaviorTree::InitializeComposite(UBTCompositeNode& Composite, int32 Depth, int32& NextIndex)
{
    // The order of this walk is the numbering: a root with one service and one child guarded by
    // one decorator gives root 0, service 1, decorator 2, child 3.
    for (UBTService* Service : Composite.Services)
        if (Service && !AddNode(*Service, &Composite, Depth + 1, NextIndex))
            return false;
    NumServices += Composite.Services.Num();
    for (int32 ChildIndex = 0; ChildIndex < Composite.Children.Num(); ++ChildIndex)
    {
        FBTCompositeChild& Child = Composite.Children[ChildIndex];
        for (UBTDecorator* Decorator : Child.Decorators)
        {
            if (!Decorator)
                continue;
            if (!AddNode(*Decorator, &Composite, Depth + 1, NextIndex))
                return false;
            Decorator->ChildIndex = ChildIndex;
            if (Decorator->FlowAbortMode != EBTFlowAbortMode::None)
                ObservingDecorators.Add(Decorator);
        }
        UBTNode* ChildNode = Child.GetNode();
        if (!ChildNode)
        {
            UE_LOG(LogEngine, Warning, TEXT("Behaviour tree %s: child %d of %s has no node"), *GetName(),
                   ChildIndex, *Composite.GetNodeName());
            return false;
        }
        if (!AddNode(*ChildNode, &Composite, Depth + 1, NextIndex))
            return false;
    }
    return true;
}
