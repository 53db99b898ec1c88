#pragma once

#include "AreaName.h"
#include "CoreUObject.h"
#include "QuobelDelegates.h"

class AAISpawnPoint;
class ADoor;
class ATrap;

// A part of the level: its spawn points and doors, whether it is unlocked, and the announcement of its
// unlocking. A door that names the area unlocks it when the door's opening is broadcast.
class UArea : public UObject
{
    DECLARE_CLASS(UArea, UObject)
public:
    UArea() = default;

    FOnUnlockedSignature OnUnlocked;

    TArray<AAISpawnPoint*> GetAISpawns() const { return AISpawns; }
    TArray<ADoor*> GetDoors() const { return Doors; }
    bool GetIsUnlocked() { return IsUnlocked; }
    // Always empty: traps carry no area.
    TArray<ATrap*> GetTraps() const { return Traps; }
    // Keeps the doors that name this area and binds Unlock to their opening.
    void SetDoorsFromLevel(TArray<ADoor*> allDoors);
    void SetName(TEnumAsByte<EAreaName> areaname) { Name = areaname; }
    // Appends the spawn points of this area, in order.
    void SetSpawnsFromLevel(TArray<AAISpawnPoint*> allSpawns);
    void SetTrapsFromLevel(TArray<ATrap*> allTraps);
    // Unlocks once; the flag is set before the broadcast.
    void Unlock();

private:
    bool IsUnlocked = false;
    TEnumAsByte<EAreaName> Name = Area_1;
    TArray<AAISpawnPoint*> AISpawns;
    TArray<ADoor*> Doors;
    TArray<ATrap*> Traps;
};
