/*
 * Builds the child and service lists of a tree's inner nodes and gives the plain running order
 * that subclasses refine. AddChild and AddService both ask CanChange first, so the lists are
 * closed once the owning tree is initialized. While the tree runs, GetNextChildHandler picks the
 * next child by index, and GetReturnResult turns the last child's result into the composite's own.
 */
#include "BTCompositeNode.h"

#include "BTDecorator.h"
#include "BTService.h"
#include "BTTaskNode.h"
#include "BehaviorTree.h"
#include "Logging.h"
#include "Reflection.h"

IMPLEMENT_STRUCT(FBTCompositeChild, "/Script/AIModule")
{
    S.Property(MEMBER(ChildComposite));
    S.Property(MEMBER(ChildTask));
    S.Property(MEMBER(Decorators));
}

// Null when neither pointer is set, which AddChild uses to recognise a node of the wrong kind.
UBTNode* FBTCompositeChild::GetNode() const
{
    return ChildComposite ? static_cast<UBTNode*>(ChildComposite) : static_cast<UBTNode*>(ChildTask);
}

IMPLEMENT_CLASS(UBTCompositeNode, "/Script/AIModule")
void UBTCompositeNode::RegisterClass(TClassBuilder<UBTCompositeNode>& C)
{
    C.Flags(CLASS_Abstract);
    C.Property(MEMBER(Children));
    C.Property(MEMBER(Services));
}

UBTCompositeNode::UBTCompositeNode() = default;

// A composite that has no tree among its outers can still change.
bool UBTCompositeNode::CanChange() const
{
    const UBehaviorTree* Tree = GetTypedOuter<UBehaviorTree>();
    if (Tree && Tree->IsInitialized())
    {
        UE_LOG(LogEngine, Warning, TEXT("%s: the tree %s has run already and cannot change"), *GetNodeName(),
               *Tree->GetName());
        return false;
    }
    return true;
}

bool UBTCompositeNode::AddChild(UBTNode* Child, const TArray<UBTDecorator*>& Decorators)
{
    if (!CanChange())
        return false;
    FBTCompositeChild Entry;
    // At most one of the casts gives a node. The composite itself is refused as well, since a node
    // under itself would make the tree endless.
    Entry.ChildComposite = Cast<UBTCompositeNode>(Child);
    Entry.ChildTask = Cast<UBTTaskNode>(Child);
    if (!Entry.GetNode() || Child == this)
    {
        UE_LOG(LogEngine, Warning, TEXT("%s: a child must be a composite or a task node"), *GetNodeName());
        return false;
    }
    for (UBTDecorator* Decorator : Decorators)
        if (Decorator)
            Entry.Decorators.Add(Decorator);
    Children.Add(Entry);
    return true;
}

bool UBTCompositeNode::AddService(UBTService* Service)
{
    if (!Service || !CanChange())
        return false;
    Services.Add(Service);
    return true;
}

UBTNode* UBTCompositeNode::GetChildNode(int32 Index) const
{
    return Children.IsValidIndex(Index) ? Children[Index].GetNode() : nullptr;
}

// With three children, -1 gives 0, 0 gives 1, and 2 gives ReturnToParent. With no children, entry
// itself gives ReturnToParent, as 0 is not below 0.
int32 UBTCompositeNode::GetNextChildHandler(int32 PrevChild, EBTNodeResult::Type) const
{
    const int32 Next = PrevChild + 1;
    return Next < Children.Num() ? Next : BTSpecialChild::ReturnToParent;
}

EBTNodeResult::Type UBTCompositeNode::GetReturnResult(int32 PrevChild, EBTNodeResult::Type LastResult) const
{
    // A composite with nothing to run fails, and so does one whose last child was aborted.
    if (PrevChild == BTSpecialChild::NotInitialized || LastResult == EBTNodeResult::Aborted)
        return EBTNodeResult::Failed;
    // The last child's result stands for the whole composite: a selector that ran out of children
    // ends with the last failure, a sequence with the last success.
    return LastResult;
}
