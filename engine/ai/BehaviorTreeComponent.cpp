/*
 * Runs one behaviour tree: a stack of composites leads from the root to the running task, and a
 * search moves along it when that task ends. Each tick serves the task, the services and the
 * changed blackboard keys, and only then does ProcessExecution act on a restart or a finished
 * task. Nodes may stop or restart the tree from inside their callbacks, so Generation is raised
 * with each such change; code that has called a node compares it and leaves when it differs.
 */
#include "BehaviorTreeComponent.h"

#include "AIController.h"
#include "BTCompositeNode.h"
#include "BTDecorator.h"
#include "BTTaskNode.h"
#include "BehaviorTree.h"
#include "BlackboardComponent.h"
#include "Logging.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UBehaviorTreeComponent, "/Script/AIModule")
void UBehaviorTreeComponent::RegisterClass(TClassBuilder<UBehaviorTreeComponent>& C)
{
    C.Property(MEMBER(TreeAsset), CPF_Transient | CPF_Protected);
    C.Function(MEMBER(RestartTree), FUNC_BlueprintCallable);
    C.Function(MEMBER(StopTree), FUNC_BlueprintCallable);
}

UBehaviorTreeComponent::UBehaviorTreeComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
}

// ---- Control ----

bool UBehaviorTreeComponent::StartTree(UBehaviorTree& Asset, EBTExecutionMode::Type ExecuteMode)
{
    if (!Asset.EnsureInitialized())
    {
        UE_LOG(LogEngine, Warning, TEXT("%s: behaviour tree %s cannot run"), *GetName(), *Asset.GetName());
        return false;
    }
    // The old run's task and services are ended before the memory they use is replaced.
    if (bRunning)
        StopTree();
    ++Generation;
    TreeAsset = &Asset;
    ExecutionMode = ExecuteMode;
    // Everything the run needs, once: nothing grows while it runs.
    InstanceMemory.Init(0, FMath::Max(Asset.GetInstanceMemorySize(), 8));
    Stack.Reset();
    Stack.Reserve(Asset.GetMaxCompositeDepth() + 1);
    ActiveServices.Reset(Asset.GetNumServices());
    MessageObservers.Reset();
    MessageObservers.Reserve(4);
    ClearChangedKeys();
    bRunning = true;
    // Nothing executes here; the first search starts from the root in the next tick that reaches
    // ProcessExecution.
    bRestartPending = true;
    bWarnedRunaway = false;
    if (AIOwner)
        if (UBlackboardComponent* Blackboard = AIOwner->GetBlackboardComponent())
        {
            CacheBlackboardComponent(Blackboard);
            Blackboard->CacheBrainComponent(*this);
        }
    return true;
}

void UBehaviorTreeComponent::StopTree()
{
    if (!bRunning)
        return;
    // Raised before any callback, so a search or tick further up the call stack sees the change
    // and returns instead of using the emptied stack.
    const uint32 StopGeneration = ++Generation;
    bRunning = false;
    bRestartPending = false;
    // The task and the services are user code: one that starts a tree again has the last word.
    AbortActiveTask();
    if (Generation != StopGeneration)
        return;
    ActiveServices.Clear(*this, Generation);
    if (Generation != StopGeneration)
        return;
    Stack.Reset();
    MessageObservers.Reset();
    ClearChangedKeys();
}

void UBehaviorTreeComponent::RestartTree()
{
    if (!TreeAsset)
        return;
    if (!bRunning)
    {
        StartTree(*TreeAsset, ExecutionMode);
        return;
    }
    // The task ends now, but the new search waits for ProcessExecution, so a task may call this
    // from its own code without being run again inside itself.
    const uint32 RestartGeneration = ++Generation;
    bRestartPending = true;
    AbortActiveTask();
    if (Generation != RestartGeneration)
        return;
    Stack.Reset();
    UpdateActiveServices();
}

void UBehaviorTreeComponent::StartLogic()
{
    if (TreeAsset && !bRunning)
        StartTree(*TreeAsset, ExecutionMode);
}

void UBehaviorTreeComponent::RestartLogic()
{
    RestartTree();
}

void UBehaviorTreeComponent::StopLogic(const FString&)
{
    StopTree();
}

void UBehaviorTreeComponent::EndPlay(EEndPlayReason Reason)
{
    // Stopped first, so the task is aborted and the services are cleared before the base class
    // ends play.
    StopTree();
    UBrainComponent::EndPlay(Reason);
}

uint8* UBehaviorTreeComponent::GetNodeMemory(int32 Offset)
{
    // An offset outside the block gives its start, which exists even for a tree without node
    // memory because StartTree allocates at least 8 bytes.
    return InstanceMemory.IsValidIndex(Offset) ? InstanceMemory.GetData() + Offset : InstanceMemory.GetData();
}

