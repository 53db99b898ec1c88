/*
 * Gives every node a name for logs and finds its block in a running tree's memory.
 */
#include "BTNode.h"

#include "BehaviorTreeComponent.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UBTNode, "/Script/AIModule")
void UBTNode::RegisterClass(TClassBuilder<UBTNode>& C)
{
    C.Flags(CLASS_Abstract).Config("Game");
    C.Property(MEMBER(NodeName), CPF_EditAnywhere);
}

UBTNode::UBTNode() = default;

FString UBTNode::GetNodeName() const
{
    return NodeName.IsEmpty() ? GetClass()->GetName() : NodeName;
}

// The offset belongs to the shared node, and OwnerComp decides which AI's memory it is applied to.
uint8* UBTNode::GetNodeMemory(UBehaviorTreeComponent& OwnerComp) const
{
    return OwnerComp.GetNodeMemory(MemoryOffset);
}
