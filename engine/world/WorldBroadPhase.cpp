/*
 * Keeps each primitive's bounds filed under grid cells, so that queries look only at nearby
 * entries. An entry is one index into two parallel arrays, and the primitive stores that index as
 * its way back. Adding or moving a primitive computes a placement, files the entry under it and
 * notes how far the bounds may drift before the cells change. An entry must be taken out of its
 * cells under the same placement it was filed with. The list in order of addition is rebuilt on
 * demand after a removal.
 */
#include "WorldBroadPhase.h"

#include "PrimitiveComponent.h"

#include <algorithm>
#include <limits>

namespace
{
// A primitive over more coarse cells than this per axis is kept apart (a huge floor, a kill volume).
constexpr int64 MaxCoarseCellsPerAxis = 16;
} // namespace

FWorldBroadPhase::FWorldBroadPhase()
    : FineGrid(FVector(FineCellWidth, FineCellWidth, FineCellHeight)), CoarseGrid(FVector(CoarseCellSize))
{
}

// At a coordinate of 100000 the pad is about 1 + 1 = 2 units.
float FWorldBroadPhase::PadFor(float Magnitude)
{
    // Float rounding grows with the coordinates; the pad must stay above it.
    return CellPad + 1e-5f * Magnitude;
}

FWorldBroadPhase::FPlacement FWorldBroadPhase::PlacementOf(const FVector& Origin, const FVector& Extent) const
{
    FPlacement Place;
    const FVector Lo = Origin - Extent, Hi = Origin + Extent;
    const float Pad = PadFor(std::max(Lo.GetAbsMax(), Hi.GetAbsMax()));
    if (!CoarseGrid.CellsOf(Lo, Hi, Pad, MaxCoarseCellsPerAxis, Place.CoarseCells))
    {
        // Level is still Oversized here. Resetting the cells makes any two oversized placements
        // compare equal in Update.
        Place.CoarseCells = FCellBox();
        return Place;
    }
    // By size, not by place, so that a moving primitive stays in its grid: at most two cells per axis.
    const bool bSmall = 2.f * (FMath::Max(Extent.X, Extent.Y) + Pad) < FineCellWidth &&
                        2.f * (Extent.Z + Pad) < FineCellHeight;
    // Near the origin a horizontal extent of 62 gives 2 * (62 + 1) = 126, below 128, so it goes
    // fine; 63 gives 128 and goes coarse. Small bounds that the fine grid refuses go coarse too.
    if (bSmall && FineGrid.CellsOf(Lo, Hi, Pad, 2, Place.FineCells))
        Place.Level = Fine;
    else
    {
        Place.Level = Coarse;
        // Cleared so that coarse placements compare by their coarse cells alone.
        Place.FineCells = FCellBox();
    }
    return Place;
}

// Works out where each padded corner may lie without leaving its present cell, for KeepsCells to
// test cheaply. Coarse cell 0 spans -400 to 400, so with the margin of 8 a corner there may range
// from -392 to 392.
void FWorldBroadPhase::SetKeepRegion(FEntryState& State, const FVector& Extent) const
{
    const FPlacement& Place = State.Place;
    if (Place.Level == Oversized)
        return;
    State.KeepExtent = Extent;
    constexpr float Big = std::numeric_limits<float>::max();
    // Starts unbounded, so each call of Narrow can only shrink the ranges.
    State.LowMin = State.HighMin = FVector(-Big);
    State.LowMax = State.HighMax = FVector(Big);
    // Cell I spans (I - 1/2) to (I + 1/2) cell sizes; kept a hundredth of a cell inside, far above the
    // rounding of the cell computation at the coordinates this is used for.
    auto Narrow = [&](const FBroadPhaseGrid& Grid, const FCellBox& Cells)
    {
        const FVector& Size = Grid.GetCellSize();
        for (int32 Axis = 0; Axis < 3; ++Axis)
        {
            const float Cell = Axis == 0 ? Size.X : (Axis == 1 ? Size.Y : Size.Z);
            const float Margin = 0.01f * Cell;
            // Stepping by axis from X relies on X, Y and Z lying next to each other in the vector.
            float* LowMin = &State.LowMin.X + Axis;
            float* LowMax = &State.LowMax.X + Axis;
            float* HighMin = &State.HighMin.X + Axis;
            float* HighMax = &State.HighMax.X + Axis;
            *LowMin = std::max(*LowMin, (static_cast<float>(Cells.Min[Axis]) - 0.5f) * Cell + Margin);
            *LowMax = std::min(*LowMax, (static_cast<float>(Cells.Min[Axis]) + 0.5f) * Cell - Margin);
            *HighMin = std::max(*HighMin, (static_cast<float>(Cells.Max[Axis]) - 0.5f) * Cell + Margin);
            *HighMax = std::min(*HighMax, (static_cast<float>(Cells.Max[Axis]) + 0.5f) * Cell - Margin);
        }
    };
    // Fine entries are filed in both grids, so their corners must stay within the cells of both.
    Narrow(CoarseGrid, Place.CoarseCells);
    if (Place.Level == Fine)
        Narrow(FineGrid, Place.FineCells);
}

