/*
 * Resolves a stored actor and name to a live scene component, falling back to the owning actor and
 * its root.
 */
#include "ComponentReference.h"

#include "Actor.h"

IMPLEMENT_STRUCT(FComponentReference, "/Script/Engine")
{
    S.Property(MEMBER(OtherActor), CPF_EditAnywhere);
    S.Property(MEMBER(ComponentProperty), CPF_EditAnywhere);
}

USceneComponent* FComponentReference::GetComponent(AActor* OwningActor) const
{
    AActor* Actor = OtherActor ? OtherActor : OwningActor;
    if (!IsValid(Actor))
        return nullptr;
    if (ComponentProperty.IsNone())
        return Actor->GetRootComponent();
    // An object property of that name decides the result: if it holds null or no scene component,
    // null is returned without trying sub-objects.
    if (FProperty* Property = Actor->GetClass()->FindPropertyByName(ComponentProperty))
        if (Property->GetKind() == EPropertyKind::Object)
            return Cast<USceneComponent>(Property->GetObjectValue(Property->ContainerPtrToValuePtr(Actor)));
    return Cast<USceneComponent>(Actor->GetDefaultSubobjectByName(ComponentProperty));
}