bool UBehaviorTreeComponent::IsExecutingBranch(const UBTNode* Node, int32 ChildIndex) const
{
    if (!ActiveTask || !Node)
        return false;
    const UBTNode* Branch = Node;
    if (ChildIndex >= 0)
    {
        const UBTCompositeNode* Composite = Cast<UBTCompositeNode>(const_cast<UBTNode*>(Node));
        Branch = Composite ? Composite->GetChildNode(ChildIndex) : nullptr;
        if (!Branch)
            return false;
    }
    // The indices of a subtree are consecutive: a branch numbered 3 to 7 holds active task 5, but
    // not 8.
    const int32 Active = ActiveTask->GetExecutionIndex();
    return Active >= Branch->GetExecutionIndex() && Active <= Branch->GetLastExecutionIndex();
}

// ---- Tasks ----

void UBehaviorTreeComponent::FinishLatentTask(const UBTTaskNode& TaskNode, EBTNodeResult::Type TaskResult)
{
    if (TaskResult == EBTNodeResult::InProgress)
        return;
    // Called from inside ExecuteTask: the node is not active yet, so the result is kept for
    // ExecuteTaskNode, which uses it only if ExecuteTask returns InProgress.
    if (&TaskNode == ExecutingTask)
    {
        bExecutingTaskFinished = true;
        ExecutingTaskResult = TaskResult;
    }
    else if (&TaskNode == ActiveTask && TaskState == ETaskState::Running)
    {
        // Only marks the task; EndTask and the search follow in ProcessExecution. A second call
        // finds the state changed and is ignored, so the first result stands.
        TaskState = ETaskState::Finished;
        PendingTaskResult = TaskResult;
    }
}

void UBehaviorTreeComponent::RegisterMessageObserver(const UBTTaskNode& TaskNode, FName MessageType,
                                                     int32 RequestID)
{
    MessageObservers.Add({&TaskNode, MessageType, RequestID});
}

void UBehaviorTreeComponent::UnregisterMessageObservers(const UBTTaskNode& TaskNode)
{
    MessageObservers.RemoveAll([&TaskNode](const FMessageObserver& Observer)
                               { return Observer.Task == &TaskNode; });
}

void UBehaviorTreeComponent::HandleMessage(const FAIMessage& Message)
{
    // ActiveTask is set after ExecuteTask has returned, so a message sent from within ExecuteTask
    // is dropped here.
    if (!bRunning || !ActiveTask || TaskState != ETaskState::Running)
        return;
    const int32 Index = MessageObservers.IndexOfByPredicate(
        [this, &Message](const FMessageObserver& Observer)
        {
            return Observer.Task == ActiveTask && Observer.Message == Message.MessageName &&
                   FAIRequestID(static_cast<uint32>(Observer.RequestID)).IsEquivalent(Message.RequestID);
        });
    if (Index == INDEX_NONE)
        return;
    UBTTaskNode* Task = ActiveTask;
    Task->OnMessage(*this, Task->GetNodeMemory(*this), Message.MessageName,
                    static_cast<int32>(Message.RequestID.GetID()), Message.bSuccess);
}

EBTNodeResult::Type UBehaviorTreeComponent::ExecuteTaskNode(UBTTaskNode& Task)
{
    ExecutingTask = &Task;
    bExecutingTaskFinished = false;
    EBTNodeResult::Type Result = Task.ExecuteTask(*this, Task.GetNodeMemory(*this));
    ExecutingTask = nullptr;
    // Finished from inside its own ExecuteTask.
    if (Result == EBTNodeResult::InProgress && bExecutingTaskFinished)
        Result = ExecutingTaskResult;
    return Result;
}

void UBehaviorTreeComponent::EndTask(UBTTaskNode& Task, EBTNodeResult::Type Result)
{
    UnregisterMessageObservers(Task);
    if (Task.bNotifyTaskFinished)
        Task.OnTaskFinished(*this, Task.GetNodeMemory(*this), Result);
}

void UBehaviorTreeComponent::AbortActiveTask()
{
    UBTTaskNode* Task = ActiveTask;
    if (!Task)
        return;
    // Kept because it decides how the task ends: a running one is aborted, while one that finished
    // earlier in the same tick reports its own result. A Wait that ran out just before an observer
    // fired still ends as Succeeded.
    const ETaskState State = TaskState;
    // Cleared first: whatever the abort calls back (a finished move's message) finds no running task.
    ActiveTask = nullptr;
    TaskState = ETaskState::None;
    UnregisterMessageObservers(*Task);
    if (State == ETaskState::Running)
        Task->AbortTask(*this, Task->GetNodeMemory(*this));
    EndTask(*Task, State == ETaskState::Running ? EBTNodeResult::Aborted : PendingTaskResult);
}

