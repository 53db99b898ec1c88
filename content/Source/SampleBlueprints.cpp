/*
 * Builds a plain playable character, the pieces of a small level and a game mode that spawns that
 * character. Interact traces a line from the camera and calls the "Use" function of the actor it
 * hits, if it has one; the beacon answers that call and also reacts to pawns entering its sphere.
 * Character and beacon share no type for this, just the function name and its single actor
 * parameter, so both sides must change together. The game mode and the menu input look the
 * character class up by path, which is why the character is registered first.
 */
#include "SampleBlueprints.h"

#include "BlueprintBuilder.h"
#include "CameraComponent.h"
#include "Character.h"
#include "GameModeBase.h"
#include "InputCoreTypes.h"
#include "MenuBlueprints.h"
#include "PrimitiveComponent.h"
#include "World.h"

namespace
{
// Measured from the camera, not from the character's own location.
constexpr float InteractReach = 250.f;

// What the player looks at, from the camera.
AActor* FindLookedAtActor(ACharacter* Self)
{
    // Searched by class, so the trace uses the first camera component found; a character without
    // one looks at nothing.
    UCameraComponent* Camera = Self->FindComponentByClass<UCameraComponent>();
    if (!Camera || !Self->GetWorld())
        return nullptr;
    const FVector Start = Camera->GetComponentLocation();
    const FVector End = Start + Camera->GetForwardVector() * InteractReach;
    FHitResult Hit;
    // The false asks for simple collision instead of per-triangle tests. Self is ignored, or the
    // ray could stop at the player's own body, where it starts.
    FCollisionQueryParams Params(FName("Interact"), false, Self);
    // The first blocking hit decides, so a wall in front of a usable actor hides it.
    return Self->GetWorld()->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility, Params)
               ? Hit.GetActor()
               : nullptr;
}

void RegisterCharacter(FEngine& Engine)
{
    // The camera hangs on the character's capsule, which the engine names CollisionCylinder. With
    // bUsePawnControlRotation it turns with the controller, so the pitch from LookUp tilts the
    // view and, through the camera's forward vector, the Interact trace.
    Engine.CreateBlueprint<ACharacter>(SampleContentPaths::Character)
        .AddComponent<UCameraComponent>("Camera", "CollisionCylinder")
        .SubobjectDefault("Camera", "RelativeLocation", FVector(-39.56f, 1.75f, 64.f))
        .SubobjectDefault("Camera", "bUsePawnControlRotation", true)
        .InputAxis("MoveForward",
                   [](ACharacter* Self, float Value)
                   {
                       // Axis handlers run each frame, also with no key held, when the value is 0.
                       if (Value != 0.f)
                           Self->AddMovementInput(Self->GetActorForwardVector(), Value);
                   })
        .InputAxis("MoveRight",
                   [](ACharacter* Self, float Value)
                   {
                       if (Value != 0.f)
                           Self->AddMovementInput(Self->GetActorRightVector(), Value);
                   })
        .InputAxis("Turn", [](ACharacter* Self, float Value) { Self->AddControllerYawInput(Value); })
        .InputAxis("LookUp", [](ACharacter* Self, float Value) { Self->AddControllerPitchInput(Value); })
        .InputAction("Jump", IE_Pressed, [](ACharacter* Self) { Self->Jump(); })
        .InputAction("Jump", IE_Released, [](ACharacter* Self) { Self->StopJumping(); })
        .InputAction("Interact", IE_Pressed,
                     [](ACharacter* Self)
                     {
                         AActor* Target = FindLookedAtActor(Self);
                         // A null target and an actor without "Use" both end here, with nothing
                         // called.
                         if (UFunction* Use = Target ? Target->FindFunction(FName("Use")) : nullptr)
                         {
                             std::tuple<AActor*> Parms{Self};
                             Target->ProcessEvent(Use, &Parms);
                         }
                     });
}

void RegisterLevelPieces(FEngine& Engine)
{
    // BoxExtent holds half sizes, so this floor is 1000 by 1000 and 20 thick.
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
                      // Bound by name, so the string must stay equal to the function's name below,
                      // and that function must keep the parameter list of the overlap delegate.
                      if (USphereComponent* Sphere = Self->FindComponentByClass<USphereComponent>())
                          Sphere->OnComponentBeginOverlap.Add(Self, FName("OnSphereBeginOverlap"));
                  })
        .Function("OnSphereBeginOverlap",
                  [](AActor* Self, UPrimitiveComponent*, AActor* Other, UPrimitiveComponent*, int32, bool,
                     const FHitResult&)
                  {
                      // Other actors can overlap the sphere too; just pawns light the beacon.
                      if (Cast<APawn>(Other))
                      {
                          // AddUnique keeps a single tag however often a pawn walks in, though
                          // each entry is logged.
                          Self->Tags.AddUnique(FName("Lit"));
                          UE_LOG(LogTemp, Log, TEXT("%s lit by %s"), *Self->GetName(), *Other->GetName());
                      }
                  })
        .Function("Use",
                  [](AActor* Self, AActor* User) {
                      // User may be null, and is then logged as "nobody".
                      UE_LOG(LogTemp, Log, TEXT("%s used by %s"), *Self->GetName(),
                             User ? *User->GetName() : TEXT("nobody"));
                  });
}

void RegisterGameMode(FEngine& Engine)
{
    // The default holds a class, not a path, so the character's Blueprint must exist when this
    // runs.
    Engine.CreateBlueprint<AGameModeBase>(SampleContentPaths::GameMode)
        .Default("DefaultPawnClass",
                 static_cast<UClass*>(Engine.FindBlueprintClass(SampleContentPaths::Character)));
}
} // namespace

void RegisterSampleBlueprints(FEngine& Engine)
{
    RegisterCharacter(Engine);
    // Wraps the class just registered in a new builder, to add one more action to it.
    AddOptionsMenuInput(FBlueprintBuilder(Engine.FindBlueprintClass(SampleContentPaths::Character)));
    RegisterLevelPieces(Engine);
    RegisterGameMode(Engine);
}
