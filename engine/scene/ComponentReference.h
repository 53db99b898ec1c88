#pragma once

#include "CoreUObject.h"
#include "Reflection.h"

class AActor;
class USceneComponent;

// Names a scene component of an actor, as a level or content can write it: the actor (the owner of
// the referring component when none) and the component, by the name of an object property of the actor
// or of its sub-object (the root component when none).
struct FComponentReference
{
    AActor* OtherActor = nullptr;
    FName ComponentProperty;

    USceneComponent* GetComponent(AActor* OwningActor) const;

    bool operator==(const FComponentReference& Other) const = default;
};
DECLARE_STRUCT(FComponentReference)
