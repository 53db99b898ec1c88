#include "SurvivalGameModeBlueprint.h"

#include "BlueprintBuilder.h"
#include "GameplayStatics.h"
#include "Logging.h"
#include "SoundManager.h"
#include "SurvivalContentPaths.h"
#include "SurvivalGameMode.h"

void RegisterSurvivalGameModeBlueprint(FEngine& Engine)
{
    Engine.CreateBlueprint<ASurvivalGameMode>(SurvivalContentPaths::GameMode)
        .Function("FindSoundManager",
                  [](ASurvivalGameMode* Self)
                  {
                      TArray<AActor*> Found;
                      UGameplayStatics::GetAllActorsOfClass(Self, ASoundManager::StaticClass(), Found);
                      if (Found.IsEmpty())
                          return;
                      // The game mode's reference is for content to set.
                      FProperty* Property = Self->GetClass()->FindPropertyByName(FName("SoundManager"));
                      Property->SetValue(Self, static_cast<ASoundManager*>(Found[0]));
                  })
        .Function("OnNewWave",
                  [](ASurvivalGameMode* Self)
                  {
                      Self->NbRound();
                      UE_LOG(LogTemp, Log, TEXT("Wave %d begins"), Self->RoundNb);
                  })
        .Function("OnWaveTenEvent",
                  [](ASurvivalGameMode* Self)
                  { UE_LOG(LogTemp, Log, TEXT("Round %d: the sentinels grow bolder"), Self->RoundNb); })
        .Function("OnGameEndEvent",
                  [](ASurvivalGameMode* Self)
                  {
                      UE_LOG(LogTemp, Log, TEXT("The player has fallen after %.1f seconds, in round %d"),
                             Self->GetElapsedTime(), Self->RoundNb);
                  });
}