// ---- Search ----

void UBehaviorTreeComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                           FActorComponentTickFunction* ThisTickFunction)
{
    UBrainComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!bRunning || bIsPaused)
        return;
    const uint32 StartGeneration = Generation;
    if (ActiveTask && TaskState == ETaskState::Running && ActiveTask->bNotifyTick)
        ActiveTask->TickTask(*this, ActiveTask->GetNodeMemory(*this), DeltaTime);
    // The task may have stopped or restarted the tree; the rest of the tick would then work for a
    // run that is over.
    if (Generation != StartGeneration || !bRunning)
        return;
    ActiveServices.Tick(*this, DeltaTime, Generation);
    if (Generation != StartGeneration || !bRunning)
        return;
    EvaluateObservers();
    ProcessExecution();
}

void UBehaviorTreeComponent::ProcessExecution()
{
    if (!bRunning || !TreeAsset || !TreeAsset->RootNode)
        return;
    if (bRestartPending)
    {
        bRestartPending = false;
        const uint32 StartGeneration = Generation;
        AbortActiveTask();
        if (Generation != StartGeneration || !bRunning)
            return;
        Stack.Reset();
        Stack.Add({TreeAsset->RootNode, BTSpecialChild::NotInitialized});
        RunSearch(EBTNodeResult::Failed);
        return;
    }
    if (ActiveTask && TaskState == ETaskState::Finished)
    {
        UBTTaskNode* Task = ActiveTask;
        const EBTNodeResult::Type Result = PendingTaskResult;
        // Cleared before EndTask, so an OnTaskFinished that stops or restarts the tree finds no
        // active task to end a second time.
        ActiveTask = nullptr;
        TaskState = ETaskState::None;
        const uint32 StartGeneration = Generation;
        EndTask(*Task, Result);
        // The stack still ends in the task's parent with this child current, so the search goes on
        // from there rather than from the root.
        if (Generation == StartGeneration)
            RunSearch(Result);
    }
}

void UBehaviorTreeComponent::RunSearch(EBTNodeResult::Type LastResult)
{
    const uint32 StartGeneration = Generation;
    // A pass from the root visits each node at most once with the stock composites; the bound only stops
    // a composite that keeps going back.
    int32 Budget = TreeAsset->GetNumNodes() * 4 + 16;
    // Entering a child, skipping one and leaving a composite each cost a step; 10 nodes allow 10 *
    // 4 + 16 = 56 of them.
    while (Budget-- > 0)
    {
        if (Stack.IsEmpty())
        {
            OnTreeFinished();
            return;
        }
        // A reference into the stack, so it must not be used after the Add or Pop below.
        FStackEntry& Top = Stack.Last();
        UBTCompositeNode* Composite = Top.Node;
        const int32 Next = Composite->GetNextChildHandler(Top.CurrentChild, LastResult);
        if (Next == BTSpecialChild::ReturnToParent || !Composite->Children.IsValidIndex(Next))
        {
            LastResult = Composite->GetReturnResult(Top.CurrentChild, LastResult);
            Stack.Pop();
            continue;
        }
        // Stored before the decorators are asked, so a blocked child counts as tried when the
        // composite next chooses.
        Top.CurrentChild = Next;
        const FBTCompositeChild& Child = Composite->Children[Next];
        const bool bPasses = PassesDecorators(Child.Decorators);
        if (Generation != StartGeneration)
            return;
        if (!bPasses)
        {
            // To the composite, a blocked child looks just like one that ran and failed.
            LastResult = EBTNodeResult::Failed;
            continue;
        }
        if (Child.ChildComposite)
        {
            Stack.Add({Child.ChildComposite, BTSpecialChild::NotInitialized});
            LastResult = EBTNodeResult::Failed;
            continue;
        }
        UBTTaskNode* Task = Child.ChildTask;
        const EBTNodeResult::Type Result = Task ? ExecuteTaskNode(*Task) : EBTNodeResult::Failed;
        if (Generation != StartGeneration)
            return;
        if (Result == EBTNodeResult::InProgress)
        {
            ActiveTask = Task;
            TaskState = ETaskState::Running;
            // Updated once the search has settled and not on the way, so composites tried and left
            // during the search never have their services listed.
            UpdateActiveServices();
            return;
        }
        if (Task)
            EndTask(*Task, Result);
        if (Generation != StartGeneration)
            return;
        LastResult = Result;
    }
    if (!bWarnedRunaway)
        UE_LOG(LogEngine, Warning, TEXT("%s: behaviour tree %s keeps going back without end; restarting it"),
               *GetName(), *TreeAsset->GetName());
    bWarnedRunaway = true;
    // The next tick begins again at the root, so a runaway composite costs one budget per tick
    // instead of hanging the game.
    Stack.Reset();
    bRestartPending = true;
}

