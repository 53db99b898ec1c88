#pragma once

#include "CoreUObject.h"
#include "Reflection.h"

class AActor;
class AAISpawnPoint;
class ASentinel_AI;
class ASentinel_AIController;
class ASplinePath;
class ASurvivalGameMode;
class UWorld;

// The wave states.
enum EWaveState
{
    FirstLoad = 0,
    SpawnAI = 1,
    WaitForEndOfWave = 2,
    SafeTime = 3,
    WaveSetUp = 4,
};
DECLARE_ENUM(EWaveState)

// The wave manager: spawns sentinels in growing waves at the spawn points of the unlocked areas, and
// keeps the sentinels that are alive. The survival game mode owns it and ticks it.
class UAIManager : public UObject
{
    DECLARE_CLASS(UAIManager, UObject)
public:
    UAIManager();

    // The owning game mode, set before BeginPlay.
    TWeakObjectPtr<ASurvivalGameMode> GameMode;

    virtual void BeginPlay(UWorld* world);
    virtual void Tick(float DeltaSecond);

    // True when no listed sentinel's controller has the target as its current target.
    bool IsTargetActorValid(AActor* target);
    void RemoveAIFromList(ASentinel_AI* ai);
    // Takes the target from every other listed sentinel's list, choosing their next current target.
    void RemoveTargetToOtherAI(ASentinel_AIController* from, AActor* target);

    const TArray<ASentinel_AI*>& GetSentinels() const { return Sentinels; }
    const TArray<AAISpawnPoint*>& GetSpawns() const { return Spawns; }
    const TArray<ASplinePath*>& GetPaths() const { return Paths; }
    EWaveState GetWaveState() const { return waveState; }
    uint8 GetAIPerWave() const { return aiPerWave; }

protected:
    float firstWaveDelay = 5.f;
    TArray<ASplinePath*> Paths;
    TArray<AAISpawnPoint*> Spawns;
    TArray<ASentinel_AI*> Sentinels;

private:
    TWeakObjectPtr<UWorld> World;
    TSubclassOf<ASentinel_AI> SentinelClass;
    TSubclassOf<ASentinel_AI> SniperClass;
    float safeTimeDuration = 3.f;
    float safeTimeRemaining = 3.f;
    float spawnInterval = 2.5f;
    float spawnCountdown = 0.f;
    uint8 aiPerWave = 3;
    uint8 spawnedThisWave = 0;
    EWaveState waveState = FirstLoad;

    void WaveUpdate(float DeltaSecond);
    void StartWave();
    void GrowWave();
    void GetAvailableSpawns();
    void GetAvailablePaths();
    void InstantiateAI(AAISpawnPoint* p);
};
