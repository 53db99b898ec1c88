#pragma once

#include "BlackboardKeyType.h"
#include "BlackboardTypes.h"

// One key of a blackboard asset: its name and its type.
struct FBlackboardEntry
{
    FName EntryName;
    UBlackboardKeyType* KeyType = nullptr;
    // Kept in step across every blackboard of this asset (not used by this engine: one value each).
    bool bInstanceSynced = false;

    bool operator==(const FBlackboardEntry& Other) const
    {
        return EntryName == Other.EntryName && KeyType == Other.KeyType &&
               bInstanceSynced == Other.bInstanceSynced;
    }
};
DECLARE_STRUCT(FBlackboardEntry)

// A blackboard asset: the typed keys that a blackboard component holds values for. A parent's keys come
// first (same IDs in both), so a tree written for the parent runs on the child. Content builds one in code:
//   UBlackboardData* Keys = Engine.CreateAsset<UBlackboardData>("/Game/AI/BB_Sentinel");
//   Keys->AddKey<UBlackboardKeyType_Object>("TargetActor")->BaseClass = AActor::StaticClass();
//   Keys->AddKey<UBlackboardKeyType_Vector>("PatrolLocation");
//   Keys->AddKey<UBlackboardKeyType_Bool>("isStun");
class UBlackboardData : public UObject
{
    DECLARE_CLASS(UBlackboardData, UObject)
public:
    UBlackboardData() = default;

    UBlackboardData* Parent = nullptr;
    TArray<FBlackboardEntry> Keys;

    // Adds a key of type T, made inside this asset; null (and a log line) when the name is taken, by
    // this asset or its parents, or the asset is full.
    template <typename T> T* AddKey(FName KeyName)
    {
        return static_cast<T*>(AddKey(KeyName, T::StaticClass()));
    }
    UBlackboardKeyType* AddKey(FName KeyName, UClass* KeyTypeClass);

    // Key IDs count the parent's keys first.
    FBlackboard::FKey GetKeyID(FName KeyName) const;
    FName GetKeyName(FBlackboard::FKey KeyID) const;
    const FBlackboardEntry* GetKey(FBlackboard::FKey KeyID) const;
    UClass* GetKeyType(FBlackboard::FKey KeyID) const;
    int32 GetNumKeys() const;
    // Inherited from (or equal to) Other: its key IDs mean the same here.
    bool IsChildOf(const UBlackboardData* Other) const;

    // Parents deeper than this, or a parent chain that loops, are not followed.
    static constexpr int32 MaxParentDepth = 16;

private:
    // This asset and its parents, the root first; returns how many.
    int32 GetChain(const UBlackboardData* (&OutChain)[MaxParentDepth + 1]) const;
};
