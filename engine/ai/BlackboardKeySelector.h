#pragma once

#include "BlackboardTypes.h"
#include "NameTypes.h"
#include "Reflection.h"

class UBlackboardData;
class UBlackboardComponent;

// Names the blackboard key that a node reads or writes. Content (or a level) sets SelectedKeyName; the
// tree resolves it against its blackboard asset once, so nodes read by key ID.
struct FBlackboardKeySelector
{
    FBlackboardKeySelector() = default;
    FBlackboardKeySelector(FName InKeyName) : SelectedKeyName(InKeyName) {}

    FName SelectedKeyName;
    // The key type the name was found with, after ResolveSelectedKey.
    UClass* SelectedKeyType = nullptr;

    void ResolveSelectedKey(const UBlackboardData& BlackboardAsset);
    FBlackboard::FKey GetSelectedKeyID() const { return SelectedKeyID; }
    // The key's ID in this blackboard: the resolved one when the blackboard uses the asset it was resolved
    // against (or a child of it), else found by name.
    FBlackboard::FKey GetKeyID(const UBlackboardComponent& Blackboard) const;
    bool IsSet() const { return !SelectedKeyName.IsNone(); }
    bool operator==(const FBlackboardKeySelector& Other) const
    {
        return SelectedKeyName == Other.SelectedKeyName;
    }

private:
    FBlackboard::FKey SelectedKeyID = FBlackboard::InvalidKey;
    // Only compared, never followed: which asset the ID belongs to.
    const UBlackboardData* ResolvedAsset = nullptr;
};
DECLARE_STRUCT(FBlackboardKeySelector)