// True means the stored placement still holds. False only means it must be computed again, not
// that the cells differ.
bool FWorldBroadPhase::KeepsCells(const FEntryState& State, const FVector& Origin,
                                  const FVector& Extent) const
{
    // Within ten kilometres of the origin, where the region's margin dwarfs the rounding.
    constexpr float Reach = 1e6f;
    if (State.Place.Level == Oversized || Extent != State.KeepExtent)
        return false;
    const FVector Lo = Origin - Extent, Hi = Origin + Extent;
    const float Magnitude = std::max(Lo.GetAbsMax(), Hi.GetAbsMax());
    // Written as a negation so that a NaN magnitude is refused as well.
    if (!(Magnitude < Reach))
        return false;
    const float Pad = PadFor(Magnitude);
    // The grid the bounds go to depends on their size and pad, which moves with the coordinates.
    const bool bSmall = 2.f * (FMath::Max(Extent.X, Extent.Y) + Pad) < FineCellWidth &&
                        2.f * (Extent.Z + Pad) < FineCellHeight;
    // An extent of 62.99 is small at the origin (127.98), but at coordinate 5000 the pad is 1.05
    // and the width 128.08, which belongs in the coarse grid.
    if (bSmall != (State.Place.Level == Fine))
        return false;
    const FVector Low = Lo - FVector(Pad), High = Hi + FVector(Pad);
    return Low.X >= State.LowMin.X && Low.Y >= State.LowMin.Y && Low.Z >= State.LowMin.Z &&
           Low.X <= State.LowMax.X && Low.Y <= State.LowMax.Y && Low.Z <= State.LowMax.Z &&
           High.X >= State.HighMin.X && High.Y >= State.HighMin.Y && High.Z >= State.HighMin.Z &&
           High.X <= State.HighMax.X && High.Y <= State.HighMax.Y && High.Z <= State.HighMax.Z;
}

int32 FWorldBroadPhase::EntryOf(const UPrimitiveComponent* Primitive) const
{
    return Primitive ? Primitive->BroadPhaseId : INDEX_NONE;
}

// The entry must point back at the primitive, so a stale or foreign index is not taken for
// membership.
bool FWorldBroadPhase::Contains(const UPrimitiveComponent* Primitive) const
{
    const int32 Id = EntryOf(Primitive);
    return Id >= 0 && static_cast<size_t>(Id) < Entries.size() &&
           Entries[static_cast<size_t>(Id)].Primitive == Primitive;
}

// Place must be set beforehand. Oversized entries go only into their level's list.
void FWorldBroadPhase::Insert(int32 EntryId)
{
    FEntryState& Entry = States[static_cast<size_t>(EntryId)];
    std::vector<int32>& List = Members[Entry.Place.Level];
    Entry.MemberSlot = static_cast<int32>(List.size());
    List.push_back(EntryId);
    if (Entry.Place.Level == Fine)
    {
        FineGrid.Insert(Entry.Place.FineCells, false, EntryId);
        // Filed behind the coarse members, so box queries, which read only the first part of a
        // coarse cell, skip it there.
        CoarseGrid.Insert(Entry.Place.CoarseCells, false, EntryId);
    }
    else if (Entry.Place.Level == Coarse)
        CoarseGrid.Insert(Entry.Place.CoarseCells, true, EntryId);
}

