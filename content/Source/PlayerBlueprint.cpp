/*
 * Builds the first-person player's Blueprint class and its way of using things. On a press of
 * Interact, every actor in the world is checked, the nearest usable one in front of the camera is
 * picked, and it is used through the interaction interface or else through its "Use" function. The
 * builder made here is then passed on, so that the menu, sound and ability code add their parts to
 * the same class.
 */
#include "PlayerBlueprint.h"

#include "AbilityBlueprints.h"
#include "BlueprintBuilder.h"
#include "CameraComponent.h"
#include "FirstPersonCharacter.h"
#include "GameplayStatics.h"
#include "InputCoreTypes.h"
#include "Interactable.h"
#include "MenuBlueprints.h"
#include "PlayerSounds.h"
#include "SampleBlueprints.h"
#include "TargetType.h"

namespace
{
constexpr float InteractReach = 600.f;
// How squarely the player must face a thing to use it (cosine of the angle).
constexpr float InteractFacing = 0.8f;

// The nearest thing in reach that the player faces and that can be used: objects of the interaction
// interface, or content's own "Use".
AActor* FindFacedActor(AFirstPersonCharacter* Self)
{
    UCameraComponent* Camera = Self->CameraComponent;
    if (!Camera)
        return nullptr;
    const FVector Eye = Camera->GetComponentLocation();
    const FVector Forward = Camera->GetForwardVector();
    TArray<AActor*> Actors;
    UGameplayStatics::GetAllActorsOfClass(Self, AActor::StaticClass(), Actors);
    AActor* Best = nullptr;
    // Starts at the reach, so one comparison checks both the limit and the nearest so far: with
    // actors at 400 and 250, the second replaces the first, and one at 600 is not taken.
    float BestDistance = InteractReach;
    for (AActor* Actor : Actors)
    {
        if (Actor == Self || (!Cast<IInteractable>(Actor) && !Actor->FindFunction(FName("Use"))))
            continue;
        const FVector Offset = Actor->GetActorLocation() - Eye;
        const float Distance = Offset.Size();
        // Facing is measured flat, so looking up or down at a thing does not rule it out, while
        // the distance does count height. A thing 300 ahead and 100 aside gives about 0.95 and
        // passes; 300 ahead and 300 aside gives 0.71 and fails.
        if (Distance < BestDistance &&
            FVector::DotProduct(Offset.GetSafeNormal2D(), Forward.GetSafeNormal2D()) >= InteractFacing)
        {
            Best = Actor;
            BestDistance = Distance;
        }
    }
    return Best;
}

void Interact(AFirstPersonCharacter* Self)
{
    AActor* Target = FindFacedActor(Self);
    if (!Target)
        return;
    PlayInteractionCue(Self);
    // The interface comes first: a target that refuses in CanInteract is not tried again through
    // "Use".
    if (Cast<IInteractable>(Target))
    {
        if (IInteractable::Execute_CanInteract(Target, Self))
            IInteractable::Execute_Interact(Target, Self);
        return;
    }
    // ProcessEvent reads raw parameter memory, so this tuple must match the parameters of "Use":
    // one actor, the user.
    std::tuple<AActor*> Parms{Self};
    Target->ProcessEvent(Target->FindFunction(FName("Use")), &Parms);
}
} // namespace

void RegisterPlayerBlueprint(FEngine& Engine)
{
    FBlueprintBuilder Player = Engine.CreateBlueprint<AFirstPersonCharacter>(SampleContentPaths::Character)
                                   .AddComponent<UTargetType>("PlayerTarget")
                                   .SubobjectDefault("PlayerTarget", "targetEnum", ETargetEnum::TE_Player)
                                   .InputAction("Interact", IE_Pressed, &Interact);
    AddOptionsMenuInput(Player);
    AddPlayerSounds(Player);
    AddAbilityInputs(Player);
}
