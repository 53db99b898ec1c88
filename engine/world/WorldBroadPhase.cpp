#include "WorldBroadPhase.h"

#include "PrimitiveComponent.h"

#include <algorithm>

namespace
{
constexpr uint64 EmptyKey = ~uint64(0);
// A primitive over more cells than this per axis is kept apart (a huge floor, a kill volume).
constexpr int32 MaxCellsPerAxis = 16;
// Queries over more cells than this look at every primitive instead.
constexpr int64 MaxQueryCells = 4096;
} // namespace

FWorldBroadPhase::FWorldBroadPhase()
{
    Slots.assign(1024, FSlot{EmptyKey, -1});
}

float FWorldBroadPhase::PadFor(float Magnitude)
{
    // Float rounding grows with the coordinates; the pad must stay above it.
    return CellPad + 1e-5f * Magnitude;
}

uint64 FWorldBroadPhase::KeyOf(int32 X, int32 Y, int32 Z)
{
    constexpr uint64 Mask = (uint64(1) << 21) - 1;
    return ((static_cast<uint64>(X) & Mask) << 42) | ((static_cast<uint64>(Y) & Mask) << 21) |
           (static_cast<uint64>(Z) & Mask);
}

bool FWorldBroadPhase::CellsOf(const FVector& Origin, const FVector& Extent, int32 MaxPerAxis, FCellBox& Out)
{
    const float Lo[3] = {Origin.X - Extent.X, Origin.Y - Extent.Y, Origin.Z - Extent.Z};
    const float Hi[3] = {Origin.X + Extent.X, Origin.Y + Extent.Y, Origin.Z + Extent.Z};
    float Magnitude = 0.f;
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        // Checked before any conversion: NaN, infinite or far-off bounds have no cells.
        if (!(std::fabs(Lo[Axis]) < MaxCoordinate && std::fabs(Hi[Axis]) < MaxCoordinate) ||
            Lo[Axis] > Hi[Axis])
            return false;
        Magnitude = std::max({Magnitude, std::fabs(Lo[Axis]), std::fabs(Hi[Axis])});
    }
    const float Pad = PadFor(Magnitude);
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        Out.Min[Axis] = static_cast<int32>(std::floor((Lo[Axis] - Pad + CellOffset) / CellSize));
        Out.Max[Axis] = static_cast<int32>(std::floor((Hi[Axis] + Pad + CellOffset) / CellSize));
        if (Out.Max[Axis] - Out.Min[Axis] >= MaxPerAxis)
            return false;
    }
    return true;
}

int32 FWorldBroadPhase::FindCell(uint64 Key) const
{
    const size_t Mask = Slots.size() - 1;
    for (size_t Index = static_cast<size_t>((Key * 0x9E3779B97F4A7C15ull) >> 20) & Mask;;
         Index = (Index + 1) & Mask)
    {
        const FSlot& Slot = Slots[Index];
        if (Slot.Key == Key)
            return Slot.Cell;
        if (Slot.Key == EmptyKey)
            return -1;
    }
}

int32 FWorldBroadPhase::FindOrAddCell(uint64 Key)
{
    if (const int32 Found = FindCell(Key); Found >= 0)
        return Found;
    if ((Cells.size() + 1) * 2 > Slots.size())
        Grow();
    const size_t Mask = Slots.size() - 1;
    size_t Index = static_cast<size_t>((Key * 0x9E3779B97F4A7C15ull) >> 20) & Mask;
    while (Slots[Index].Key != EmptyKey)
        Index = (Index + 1) & Mask;
    Slots[Index] = FSlot{Key, static_cast<int32>(Cells.size())};
    Cells.emplace_back();
    return Slots[Index].Cell;
}

void FWorldBroadPhase::Grow()
{
    std::vector<FSlot> Old = std::move(Slots);
    Slots.assign(Old.size() * 2, FSlot{EmptyKey, -1});
    const size_t Mask = Slots.size() - 1;
    for (const FSlot& Slot : Old)
    {
        if (Slot.Key == EmptyKey)
            continue;
        size_t Index = static_cast<size_t>((Slot.Key * 0x9E3779B97F4A7C15ull) >> 20) & Mask;
        while (Slots[Index].Key != EmptyKey)
            Index = (Index + 1) & Mask;
        Slots[Index] = Slot;
    }
}

int32 FWorldBroadPhase::EntryOf(const UPrimitiveComponent* Primitive) const
{
    return Primitive ? Primitive->BroadPhaseId : INDEX_NONE;
}

