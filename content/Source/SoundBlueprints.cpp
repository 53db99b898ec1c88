/*
 * Builds the Blueprints for the level's sound manager, its ambience zones, the rock and the
 * rock-fall scene, attaching lambdas to named functions of their classes. The first two meet at
 * run time: the manager's begin-play stores its audio components in AmbiantSound and PursuitSound,
 * and a zone later changes the sound on AmbiantSound. The rock-fall scene stands apart and keeps
 * its progress in actor tags.
 */
#include "SoundBlueprints.h"

#include "AudioComponent.h"
#include "BlueprintBuilder.h"
#include "GameplayStatics.h"
#include "Logging.h"
#include "Pawn.h"
#include "PrimitiveComponent.h"
#include "SampleSounds.h"
#include "SoundBase.h"
#include "SoundCinematicSanctuary.h"
#include "SoundManager.h"
#include "SurvivalContentPaths.h"
#include "SwitchSoundZone.h"
#include "World.h"

namespace
{
// Tags on the scene actor serve as its one-time flags, so the lambdas below need no captured
// state.
const FName NAME_Fallen("Fallen");
const FName NAME_LightsOut("LightsOut");

USoundBase* Sound(const char* Path)
{
    return Cast<USoundBase>(FEngine::Get().FindAsset(FString(Path)));
}

// Its two audio components: the ambience plays from the start, the pursuit waits for content.
void RegisterSoundManager(FEngine& Engine)
{
    Engine.CreateBlueprint<ASoundManager>(SurvivalContentPaths::SoundManager)
        .AddComponent<UAudioComponent>("Ambiance")
        .SubobjectDefault("Ambiance", "Sound", Sound(SampleContentPaths::AmbienceSound))
        .AddComponent<UAudioComponent>("Pursuit")
        .SubobjectDefault("Pursuit", "Sound", Sound(SampleContentPaths::PursuitSound))
        .SubobjectDefault("Pursuit", "bAutoActivate", false)
        .Function("ReceiveBeginPlay",
                  [](ASoundManager* Self)
                  {
                      // The names must match those given to AddComponent above. Zones reach the
                      // ambience through AmbiantSound, so a component renamed in one place only
                      // would leave them nothing to switch.
                      Self->AmbiantSound =
                          Cast<UAudioComponent>(Self->GetDefaultSubobjectByName(FName("Ambiance")));
                      Self->PursuitSound =
                          Cast<UAudioComponent>(Self->GetDefaultSubobjectByName(FName("Pursuit")));
                  });
}

// Each crossing swaps the ambience: forward going in, back coming out.
void RegisterZone(FEngine& Engine)
{
    Engine.CreateBlueprint<ASwitchSoundZone>(SurvivalContentPaths::SwitchSoundZone)
        .Default("SoundForward", Sound(SampleContentPaths::SanctuarySound))
        .Default("SoundBack", Sound(SampleContentPaths::AmbienceSound))
        .Function("TransitionSound",
                  [](ASwitchSoundZone* Self)
                  {
                      UAudioComponent* Ambience =
                          Self->SoundManager ? Self->SoundManager->AmbiantSound : nullptr;
                      // Returning before the flip keeps CheckSound in step with the sound: a call
                      // that changed nothing does not use up a turn.
                      if (!Ambience)
                          return;
                      // With CheckSound false the zone sets SoundForward and the flag turns true,
                      // so the next call sets SoundBack and turns it false again.
                      Ambience->SetSound(Self->CheckSound ? Self->SoundBack : Self->SoundForward);
                      Self->CheckSound = !Self->CheckSound;
                  });
}

// The rocks fall once, the first time the player walks into the scene's trigger; the lights go out in
// its last part.
void RegisterRockFall(FEngine& Engine)
{
    Engine.CreateBlueprint<AActor>(SurvivalContentPaths::Rock)
        .AddComponent<UBoxComponent>("Box")
        .SubobjectDefault("Box", "BoxExtent", FVector(60.f, 60.f, 60.f))
        .SubobjectDefault("Box", "CollisionProfileName", FName("BlockAll"));
    // BoxExtent holds half sizes, so this trigger measures 300 by 600 by 400 units.
    Engine.CreateBlueprint<ASoundCinematicSanctuary>(SurvivalContentPaths::RockFall)
        .AddComponent<UBoxComponent>("Trigger")
        .SubobjectDefault("Trigger", "BoxExtent", FVector(150.f, 300.f, 200.f))
        .Function("ReceiveTick",
                  [](ASoundCinematicSanctuary* Self, float)
                  {
                      UBoxComponent* Trigger = Self->FindComponentByClass<UBoxComponent>();
                      AActor* Player = UGameplayStatics::GetPlayerPawn(Self, 0);
                      // The overlap is polled each tick. The tag is tested first, so once the
                      // rocks have fallen no further overlap test is made.
                      if (Self->ActorHasTag(NAME_Fallen) || !Trigger || !Player ||
                          !Trigger->IsOverlappingActor(Player))
                          return;
                      // Tagged before the sound and MovingRock, so later ticks return above even
                      // while the player still stands in the trigger.
                      Self->Tags.Add(NAME_Fallen);
                      UE_LOG(LogTemp, Log, TEXT("The rocks of %s start to fall"), *Self->GetName());
                      UGameplayStatics::PlaySoundAtLocation(Self, Sound(SampleContentPaths::RockFallSound),
                                                            Self->GetActorLocation());
                      Self->MovingRock();
                  })
        .Function("ShutDownLights",
                  [](ASoundCinematicSanctuary* Self)
                  {
                      // A repeated call ends here, so the message is logged once for each scene
                      // actor.
                      if (Self->ActorHasTag(NAME_LightsOut))
                          return;
                      Self->Tags.Add(NAME_LightsOut);
                      UE_LOG(LogTemp, Log, TEXT("The lights of %s go out"), *Self->GetName());
                  });
}
} // namespace

void RegisterSoundBlueprints(FEngine& Engine)
{
    // A zone meets the manager only at run time, through its SoundManager reference, so none of
    // these three calls builds on another.
    RegisterSoundManager(Engine);
    RegisterZone(Engine);
    RegisterRockFall(Engine);
}