bool UBehaviorTreeComponent::PassesDecorators(const TArray<UBTDecorator*>& Decorators)
{
    for (const UBTDecorator* Decorator : Decorators)
        if (!Decorator->EvaluateCondition(*this, Decorator->GetNodeMemory(*this)))
            return false;
    return true;
}

void UBehaviorTreeComponent::OnTreeFinished()
{
    UpdateActiveServices();
    // Looping waits for the next tick, so a tree whose tasks all finish at once makes one pass per
    // tick instead of spinning.
    if (ExecutionMode == EBTExecutionMode::Looped)
        bRestartPending = true;
    else
        StopTree();
}

// ---- Observers ----

void UBehaviorTreeComponent::OnBlackboardKeyChanged(const UBlackboardComponent&, FBlackboard::FKey Key)
{
    if (!bRunning || Key == FBlackboard::InvalidKey)
        return;
    // One bit per key, 64 to a word: key 70 sets bit 6 of word 1. Only a mark is made, since the
    // change may come from inside a node's own callback; EvaluateObservers reads the marks later
    // in the tick.
    ChangedKeys[Key >> 6] |= uint64(1) << (Key & 63);
    bAnyKeyChanged = true;
}

void UBehaviorTreeComponent::ClearChangedKeys()
{
    for (uint64& Bits : ChangedKeys)
        Bits = 0;
    bAnyKeyChanged = false;
}

bool UBehaviorTreeComponent::EvaluateObservers()
{
    if (!bAnyKeyChanged)
        return false;
    uint64 Changed[4];
    for (int32 Index = 0; Index < 4; ++Index)
        Changed[Index] = ChangedKeys[Index];
    // Cleared before any condition is asked, so a key changed during the evaluation stays marked
    // for the next tick.
    ClearChangedKeys();
    if (!ActiveTask || bRestartPending || !TreeAsset)
        return false;
    const int32 Active = ActiveTask->GetExecutionIndex();
    for (UBTDecorator* Decorator : TreeAsset->GetObservingDecorators())
    {
        const FBlackboard::FKey Key = Decorator->GetObservedKey(*this);
        if (Key == FBlackboard::InvalidKey || !(Changed[Key >> 6] & (uint64(1) << (Key & 63))))
            continue;
        const UBTCompositeNode* Parent = Decorator->GetParentNode();
        const UBTNode* Guarded = Parent ? Parent->GetChildNode(Decorator->GetChildIndex()) : nullptr;
        if (!Guarded)
            continue;
        const EBTFlowAbortMode::Type Mode = Decorator->FlowAbortMode;
        const bool bOnBranch = IsExecutingBranch(Guarded);
        bool bAbort = false;
        // Self gives up the guarded branch when its condition no longer holds. LowerPriority takes
        // over when the condition holds now and the task lies after the branch but inside the same
        // parent: with the branch at 3 to 4 and the parent ending at 9, task 6 is interrupted,
        // task 2 or 12 is not.
        if (bOnBranch && (Mode == EBTFlowAbortMode::Self || Mode == EBTFlowAbortMode::Both))
            bAbort = !Decorator->EvaluateCondition(*this, Decorator->GetNodeMemory(*this));
        else if (!bOnBranch && (Mode == EBTFlowAbortMode::LowerPriority || Mode == EBTFlowAbortMode::Both) &&
                 Parent->CanAbortLowerPriority() && Active > Guarded->GetLastExecutionIndex() &&
                 Active <= Parent->GetLastExecutionIndex())
            bAbort = Decorator->EvaluateCondition(*this, Decorator->GetNodeMemory(*this));
        if (bAbort)
        {
            // The tree is searched again from the root, and the old task stays active until
            // ProcessExecution aborts it. One restart is enough, so later decorators are not
            // asked.
            ++Generation;
            bRestartPending = true;
            return true;
        }
    }
    return false;
}

// ---- Services ----

void UBehaviorTreeComponent::UpdateActiveServices()
{
    ActiveServices.BeginUpdate();
    // Listed from the root down to the task; a task that has finished adds nothing.
    for (const FStackEntry& Entry : Stack)
        ActiveServices.Add(Entry.Node->Services);
    if (ActiveTask && TaskState == ETaskState::Running)
        ActiveServices.Add(ActiveTask->Services);
    ActiveServices.EndUpdate(*this, Generation);
}