bool FWorldBroadPhase::Contains(const UPrimitiveComponent* Primitive) const
{
    const int32 Id = EntryOf(Primitive);
    return Id >= 0 && static_cast<size_t>(Id) < Entries.size() &&
           Entries[static_cast<size_t>(Id)].Primitive == Primitive;
}

void FWorldBroadPhase::Insert(int32 EntryId)
{
    FEntry& Entry = Entries[static_cast<size_t>(EntryId)];
    Entry.Origin = Entry.Primitive->GetBoundsOrigin();
    Entry.Extent = Entry.Primitive->GetBoundsExtent();
    Entry.bOversized = !CellsOf(Entry.Primitive->GetBoundsOrigin(), Entry.Primitive->GetBoundsExtent(),
                                MaxCellsPerAxis, Entry.Cells);
    if (Entry.bOversized)
    {
        Entry.OversizedSlot = static_cast<int32>(Oversized.size());
        Oversized.push_back(EntryId);
        return;
    }
    const FCellBox Box = Entry.Cells;
    for (int32 X = Box.Min[0]; X <= Box.Max[0]; ++X)
        for (int32 Y = Box.Min[1]; Y <= Box.Max[1]; ++Y)
            for (int32 Z = Box.Min[2]; Z <= Box.Max[2]; ++Z)
                Cells[static_cast<size_t>(FindOrAddCell(KeyOf(X, Y, Z)))].push_back(EntryId);
}

void FWorldBroadPhase::Erase(int32 EntryId)
{
    FEntry& Entry = Entries[static_cast<size_t>(EntryId)];
    if (Entry.bOversized)
    {
        // Swapped out: the order of this list does not matter, queries visit it by stamp.
        const int32 Slot = Entry.OversizedSlot;
        const int32 Last = Oversized.back();
        Oversized[static_cast<size_t>(Slot)] = Last;
        Entries[static_cast<size_t>(Last)].OversizedSlot = Slot;
        Oversized.pop_back();
        Entry.OversizedSlot = -1;
        Entry.bOversized = false;
        return;
    }
    const FCellBox Box = Entry.Cells;
    for (int32 X = Box.Min[0]; X <= Box.Max[0]; ++X)
        for (int32 Y = Box.Min[1]; Y <= Box.Max[1]; ++Y)
            for (int32 Z = Box.Min[2]; Z <= Box.Max[2]; ++Z)
            {
                const int32 Cell = FindCell(KeyOf(X, Y, Z));
                if (Cell < 0)
                    continue;
                std::vector<int32>& List = Cells[static_cast<size_t>(Cell)];
                if (const auto Found = std::find(List.begin(), List.end(), EntryId); Found != List.end())
                {
                    *Found = List.back();
                    List.pop_back();
                }
            }
}

void FWorldBroadPhase::Add(UPrimitiveComponent* Primitive)
{
    if (!Primitive || Contains(Primitive))
        return;
    int32 Id;
    if (!FreeEntries.empty())
    {
        Id = FreeEntries.back();
        FreeEntries.pop_back();
    }
    else
    {
        Id = static_cast<int32>(Entries.size());
        Entries.emplace_back();
    }
    FEntry& Entry = Entries[static_cast<size_t>(Id)];
    Entry = FEntry();
    Entry.Primitive = Primitive;
    Entry.Order = NextOrder++;
    Primitive->BroadPhaseId = Id;
    Insert(Id);
    ++NumLive;
    // Appended last, so the list stays in order as it is.
    if (bOrderedValid)
        Ordered.Add(Primitive);
}

void FWorldBroadPhase::Remove(UPrimitiveComponent* Primitive)
{
    if (!Contains(Primitive))
        return;
    const int32 Id = Primitive->BroadPhaseId;
    Erase(Id);
    Entries[static_cast<size_t>(Id)] = FEntry();
    FreeEntries.push_back(Id);
    Primitive->BroadPhaseId = INDEX_NONE;
    --NumLive;
    bOrderedValid = false;
}

void FWorldBroadPhase::Update(UPrimitiveComponent* Primitive)
{
    if (!Contains(Primitive))
        return;
    const int32 Id = Primitive->BroadPhaseId;
    FEntry& Entry = Entries[static_cast<size_t>(Id)];
    Entry.Origin = Primitive->GetBoundsOrigin();
    Entry.Extent = Primitive->GetBoundsExtent();
    FCellBox Box;
    const bool bOversized =
        !CellsOf(Primitive->GetBoundsOrigin(), Primitive->GetBoundsExtent(), MaxCellsPerAxis, Box);
    if (bOversized == Entry.bOversized && (bOversized || Box == Entry.Cells))
        return;
    Erase(Id);
    Insert(Id);
}

