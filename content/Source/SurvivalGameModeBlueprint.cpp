/*
 * Builds the survival game mode's Blueprint by attaching lambdas to its events. FindSoundManager
 * does the wiring: it subscribes to each area's unlock event and stores the level's sound manager,
 * reaching both properties by name. The other handlers log unlocks, waves and the end of the game,
 * and OnNewWave also calls NbRound.
 */
#include "SurvivalGameModeBlueprint.h"

#include "Area.h"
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
                      // The areas exist by now: tell when each one opens.
                      FProperty* AreasProperty = Self->GetClass()->FindPropertyByName(FName("Areas"));
                      // The template argument has to equal the property's declared type. The map
                      // is read in place, and an entry with a null area is skipped.
                      if (auto* Areas =
                              AreasProperty->GetValuePtr<TMap<TEnumAsByte<EAreaName>, UArea*>>(Self))
                          for (auto& Pair : *Areas)
                              if (Pair.Value)
                                  Pair.Value->OnUnlocked.Add(Self, FName("OnAreaUnlocked"));
                      // Comes after the subscriptions, because a level without a sound manager
                      // returns early and its areas must still report.
                      TArray<AActor*> Found;
                      UGameplayStatics::GetAllActorsOfClass(Self, ASoundManager::StaticClass(), Found);
                      if (Found.IsEmpty())
                          return;
                      // The game mode's reference is for content to set.
                      FProperty* Property = Self->GetClass()->FindPropertyByName(FName("SoundManager"));
                      // The class filter of the search makes the cast valid; with several
                      // managers, the first one found is used.
                      Property->SetValue(Self, static_cast<ASoundManager*>(Found[0]));
                  })
        .Function("OnAreaUnlocked",
                  [](ASurvivalGameMode*, TEnumAsByte<EAreaName> AreaName)
                  {
                      UE_LOG(LogTemp, Log, TEXT("%s unlocked"),
                             *StaticEnum<EAreaName>()->GetNameStringByValue(AreaName.GetIntValue()));
                  })
        .Function("OnNewWave",
                  [](ASurvivalGameMode* Self)
                  {
                      // Called before the log, so the message shows RoundNb as NbRound left it.
                      Self->NbRound();
                      UE_LOG(LogTemp, Log, TEXT("Wave %d begins"), Self->RoundNb);
                  })
        .Function("OnWaveTenEvent", [](ASurvivalGameMode* Self)
                  { UE_LOG(LogTemp, Log, TEXT("Round %d: the sentinels grow bolder"), Self->RoundNb); })
        .Function("OnGameEndEvent",
                  [](ASurvivalGameMode* Self)
                  {
                      UE_LOG(LogTemp, Log, TEXT("The player has fallen after %.1f seconds, in round %d"),
                             Self->GetElapsedTime(), Self->RoundNb);
                  });
}
