/*
 * Registers the Blueprints a survival level is put together from: door, traps, torch, spawn points
 * and patrol paths. Each is a native class given components, defaults and small event functions,
 * which capture nothing and work on the actor they are handed. Order matters inside the steps: the
 * trap sounds exist before the trap looks them up, the trap before the death trap derived from it,
 * and the torch's pole before the light attached to it.
 */
#include "LevelBlueprints.h"

#include "AISpawnPoint.h"
#include "AbilityBlueprints.h"
#include "BlueprintBuilder.h"
#include "Door.h"
#include "GameplayStatics.h"
#include "Logging.h"
#include "PrimitiveComponent.h"
#include "Sentinel_AI.h"
#include "Sentinel_AIController.h"
#include "SoundWave.h"
#include "SplinePath.h"
#include "SurvivalContentPaths.h"
#include "TargetType.h"
#include "Torch.h"
#include "Trap.h"

namespace
{
// Sentinels this close hear a door open and come to see.
constexpr float DoorHeardRange = 2500.f;

// The door's frame blocks the way until the door opens; its opening is a noise.
void RegisterDoor(FEngine& Engine)
{
    Engine.CreateBlueprint<ADoor>(SurvivalContentPaths::Door)
        .Default("ManaCost", 40.f)
        .Default("RangeInteraction", 250.f)
        .AddComponent<UBoxComponent>("Frame")
        .SubobjectDefault("Frame", "BoxExtent", FVector(20.f, 200.f, 150.f))
        .SubobjectDefault("Frame", "CollisionProfileName", FName("BlockAll"))
        .AddComponent<UTargetType>("Noise")
        .SubobjectDefault("Noise", "targetEnum", ETargetEnum::TE_Sound)
        .SubobjectDefault("Noise", "bAllowMultipleFocus", true)
        .Function("OpenDoor",
                  [](ADoor* Self)
                  {
                      // The frame is found by its type, not its name, so a second box added to the
                      // door could be the one that stops blocking instead.
                      if (UBoxComponent* Frame = Self->FindComponentByClass<UBoxComponent>())
                          Frame->SetCollisionEnabled(ECollisionEnabled::NoCollision);
                      UE_LOG(LogTemp, Log, TEXT("%s opens"), *Self->GetName());
                      // Listeners run before the sentinels are gathered, so the list reflects
                      // whatever they spawned or removed.
                      Self->OnOpened.Broadcast();
                      TArray<AActor*> Sentinels;
                      UGameplayStatics::GetAllActorsOfClass(Self, ASentinel_AI::StaticClass(), Sentinels);
                      // Hearing is plain distance from the door, with no check for walls between:
                      // a sentinel 2400 away is told, one at 2500 is not. The target is the door
                      // itself, not whoever opened it. Sentinels without a controller are passed
                      // over.
                      for (AActor* Actor : Sentinels)
                          if (FVector::Dist(Actor->GetActorLocation(), Self->GetActorLocation()) <
                              DoorHeardRange)
                              if (ASentinel_AIController* Controller =
                                      static_cast<ASentinel_AI*>(Actor)->GetAIController())
                                  Controller->AddTarget(Self);
                  });
}

void MakeTrapSounds(FEngine& Engine)
{
    const struct
    {
        const char* Path;
        float Duration;
    } Sounds[] = {{SurvivalContentPaths::TrapAttackSound, 0.8f},
                  {SurvivalContentPaths::TrapRechargeSound, 1.2f},
                  {SurvivalContentPaths::TrapActivateSound, 0.5f}};
    // The waves get only a length here. One that cannot be created is skipped, and the rest are
    // still made.
    for (const auto& Sound : Sounds)
        if (USoundWave* Wave = Engine.CreateAsset<USoundWave>(Sound.Path))
            Wave->Duration = Sound.Duration;
}

// A trap sounds each change of its state. The death traps guard the patrols: armed from the start, they
// re-arm themselves once recharged.
void RegisterTraps(FEngine& Engine)
{
    // Must come before the defaults below, which are looked up at once: a sound not yet created
    // would be stored as null.
    MakeTrapSounds(Engine);
    auto Sound = [&Engine](const char* Path) { return Cast<USoundBase>(Engine.FindAsset(FString(Path))); };
    // The class is kept because the death trap is built on it. The collider comes with ATrap, and
    // its half sizes make a zone 300 by 300 and 200 high.
    UClass* Trap =
        Engine.CreateBlueprint<ATrap>(SurvivalContentPaths::Trap)
            .Default("SoundAttack", Sound(SurvivalContentPaths::TrapAttackSound))
            .Default("SoundRecharge", Sound(SurvivalContentPaths::TrapRechargeSound))
            .Default("SoundActivate", Sound(SurvivalContentPaths::TrapActivateSound))
            .SubobjectDefault("OverlapCollider", "BoxExtent", FVector(150.f, 150.f, 100.f))
            .Function("OnActivation", [](ATrap* Self) { Self->EnemyInteractionSound(EActivateTrap); })
            .Function("OnAttack", [](ATrap* Self) { Self->EnemyInteractionSound(EAttackTrap); })
            .Function("OnRecharging", [](ATrap* Self) { Self->EnemyInteractionSound(ERechargeTrap); });
    // Takes the sounds, collider and sound handlers from the trap above and adds only what
    // differs. Arming at the start of play begins the cycle, and arming again at each
    // OnDesactivation keeps it going; without the second handler the trap would stay off after its
    // first round.
    Engine.CreateBlueprint(Trap, FString(SurvivalContentPaths::DeathTrap))
        .Default("trapType", ETrapType::ETT_Death)
        .Default("rechargingTime", 2.f)
        .Function("ReceiveBeginPlay", [](ATrap* Self) { Self->ActivateTrap(); })
        .Function("OnDesactivation", [](ATrap* Self) { Self->ActivateTrap(); });
}

void RegisterTorch(FEngine& Engine)
{
    // The builder is kept in a variable because AddTorchLight goes on with it after this chain.
    FBlueprintBuilder Torch = Engine.CreateBlueprint<ATorch>(SurvivalContentPaths::Torch);
    Torch.AddComponent<UBoxComponent>("Pole")
        .SubobjectDefault("Pole", "BoxExtent", FVector(10.f, 10.f, 90.f))
        .SubobjectDefault("Pole", "CollisionProfileName", FName("BlockAllDynamic"))
        .AddComponent<UTargetType>("Flame")
        // The pole stops walkers but not the light sensor's line to the torch: the flame lights whoever
        // stands by it.
        .Function("ReceiveBeginPlay",
                  [](ATorch* Self)
                  {
                      // Changes the answer to this one channel and leaves the rest of the profile
                      // as it was, which is why the pole still stops walkers.
                      if (UBoxComponent* Pole = Self->FindComponentByClass<UBoxComponent>())
                          Pole->SetCollisionResponseToChannel(ECC_WorldDynamic, ECR_Ignore);
                  })
        .Function("InstantiateTorch", [](ATorch* Self)
                  { UE_LOG(LogTemp, Log, TEXT("%s is lit for the first time"), *Self->GetName()); })
        .Function("SetActiveTorch",
                  [](ATorch* Self, bool bValue)
                  {
                      UE_LOG(LogTemp, Log, TEXT("%s %s"), *Self->GetName(),
                             bValue ? TEXT("burns") : TEXT("goes out"));
                      // The first true takes the light from 0 to its brightness; later calls only
                      // switch the emitter on or off.
                      SetTorchLight(Self, bValue);
                  });
    // Called after the chain because the light is attached to "Pole" by name.
    AddTorchLight(Torch);
}

// Spawn points and paths get a place in the level: a marker, and the spline as the path's root.
void RegisterMarkers(FEngine& Engine)
{
    // A bare scene component gives the spawn point a transform without any shape to collide with.
    Engine.CreateBlueprint<AAISpawnPoint>(SurvivalContentPaths::SpawnPoint)
        .AddComponent<USceneComponent>("Marker");
    Engine.CreateBlueprint<ASplinePath>(SurvivalContentPaths::PatrolPath);
}
} // namespace

void RegisterLevelBlueprints(FEngine& Engine)
{
    RegisterDoor(Engine);
    RegisterTraps(Engine);
    RegisterTorch(Engine);
    RegisterMarkers(Engine);
}