void FWorldBroadPhase::Clear()
{
    for (const FEntry& Entry : Entries)
        if (Entry.Primitive)
            Entry.Primitive->BroadPhaseId = INDEX_NONE;
    Entries.clear();
    FreeEntries.clear();
    Oversized.clear();
    Slots.assign(1024, FSlot{EmptyKey, -1});
    Cells.clear();
    NumLive = 0;
    Ordered.Empty();
    bOrderedValid = true;
}

const TArray<UPrimitiveComponent*>& FWorldBroadPhase::GetPrimitives() const
{
    if (!bOrderedValid)
    {
        Scratch.clear();
        for (size_t Id = 0; Id < Entries.size(); ++Id)
            if (Entries[Id].Primitive)
                Scratch.push_back(static_cast<int32>(Id));
        SortByOrder(Ordered, Scratch);
        bOrderedValid = true;
    }
    return Ordered;
}

bool FWorldBroadPhase::SetOverlapsDirty(const UPrimitiveComponent* Primitive, bool bDirty)
{
    if (!Contains(Primitive))
        return false;
    Entries[static_cast<size_t>(Primitive->BroadPhaseId)].bOverlapsDirty = bDirty;
    return true;
}

bool FWorldBroadPhase::IsOverlapsDirty(const UPrimitiveComponent* Primitive) const
{
    return Contains(Primitive) && Entries[static_cast<size_t>(Primitive->BroadPhaseId)].bOverlapsDirty;
}

uint32 FWorldBroadPhase::NextStamp() const
{
    if (++Stamp == 0)
    {
        // Wrapped: old stamps could match again.
        for (const FEntry& Entry : Entries)
            Entry.Stamp = 0;
        Stamp = 1;
    }
    return Stamp;
}

void FWorldBroadPhase::SortByOrder(TArray<UPrimitiveComponent*>& Out, std::vector<int32>& Ids) const
{
    std::sort(Ids.begin(), Ids.end(),
              [this](int32 A, int32 B)
              { return Entries[static_cast<size_t>(A)].Order < Entries[static_cast<size_t>(B)].Order; });
    Out.Reset();
    Out.Reserve(static_cast<int32>(Ids.size()));
    for (const int32 Id : Ids)
        Out.Add(Entries[static_cast<size_t>(Id)].Primitive);
}

void FWorldBroadPhase::GatherBox(const FVector& Min, const FVector& Max,
                                 TArray<UPrimitiveComponent*>& Out) const
{
    FCellBox Box;
    const bool bInCells =
        CellsOf((Min + Max) * 0.5f, (Max - Min) * 0.5f, static_cast<int32>(MaxQueryCells), Box);
    const int64 NumCells = bInCells ? int64(Box.Max[0] - Box.Min[0] + 1) * (Box.Max[1] - Box.Min[1] + 1) *
                                          (Box.Max[2] - Box.Min[2] + 1)
                                    : 0;
    if (!bInCells || NumCells > MaxQueryCells)
    {
        // Too large (or not finite) for the cells: every primitive, in order already.
        Out = GetPrimitives();
        return;
    }
    Scratch.clear();
    const uint32 Query = NextStamp();
    for (const int32 Id : Oversized)
    {
        Entries[static_cast<size_t>(Id)].Stamp = Query;
        Scratch.push_back(Id);
    }
    for (int32 X = Box.Min[0]; X <= Box.Max[0]; ++X)
        for (int32 Y = Box.Min[1]; Y <= Box.Max[1]; ++Y)
            for (int32 Z = Box.Min[2]; Z <= Box.Max[2]; ++Z)
            {
                const int32 Cell = FindCell(KeyOf(X, Y, Z));
                if (Cell < 0)
                    continue;
                for (const int32 Id : Cells[static_cast<size_t>(Cell)])
                {
                    const FEntry& Entry = Entries[static_cast<size_t>(Id)];
                    if (Entry.Stamp == Query)
                        continue;
                    Entry.Stamp = Query;
                    Scratch.push_back(Id);
                }
            }
    SortByOrder(Out, Scratch);
}
