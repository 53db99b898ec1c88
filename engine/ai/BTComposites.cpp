/*
 * Two opposite stopping rules on top of the base class's step to the next child.
 */
#include "BTComposites.h"

#include "Reflection.h"

IMPLEMENT_CLASS(UBTComposite_Selector, "/Script/AIModule")
void UBTComposite_Selector::RegisterClass(TClassBuilder<UBTComposite_Selector>&) {}

UBTComposite_Selector::UBTComposite_Selector()
{
    NodeName = FString("Selector");
}

int32 UBTComposite_Selector::GetNextChildHandler(int32 PrevChild, EBTNodeResult::Type LastResult) const
{
    // On entry LastResult belongs to no child of this composite, so it is not looked at and the
    // first child is chosen.
    if (PrevChild != BTSpecialChild::NotInitialized && LastResult == EBTNodeResult::Succeeded)
        return BTSpecialChild::ReturnToParent;
    return UBTCompositeNode::GetNextChildHandler(PrevChild, LastResult);
}

IMPLEMENT_CLASS(UBTComposite_Sequence, "/Script/AIModule")
void UBTComposite_Sequence::RegisterClass(TClassBuilder<UBTComposite_Sequence>&) {}

UBTComposite_Sequence::UBTComposite_Sequence()
{
    NodeName = FString("Sequence");
}

int32 UBTComposite_Sequence::GetNextChildHandler(int32 PrevChild, EBTNodeResult::Type LastResult) const
{
    // Anything but success stops the sequence, an aborted child included; the base class then
    // reports that abort as Failed.
    if (PrevChild != BTSpecialChild::NotInitialized && LastResult != EBTNodeResult::Succeeded)
        return BTSpecialChild::ReturnToParent;
    return UBTCompositeNode::GetNextChildHandler(PrevChild, LastResult);
}
