#pragma once

#include "BTNode.h"
#include "Reflection.h"

class UBTDecorator;
class UBTService;
class UBTTaskNode;

namespace BTSpecialChild
{
// The composite was just entered; no child has run yet.
inline constexpr int32 NotInitialized = -1;
// The composite is done.
inline constexpr int32 ReturnToParent = -2;
} // namespace BTSpecialChild

// One child of a composite: a composite or a task, and the decorators that must all pass to enter it.
struct FBTCompositeChild
{
    UBTCompositeNode* ChildComposite = nullptr;
    UBTTaskNode* ChildTask = nullptr;
    TArray<UBTDecorator*> Decorators;

    UBTNode* GetNode() const;
    bool operator==(const FBTCompositeChild& Other) const
    {
        return ChildComposite == Other.ChildComposite && ChildTask == Other.ChildTask &&
               Decorators == Other.Decorators;
    }
};
DECLARE_STRUCT(FBTCompositeChild)

// A node that runs its children in order; subclasses decide, from how a child ended, which runs next.
// Its services tick while anything under it runs.
class UBTCompositeNode : public UBTNode
{
    DECLARE_CLASS(UBTCompositeNode, UBTNode)
public:
    UBTCompositeNode();
    explicit UBTCompositeNode(const FObjectInitializer&) : UBTCompositeNode() {}

    TArray<FBTCompositeChild> Children;
    TArray<UBTService*> Services;

    // Adds a child (a composite or a task) guarded by Decorators. False, with a log line, for a null or
    // other kind of node, or once the tree has run.
    bool AddChild(UBTNode* Child, const TArray<UBTDecorator*>& Decorators = {});
    bool AddService(UBTService* Service);

    // The child to run after PrevChild ended with LastResult (PrevChild NotInitialized: the composite was
    // just entered), or ReturnToParent.
    virtual int32 GetNextChildHandler(int32 PrevChild, EBTNodeResult::Type LastResult) const;
    // What the composite ends with when it returns after a child ended with LastResult.
    virtual EBTNodeResult::Type GetReturnResult(int32 PrevChild, EBTNodeResult::Type LastResult) const;
    // Whether a decorator of a child may stop what runs under a later child (not in a sequence, where the
    // later children only run once the earlier ones succeeded).
    virtual bool CanAbortLowerPriority() const { return true; }

    int32 GetChildrenNum() const { return Children.Num(); }
    UBTNode* GetChildNode(int32 Index) const;

private:
    bool CanChange() const;
};
