#pragma once

#include "AreaName.h"
#include "CoreUObject.h"
#include "GameModeBase.h"

class AAISpawnPoint;
class ADoor;
class AFirstPersonCharacter;
class ASoundManager;
class ATrap;
class UAIManager;
class UArea;

// The game's rules: owns the wave manager and the areas, counts time, rounds, detections and mana
// refills, and raises the end of the game when the player dies.
class ASurvivalGameMode : public AGameModeBase
{
    DECLARE_CLASS(ASurvivalGameMode, AGameModeBase)
public:
    ASurvivalGameMode();

    int32 ManaRecovered = 0;
    int32 NbDetection = 0;
    // Kept for content; the module never changes it.
    int32 TrapActivated = 0;
    int32 RoundNb = 0;

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

    void CharacterDetected() { ++NbDetection; }
    UAIManager* GetAIManager() { return AIManager; }
    float GetElapsedTime() { return GameElapsedTime; }
    ASoundManager* GetSoundManager() { return SoundManager; }
    // The unlocked areas, Area_1's first.
    TArray<UArea*> GetUnlockedAreas();
    void ManaRecover() { ++ManaRecovered; }
    // Counts a round; the fifth raises OnWaveTenEvent.
    void NbRound();

    IMPLEMENTABLE_EVENT(void, FindSoundManager)
    IMPLEMENTABLE_EVENT(void, OnGameEndEvent)
    // Raised by the wave manager at each wave start.
    IMPLEMENTABLE_EVENT(void, OnNewWave)
    IMPLEMENTABLE_EVENT(void, OnWaveTenEvent)

private:
    float GameElapsedTime = 0.f;
    AFirstPersonCharacter* InGameCharacter = nullptr;
    UAIManager* AIManager = nullptr;
    ASoundManager* SoundManager = nullptr;
    TEnumAsByte<EAreaName> FirstArea = Area_1;
    TMap<TEnumAsByte<EAreaName>, UArea*> Areas;

    void CreateAreas();
    // Bound by name to the player's death.
    void EndGame();
    TArray<AAISpawnPoint*> GetAllAISpawnsOnLevel();
    TArray<ADoor*> GetAllDoorsOnLevel();
    TArray<ATrap*> GetAllTrapsOnLevel();
};
