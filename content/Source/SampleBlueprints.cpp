#include "SampleBlueprints.h"

#include "BlueprintBuilder.h"
#include "GameModeBase.h"
#include "Pawn.h"
#include "PrimitiveComponent.h"

namespace
{
void RegisterLevelPieces(FEngine& Engine)
{
    Engine.CreateBlueprint<AActor>(SampleContentPaths::Floor)
        .AddComponent<UBoxComponent>("Box")
        .SubobjectDefault("Box", "BoxExtent", FVector(500.f, 500.f, 10.f))
        .SubobjectDefault("Box", "CollisionProfileName", FName("BlockAll"));

    // Lights up when the player walks into it, and answers the player's "Interact".
    Engine.CreateBlueprint<AActor>(SampleContentPaths::Beacon)
        .AddComponent<USphereComponent>("Sphere")
        .SubobjectDefault("Sphere", "SphereRadius", 200.f)
        .AddComponent<UBoxComponent>("Body", "Sphere")
        .SubobjectDefault("Body", "BoxExtent", FVector(30.f, 30.f, 100.f))
        .SubobjectDefault("Body", "CollisionProfileName", FName("BlockAllDynamic"))
        .Function("ReceiveBeginPlay",
                  [](AActor* Self)
                  {
                      if (USphereComponent* Sphere = Self->FindComponentByClass<USphereComponent>())
                          Sphere->OnComponentBeginOverlap.Add(Self, FName("OnSphereBeginOverlap"));
                  })
        .Function("OnSphereBeginOverlap",
                  [](AActor* Self, UPrimitiveComponent*, AActor* Other, UPrimitiveComponent*, int32, bool,
                     const FHitResult&)
                  {
                      if (Cast<APawn>(Other))
                      {
                          Self->Tags.AddUnique(FName("Lit"));
                          UE_LOG(LogTemp, Log, TEXT("%s lit by %s"), *Self->GetName(), *Other->GetName());
                      }
                  })
        .Function("Use",
                  [](AActor* Self, AActor* User) {
                      UE_LOG(LogTemp, Log, TEXT("%s used by %s"), *Self->GetName(),
                             User ? *User->GetName() : TEXT("nobody"));
                  });
}

void RegisterGameMode(FEngine& Engine)
{
    Engine.CreateBlueprint<AGameModeBase>(SampleContentPaths::GameMode)
        .Default("DefaultPawnClass",
                 static_cast<UClass*>(Engine.FindBlueprintClass(SampleContentPaths::Character)));
}
} // namespace

void RegisterSampleBlueprints(FEngine& Engine)
{
    RegisterLevelPieces(Engine);
    RegisterGameMode(Engine);
}
