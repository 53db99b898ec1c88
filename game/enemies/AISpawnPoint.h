#pragma once

#include "Actor.h"
#include "AreaName.h"
#include "CoreUObject.h"

class ASplinePath;

// Where sentinels enter the level: belongs to one area and offers patrol paths to the sentinels
// spawned there.
class AAISpawnPoint : public AActor
{
    DECLARE_CLASS(AAISpawnPoint, AActor)
public:
    AAISpawnPoint();

    TArray<ASplinePath*> GetAllPaths() { return Paths; }
    TEnumAsByte<EAreaName> GetArea() { return Area; }
    // A random reachable point of the navigation within maxSpawnRadius, else the spawn point's location.
    FVector GetRandomPointInRadius();
    // A random path whose bIsAvailable holds; null when there is none.
    ASplinePath* GetRandomValidPath();

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

private:
    TArray<ASplinePath*> Paths;
    float maxSpawnRadius = 500.f;
    TEnumAsByte<EAreaName> Area = Area_1;
};