// Reads Place to find the cells, so call it before Place changes.
void FWorldBroadPhase::Erase(int32 EntryId)
{
    FEntryState& Entry = States[static_cast<size_t>(EntryId)];
    // Swapped out: the order of a level's list does not matter, queries visit it by stamp.
    std::vector<int32>& List = Members[Entry.Place.Level];
    const int32 Slot = Entry.MemberSlot;
    const int32 Last = List.back();
    List[static_cast<size_t>(Slot)] = Last;
    States[static_cast<size_t>(Last)].MemberSlot = Slot;
    List.pop_back();
    // Comes after the swap, because the last member may be this very entry and would get its slot
    // back. Erasing 4 from [4, 7, 9] leaves [9, 7].
    Entry.MemberSlot = -1;
    if (Entry.Place.Level == Fine)
    {
        FineGrid.Erase(Entry.Place.FineCells, false, EntryId);
        CoarseGrid.Erase(Entry.Place.CoarseCells, false, EntryId);
    }
    else if (Entry.Place.Level == Coarse)
        CoarseGrid.Erase(Entry.Place.CoarseCells, true, EntryId);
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
        States.emplace_back();
    }
    // Taken only after the arrays have grown, as growth can move the entries.
    FEntry& Entry = Entries[static_cast<size_t>(Id)];
    Entry = FEntry();
    Entry.Primitive = Primitive;
    // Never reused, so a primitive in a recycled slot still sorts last.
    Entry.Order = NextOrder++;
    Primitive->BroadPhaseId = Id;
    Entry.Origin = Primitive->GetBoundsOrigin();
    Entry.Extent = Primitive->GetBoundsExtent();
    States[static_cast<size_t>(Id)] = FEntryState();
    States[static_cast<size_t>(Id)].Place = PlacementOf(Entry.Origin, Entry.Extent);
    SetKeepRegion(States[static_cast<size_t>(Id)], Entry.Extent);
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
    States[static_cast<size_t>(Id)] = FEntryState();
    FreeEntries.push_back(Id);
    Primitive->BroadPhaseId = INDEX_NONE;
    --NumLive;
    // The ordered list still holds the removed pointer until GetPrimitives rebuilds it.
    bOrderedValid = false;
}

void FWorldBroadPhase::Update(UPrimitiveComponent* Primitive)
{
    if (!Contains(Primitive))
        return;
    const int32 Id = Primitive->BroadPhaseId;
    FEntry& Entry = Entries[static_cast<size_t>(Id)];
    // The copied bounds are refreshed even if the cells stay, since walks test against them.
    Entry.Origin = Primitive->GetBoundsOrigin();
    Entry.Extent = Primitive->GetBoundsExtent();
    FEntryState& State = States[static_cast<size_t>(Id)];
    if (KeepsCells(State, Entry.Origin, Entry.Extent))
        return;
    const FPlacement Place = PlacementOf(Entry.Origin, Entry.Extent);
    if (Place == State.Place)
    {
        // Same cells, but the extent changed or a corner entered the margin, so the region is
        // renewed.
        SetKeepRegion(State, Entry.Extent);
        return;
    }
    Erase(Id);
    State.Place = Place;
    SetKeepRegion(State, Entry.Extent);
    Insert(Id);
}

// Writes to every listed primitive, so they must still be alive. Order numbers carry on from where
// they were.
void FWorldBroadPhase::Clear()
{
    for (const FEntry& Entry : Entries)
        if (Entry.Primitive)
            Entry.Primitive->BroadPhaseId = INDEX_NONE;
    Entries.clear();
    States.clear();
    FreeEntries.clear();
    for (std::vector<int32>& List : Members)
        List.clear();
    FineGrid.Clear();
    CoarseGrid.Clear();
    NumLive = 0;
    Ordered.Empty();
    bOrderedValid = true;
}

// The returned list is the live one, and later additions or a rebuild change it.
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
    States[static_cast<size_t>(Primitive->BroadPhaseId)].bOverlapsDirty = bDirty;
    return true;
}

bool FWorldBroadPhase::IsOverlapsDirty(const UPrimitiveComponent* Primitive) const
{
    return Contains(Primitive) && States[static_cast<size_t>(Primitive->BroadPhaseId)].bOverlapsDirty;
}

// Zero is never handed out, as it marks an entry no query has seen.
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

// Reorders Ids in place. Order numbers are unique, so the result is fully determined.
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
