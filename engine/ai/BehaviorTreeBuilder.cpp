/*
 * Builds a behaviour tree from a chain of calls, using a stack of open composites and a list of
 * decorators waiting for a child. Composite pushes, End pops, and each task or composite below the
 * root is attached to the top of the stack by AddChild, which hands over the waiting decorators.
 * Errors do not break the chain: they set bFailed, which nothing clears, and later calls carry on.
 */
#include "BehaviorTreeBuilder.h"

#include "BTTask_MoveTo.h"
#include "BTTask_Wait.h"
#include "Logging.h"

FBehaviorTreeBuilder::FBehaviorTreeBuilder(UBehaviorTree& InTree) : Tree(InTree) {}

// Looks for a chain that ended too early. IsValid can no longer be asked by now, so the log line
// is the only sign.
FBehaviorTreeBuilder::~FBehaviorTreeBuilder()
{
    if (!Open.IsEmpty())
        Fail(TEXT("composites left open"));
    if (!PendingDecorators.IsEmpty())
        Fail(TEXT("decorators with no child to guard"));
}

void FBehaviorTreeBuilder::Fail(const TCHAR* What)
{
    UE_LOG(LogEngine, Warning, TEXT("Behaviour tree %s: %s"), *Tree.GetName(), What);
    bFailed = true;
}

bool FBehaviorTreeBuilder::AddChild(UBTNode* Node)
{
    if (!Node)
    {
        Fail(TEXT("a node could not be made"));
        return false;
    }
    if (Open.IsEmpty())
    {
        Fail(TEXT("a node outside any composite"));
        return false;
    }
    const bool bAdded = Open.Last()->AddChild(Node, PendingDecorators);
    // Dropped even when the composite refuses the node; otherwise the decorators would guard the
    // next child instead.
    PendingDecorators.Reset();
    if (!bAdded)
        bFailed = true;
    return bAdded;
}

FBehaviorTreeBuilder& FBehaviorTreeBuilder::Composite(UBTCompositeNode* Node)
{
    if (!Node)
    {
        Fail(TEXT("a composite could not be made"));
        return *this;
    }
    if (Open.IsEmpty())
    {
        if (Tree.RootNode)
        {
            Fail(TEXT("a second root"));
            return *this;
        }
        // Decorators are kept with a parent's child entry and the root has no parent, so waiting
        // ones are reported and dropped, while the root itself is still taken.
        if (!PendingDecorators.IsEmpty())
            Fail(TEXT("decorators on the root"));
        PendingDecorators.Reset();
        Tree.RootNode = Node;
    }
    else if (!AddChild(Node))
        return *this;
    // Reached only by a node that found its place. A refused composite is not opened, so nodes
    // added after it go to whatever was open before.
    Open.Add(Node);
    return *this;
}

FBehaviorTreeBuilder& FBehaviorTreeBuilder::Selector(const FString& Name)
{
    return Composite<UBTComposite_Selector>(
        [&Name](UBTComposite_Selector& Node)
        {
            if (!Name.IsEmpty())
                Node.NodeName = Name;
        });
}

FBehaviorTreeBuilder& FBehaviorTreeBuilder::Sequence(const FString& Name)
{
    return Composite<UBTComposite_Sequence>(
        [&Name](UBTComposite_Sequence& Node)
        {
            if (!Name.IsEmpty())
                Node.NodeName = Name;
        });
}

FBehaviorTreeBuilder& FBehaviorTreeBuilder::End()
{
    if (Open.IsEmpty())
        Fail(TEXT("End with no composite open"));
    else
        Open.Pop();
    // Without the reset, a decorator written last inside a composite would guard that composite's
    // next sibling.
    if (!PendingDecorators.IsEmpty())
    {
        Fail(TEXT("decorators with no child to guard"));
        PendingDecorators.Reset();
    }
    return *this;
}

FBehaviorTreeBuilder& FBehaviorTreeBuilder::Decorator(UBTDecorator* Node)
{
    if (Node)
        PendingDecorators.Add(Node);
    else
        Fail(TEXT("a decorator could not be made"));
    return *this;
}

FBehaviorTreeBuilder& FBehaviorTreeBuilder::BlackboardCondition(FName KeyName,
                                                                EBasicKeyOperation::Type Operation,
                                                                EBTFlowAbortMode::Type AbortMode)
{
    return Decorator<UBTDecorator_Blackboard>(
        [=](UBTDecorator_Blackboard& Node)
        {
            Node.BlackboardKey.SelectedKeyName = KeyName;
            Node.BasicOperation = Operation;
            Node.FlowAbortMode = AbortMode;
        });
}

FBehaviorTreeBuilder& FBehaviorTreeBuilder::BlackboardCompare(FName KeyName,
                                                              EArithmeticKeyOperation::Type Operation,
                                                              int32 IntValue, float FloatValue,
                                                              EBTFlowAbortMode::Type AbortMode)
{
    return Decorator<UBTDecorator_Blackboard>(
        [=](UBTDecorator_Blackboard& Node)
        {
            Node.BlackboardKey.SelectedKeyName = KeyName;
            Node.ArithmeticOperation = Operation;
            Node.IntValue = IntValue;
            Node.FloatValue = FloatValue;
            Node.FlowAbortMode = AbortMode;
        });
}

FBehaviorTreeBuilder& FBehaviorTreeBuilder::Task(UBTTaskNode* Node)
{
    // The result can be ignored: AddChild has set bFailed on each of its failing paths.
    AddChild(Node);
    return *this;
}

FBehaviorTreeBuilder& FBehaviorTreeBuilder::MoveTo(FName KeyName, float AcceptableRadius)
{
    return Task<UBTTask_MoveTo>(
        [=](UBTTask_MoveTo& Node)
        {
            Node.BlackboardKey.SelectedKeyName = KeyName;
            Node.AcceptableRadius = AcceptableRadius;
        });
}

FBehaviorTreeBuilder& FBehaviorTreeBuilder::Wait(float WaitTime, float RandomDeviation)
{
    // Wait(3, 1) draws a time between 2 and 4 seconds each time the task starts.
    return Task<UBTTask_Wait>(
        [=](UBTTask_Wait& Node)
        {
            Node.WaitTime = WaitTime;
            Node.RandomDeviation = RandomDeviation;
        });
}

FBehaviorTreeBuilder& FBehaviorTreeBuilder::Service(UBTService* Node)
{
    // Goes to the composite on top of the stack, even straight after a task: a service written
    // after Wait belongs to the composite around it, not to the Wait.
    if (Open.IsEmpty())
        Fail(TEXT("a service with no composite open"));
    else if (!Open.Last()->AddService(Node))
        bFailed = true;
    return *this;
}
