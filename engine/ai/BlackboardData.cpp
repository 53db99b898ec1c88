/*
 * Builds the key list of a blackboard asset and maps between key names and IDs. IDs are not
 * stored: the lookups take the assets from the root parent down to this one from GetChain and
 * count through their key lists, so an ID is a position in the joined list. A key added to a
 * parent later thus shifts the child's IDs: with 2 inherited keys the child's first ID is 2, with
 * 3 it is 3.
 */
#include "BlackboardData.h"

#include "Logging.h"
#include "Reflection.h"
#include "UnrealMathUtility.h"

IMPLEMENT_STRUCT(FBlackboardEntry, "/Script/AIModule")
{
    S.Property(MEMBER(EntryName), CPF_EditAnywhere);
    S.Property(MEMBER(KeyType), CPF_EditAnywhere | CPF_InstancedReference);
    S.Property(MEMBER(bInstanceSynced), CPF_EditAnywhere);
}

IMPLEMENT_CLASS(UBlackboardData, "/Script/AIModule")
void UBlackboardData::RegisterClass(TClassBuilder<UBlackboardData>& C)
{
    C.Property(MEMBER(Parent), CPF_EditAnywhere);
    C.Property(MEMBER(Keys), CPF_EditAnywhere);
}

UBlackboardKeyType* UBlackboardData::AddKey(FName KeyName, UClass* KeyTypeClass)
{
    if (KeyName.IsNone() || !KeyTypeClass || !KeyTypeClass->IsChildOf(UBlackboardKeyType::StaticClass()) ||
        KeyTypeClass->HasAnyClassFlags(CLASS_Abstract))
    {
        UE_LOG(LogEngine, Warning, TEXT("%s: a key needs a name and a key type class"), *GetName());
        return nullptr;
    }
    // GetKeyID searches the parents too, so Parent has to be set before keys are added for a clash
    // with an inherited name to be caught.
    if (GetKeyID(KeyName) != FBlackboard::InvalidKey)
    {
        UE_LOG(LogEngine, Warning, TEXT("%s: there is a key %s already"), *GetName(), *KeyName.ToString());
        return nullptr;
    }
    if (GetNumKeys() >= FBlackboard::MaxKeys)
    {
        UE_LOG(LogEngine, Warning, TEXT("%s: no room for key %s (%d keys at most)"), *GetName(),
               *KeyName.ToString(), FBlackboard::MaxKeys);
        return nullptr;
    }
    // The key type is made with this asset as its outer, and Keys holds only a pointer to it, so
    // the object returned for the caller to set up does not move when Keys grows.
    UBlackboardKeyType* KeyType = NewObject<UBlackboardKeyType>(this, KeyTypeClass);
    FBlackboardEntry Entry;
    Entry.EntryName = KeyName;
    Entry.KeyType = KeyType;
    Keys.Add(Entry);
    return KeyType;
}

int32 UBlackboardData::GetChain(const UBlackboardData* (&OutChain)[MaxParentDepth + 1]) const
{
    const UBlackboardData* Reversed[MaxParentDepth + 1];
    int32 Count = 0;
    // Walks upwards, then reverses: C with parent B with parent A is collected as C, B, A and
    // returned as A, B, C. At most 17 fit, this asset and 16 parents; in a longer chain the ones
    // nearest the root drop out.
    for (const UBlackboardData* Asset = this; Asset && Count <= MaxParentDepth; Asset = Asset->Parent)
    {
        bool bSeen = false;
        for (int32 Index = 0; Index < Count; ++Index)
            bSeen = bSeen || Reversed[Index] == Asset;
        if (bSeen)
            break;
        Reversed[Count++] = Asset;
    }
    for (int32 Index = 0; Index < Count; ++Index)
        OutChain[Index] = Reversed[Count - 1 - Index];
    return Count;
}

int32 UBlackboardData::GetNumKeys() const
{
    const UBlackboardData* Chain[MaxParentDepth + 1];
    const int32 Count = GetChain(Chain);
    int32 NumKeys = 0;
    for (int32 Index = 0; Index < Count; ++Index)
        NumKeys += Chain[Index]->Keys.Num();
    return FMath::Min(NumKeys, FBlackboard::MaxKeys);
}

FBlackboard::FKey UBlackboardData::GetKeyID(FName KeyName) const
{
    if (KeyName.IsNone())
        return FBlackboard::InvalidKey;
    const UBlackboardData* Chain[MaxParentDepth + 1];
    const int32 Count = GetChain(Chain);
    int32 First = 0;
    for (int32 Index = 0; Index < Count; ++Index)
    {
        const TArray<FBlackboardEntry>& AssetKeys = Chain[Index]->Keys;
        // Stops at MaxKeys as GetNumKeys does, so no ID is given out beyond the count that a
        // component makes slots for. If a name occurs twice, the one nearest the root wins.
        for (int32 Key = 0; Key < AssetKeys.Num() && First + Key < FBlackboard::MaxKeys; ++Key)
            if (AssetKeys[Key].EntryName == KeyName)
                return static_cast<FBlackboard::FKey>(First + Key);
        First += AssetKeys.Num();
    }
    return FBlackboard::InvalidKey;
}

const FBlackboardEntry* UBlackboardData::GetKey(FBlackboard::FKey KeyID) const
{
    if (KeyID == FBlackboard::InvalidKey)
        return nullptr;
    const UBlackboardData* Chain[MaxParentDepth + 1];
    const int32 Count = GetChain(Chain);
    int32 First = 0;
    for (int32 Index = 0; Index < Count; ++Index)
    {
        const TArray<FBlackboardEntry>& AssetKeys = Chain[Index]->Keys;
        // With 2 keys in the parent and 3 here, ID 3 fails 3 < 2, First becomes 2, and 3 < 5 gives
        // entry 1 of this asset.
        if (KeyID < First + AssetKeys.Num())
            return &AssetKeys[KeyID - First];
        First += AssetKeys.Num();
    }
    return nullptr;
}

FName UBlackboardData::GetKeyName(FBlackboard::FKey KeyID) const
{
    const FBlackboardEntry* Entry = GetKey(KeyID);
    return Entry ? Entry->EntryName : NAME_None;
}

UClass* UBlackboardData::GetKeyType(FBlackboard::FKey KeyID) const
{
    const FBlackboardEntry* Entry = GetKey(KeyID);
    return Entry && Entry->KeyType ? Entry->KeyType->GetClass() : nullptr;
}

bool UBlackboardData::IsChildOf(const UBlackboardData* Other) const
{
    const UBlackboardData* Chain[MaxParentDepth + 1];
    const int32 Count = GetChain(Chain);
    for (int32 Index = 0; Index < Count; ++Index)
        if (Chain[Index] == Other)
            return true;
    return false;
}
