/*
 * Builds the engine's table of input keys and answers questions about a key by looking its name up
 * there. QUOBEL_KEY_TABLE is expanded twice here: once to define the EKeys constants, once to fill
 * FKeyTable, which is built on the first lookup. A key carries just its name, so its validity,
 * display names and flags come from EKeys::GetKeyDetails, which returns null for a name the table
 * lacks.
 */
#include "InputCoreTypes.h"

#include "Reflection.h"

#include <unordered_map>
#include <vector>

IMPLEMENT_ENUM(EInputEvent, "/Script/Engine", false, {"IE_Pressed", IE_Pressed}, {"IE_Released", IE_Released},
               {"IE_Repeat", IE_Repeat}, {"IE_DoubleClick", IE_DoubleClick}, {"IE_Axis", IE_Axis},
               {"IE_MAX", IE_MAX})

IMPLEMENT_STRUCT(FKey, "/Script/InputCore")
{
    S.Property(MEMBER(KeyName));
}

#define QUOBEL_DEFINE_KEY(Name, Long, Short, Flags) const FKey EKeys::Name(#Name);
QUOBEL_KEY_TABLE(QUOBEL_DEFINE_KEY)
#undef QUOBEL_DEFINE_KEY
const FKey EKeys::Invalid;

namespace
{
// The key table: immutable once built, shared by every engine instance.
struct FKeyTable
{
    std::vector<FKeyDetails> Details;
    // Holds positions in Details, not pointers, because the vector may move its entries while it
    // grows.
    std::unordered_map<FName, size_t> ByName;

    FKeyTable()
    {
#define QUOBEL_ADD_KEY(Name, Long, Short, Flags) Add(#Name, Long, Short, Flags);
        QUOBEL_KEY_TABLE(QUOBEL_ADD_KEY)
#undef QUOBEL_ADD_KEY
    }

    void Add(const char* Name, const char* Long, const char* Short, uint32 Flags)
    {
        FKeyDetails Entry;
        Entry.Key = FKey(Name);
        Entry.LongDisplayName = FText::FromString(FString(Long));
        Entry.ShortDisplayName = FText::FromString(FString(Short));
        Entry.Flags = Flags;
        // Runs before push_back, so size() is the position the entry is about to take:
        // LeftMouseButton, sixth in the table, gets 5. emplace keeps the first entry if a name
        // comes twice.
        ByName.emplace(Entry.Key.KeyName, Details.size());
        Details.push_back(std::move(Entry));
    }

    static const FKeyTable& Get()
    {
        // Built from string literals, not from the EKeys constants, so a lookup during static
        // initialisation does not depend on their order.
        static const FKeyTable Table;
        return Table;
    }
};
} // namespace

void EKeys::GetAllKeys(TArray<FKey>& OutKeys)
{
    const FKeyTable& Table = FKeyTable::Get();
    OutKeys.Reset();
    OutKeys.Reserve(static_cast<int32>(Table.Details.size()));
    for (const FKeyDetails& Entry : Table.Details)
        OutKeys.Add(Entry.Key);
}

const FKeyDetails* EKeys::GetKeyDetails(const FKey& Key)
{
    if (Key.KeyName.IsNone())
        return nullptr;
    const FKeyTable& Table = FKeyTable::Get();
    auto It = Table.ByName.find(Key.KeyName);
    return It == Table.ByName.end() ? nullptr : &Table.Details[It->second];
}

FKey EKeys::FindKeyByName(FName Name)
{
    const FKeyDetails* Details = GetKeyDetails(FKey(Name));
    return Details ? Details->Key : Invalid;
}

int32 EKeys::NumKeys()
{
    return static_cast<int32>(FKeyTable::Get().Details.size());
}

const FKeyDetails* FKey::GetDetails() const
{
    return EKeys::GetKeyDetails(*this);
}

bool FKey::IsValid() const
{
    return GetDetails() != nullptr;
}

FText FKey::GetDisplayName(bool bLongDisplayName) const
{
    const FKeyDetails* Details = GetDetails();
    if (!Details)
        return FText::FromName(KeyName);
    // An empty short name falls through to the long one: MouseX gives "Mouse X" either way,
    // LeftMouseButton gives "LMB" here.
    if (!bLongDisplayName && !Details->ShortDisplayName.IsEmpty())
        return Details->ShortDisplayName;
    return Details->LongDisplayName;
}

bool FKey::IsAxis1D() const
{
    const FKeyDetails* Details = GetDetails();
    return Details && Details->IsAxis1D();
}

bool FKey::IsMouseButton() const
{
    const FKeyDetails* Details = GetDetails();
    return Details && Details->IsMouseButton();
}

bool FKey::IsGamepadKey() const
{
    const FKeyDetails* Details = GetDetails();
    return Details && Details->IsGamepadKey();
}

bool FKey::IsModifierKey() const
{
    const FKeyDetails* Details = GetDetails();
    return Details && Details->IsModifierKey();
}
