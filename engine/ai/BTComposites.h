#pragma once

#include "BTCompositeNode.h"

// Runs its children in order until one succeeds; fails when none does.
class UBTComposite_Selector : public UBTCompositeNode
{
    DECLARE_CLASS(UBTComposite_Selector, UBTCompositeNode)
public:
    UBTComposite_Selector();
    int32 GetNextChildHandler(int32 PrevChild, EBTNodeResult::Type LastResult) const override;
};

// Runs its children in order until one fails; succeeds when all do.
class UBTComposite_Sequence : public UBTCompositeNode
{
    DECLARE_CLASS(UBTComposite_Sequence, UBTCompositeNode)
public:
    UBTComposite_Sequence();
    int32 GetNextChildHandler(int32 PrevChild, EBTNodeResult::Type LastResult) const override;
    bool CanAbortLowerPriority() const override { return false; }
};
