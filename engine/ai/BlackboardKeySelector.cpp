/*
 * Turns a selected key name into an ID ahead of use, and falls back to a lookup by name for a
 * blackboard whose asset does not share those IDs.
 */
#include "BlackboardKeySelector.h"

#include "BlackboardComponent.h"
#include "BlackboardData.h"
#include "Reflection.h"

IMPLEMENT_STRUCT(FBlackboardKeySelector, "/Script/AIModule")
{
    S.Property(MEMBER(SelectedKeyName), CPF_EditAnywhere);
    S.Property(MEMBER(SelectedKeyType), CPF_EditAnywhere);
}

void FBlackboardKeySelector::ResolveSelectedKey(const UBlackboardData& BlackboardAsset)
{
    SelectedKeyID = BlackboardAsset.GetKeyID(SelectedKeyName);
    SelectedKeyType = BlackboardAsset.GetKeyType(SelectedKeyID);
    ResolvedAsset = &BlackboardAsset;
}

FBlackboard::FKey FBlackboardKeySelector::GetKeyID(const UBlackboardComponent& Blackboard) const
{
    const UBlackboardData* Asset = Blackboard.GetBlackboardAsset();
    if (!Asset)
        return FBlackboard::InvalidKey;
    // A child asset keeps its parent's key IDs, so the stored ID holds for it too; an unrelated
    // asset may number the same name differently.
    if (ResolvedAsset && (Asset == ResolvedAsset || Asset->IsChildOf(ResolvedAsset)))
        return SelectedKeyID;
    return Blackboard.GetKeyID(SelectedKeyName);
}
