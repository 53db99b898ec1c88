/*
 * Stores entry ids in hashed grid cells. Slots maps a packed cell coordinate to an index in Cells
 * by linear probing, and Insert and Erase visit each cell of a box, keeping the first kind of ids
 * in front. An id must be erased with the same box and kind it was inserted with, or it stays
 * behind in some cells.
 */
#include "BroadPhaseGrid.h"

#include <algorithm>

namespace
{
// Real keys fill only 63 bits, so all ones can never be one.
constexpr uint64 EmptyKey = ~uint64(0);
// Must be a power of two: the probes wrap with size - 1 as a mask, and Grow doubles it.
constexpr size_t InitialSlots = 1024;
} // namespace

// The reach comes from the smallest side, so no axis can exceed MaxCellIndex.
FBroadPhaseGrid::FBroadPhaseGrid(const FVector& InCellSize)
    : CellSize(InCellSize), InvCellSize(1.f / InCellSize.X, 1.f / InCellSize.Y, 1.f / InCellSize.Z),
      MaxCoordinate(InCellSize.GetMin() * static_cast<float>(MaxCellIndex))
{
    Slots.assign(InitialSlots, FSlot{EmptyKey, -1});
}

uint64 FBroadPhaseGrid::KeyOf(int32 X, int32 Y, int32 Z)
{
    // Masking keeps negative coordinates distinct: -1 becomes 2097151, far above the largest
    // positive index.
    constexpr uint64 Mask = (uint64(1) << 21) - 1;
    return ((static_cast<uint64>(X) & Mask) << 42) | ((static_cast<uint64>(Y) & Mask) << 21) |
           (static_cast<uint64>(Z) & Mask);
}

int32 FBroadPhaseGrid::FindIndex(uint64 Key) const
{
    const size_t Mask = Slots.size() - 1;
    // Ends because FindOrAdd keeps at least half the slots empty.
    for (size_t Index = HashOf(Key) & Mask;; Index = (Index + 1) & Mask)
    {
        const FSlot& Slot = Slots[Index];
        if (Slot.Key == Key)
            return Slot.Cell;
        if (Slot.Key == EmptyKey)
            return -1;
    }
}

const FBroadPhaseGrid::FCell* FBroadPhaseGrid::Find(int32 X, int32 Y, int32 Z) const
{
    const int32 Index = FindIndex(KeyOf(X, Y, Z));
    return Index >= 0 ? &Cells[static_cast<size_t>(Index)] : nullptr;
}

FBroadPhaseGrid::FCell& FBroadPhaseGrid::FindOrAdd(int32 X, int32 Y, int32 Z)
{
    const uint64 Key = KeyOf(X, Y, Z);
    if (const int32 Found = FindIndex(Key); Found >= 0)
        return Cells[static_cast<size_t>(Found)];
    // Grows before probing, since growth moves every slot. With 1024 slots, 512 cells fit and the
    // 513th doubles the table.
    if ((Cells.size() + 1) * 2 > Slots.size())
        Grow();
    const size_t Mask = Slots.size() - 1;
    size_t Index = HashOf(Key) & Mask;
    while (Slots[Index].Key != EmptyKey)
        Index = (Index + 1) & Mask;
    Slots[Index] = FSlot{Key, static_cast<int32>(Cells.size())};
    // The reference holds only until the next cell is added, which may move Cells; slots therefore
    // keep indices.
    return Cells.emplace_back();
}

void FBroadPhaseGrid::Grow()
{
    std::vector<FSlot> Old = std::move(Slots);
    Slots.assign(Old.size() * 2, FSlot{EmptyKey, -1});
    const size_t Mask = Slots.size() - 1;
    for (const FSlot& Slot : Old)
    {
        if (Slot.Key == EmptyKey)
            continue;
        size_t Index = HashOf(Slot.Key) & Mask;
        while (Slots[Index].Key != EmptyKey)
            Index = (Index + 1) & Mask;
        Slots[Index] = Slot;
    }
}

void FBroadPhaseGrid::Insert(const FCellBox& Box, bool bFirst, int32 Id)
{
    for (int32 X = Box.Min[0]; X <= Box.Max[0]; ++X)
        for (int32 Y = Box.Min[1]; Y <= Box.Max[1]; ++Y)
            for (int32 Z = Box.Min[2]; Z <= Box.Max[2]; ++Z)
            {
                FCell& Cell = FindOrAdd(X, Y, Z);
                Cell.Ids.push_back(Id);
                // Swaps the new id with the first of the other kind: [1, 2 | 3] plus 4 becomes [1,
                // 2, 4 | 3].
                if (bFirst)
                    std::swap(Cell.Ids[static_cast<size_t>(Cell.NumFirst++)], Cell.Ids.back());
            }
}

void FBroadPhaseGrid::Erase(const FCellBox& Box, bool bFirst, int32 Id)
{
    for (int32 X = Box.Min[0]; X <= Box.Max[0]; ++X)
        for (int32 Y = Box.Min[1]; Y <= Box.Max[1]; ++Y)
            for (int32 Z = Box.Min[2]; Z <= Box.Max[2]; ++Z)
            {
                const int32 Index = FindIndex(KeyOf(X, Y, Z));
                if (Index < 0)
                    continue;
                // The order within each kind does not matter: queries stamp what they have seen.
                FCell& Cell = Cells[static_cast<size_t>(Index)];
                std::vector<int32>& Ids = Cell.Ids;
                // Only the part for the given kind is searched.
                const auto Begin = Ids.begin() + (bFirst ? 0 : Cell.NumFirst);
                const auto End = bFirst ? Ids.begin() + Cell.NumFirst : Ids.end();
                const auto Found = std::find(Begin, End, Id);
                if (Found == End)
                    continue;
                if (bFirst)
                {
                    // The last of the first kind fills the hole, and the last of all fills its place.
                    *Found = Ids[static_cast<size_t>(--Cell.NumFirst)];
                    // Erasing 5 from [5, 6 | 7, 8] gives [6 | 8, 7].
                    Ids[static_cast<size_t>(Cell.NumFirst)] = Ids.back();
                }
                else
                    *Found = Ids.back();
                Ids.pop_back();
            }
}

void FBroadPhaseGrid::Clear()
{
    Slots.assign(InitialSlots, FSlot{EmptyKey, -1});
    Cells.clear();
}
