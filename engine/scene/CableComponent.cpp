/*
 * Registers the cable's settings with reflection and works out where its end lies. The setters
 * only store a reference and a socket name; GetAttachedComponent resolves them anew on each call,
 * and GetCableEndLocation builds on that.
 */
#include "CableComponent.h"

#include "Actor.h"

IMPLEMENT_CLASS(UCableComponent, "/Script/CableComponent")
void UCableComponent::RegisterClass(TClassBuilder<UCableComponent>& C)
{
    C.Property(MEMBER(bAttachStart), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(bAttachEnd), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    // Has no Blueprint flag, unlike its neighbours; Blueprints change it through the two attach
    // functions.
    C.Property(MEMBER(AttachEndTo), CPF_EditAnywhere);
    C.Property(MEMBER(AttachEndToSocketName), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(EndLocation), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(CableLength), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(NumSegments), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(SubstepTime), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(SolverIterations), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(bEnableStiffness), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(bEnableCollision), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(CollisionFriction), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(CableForce), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(CableGravityScale), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(CableWidth), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(NumSides), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Property(MEMBER(TileMaterial), CPF_EditAnywhere | CPF_BlueprintReadOnly);
    C.Function(MEMBER(SetAttachEndTo), FUNC_BlueprintCallable, {"Actor", "ComponentProperty", "SocketName"});
    C.Function(MEMBER(SetAttachEndToComponent), FUNC_BlueprintCallable, {"Component", "SocketName"});
    C.Function(MEMBER(GetAttachedActor), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(GetAttachedComponent), FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

// Leaves bAttachEnd alone, so while that is false the new target does not move the end.
void UCableComponent::SetAttachEndTo(AActor* Actor, FName ComponentProperty, FName SocketName)
{
    AttachEndTo.OtherActor = Actor;
    AttachEndTo.ComponentProperty = ComponentProperty;
    AttachEndToSocketName = SocketName;
}

void UCableComponent::SetAttachEndToComponent(USceneComponent* Component, FName SocketName)
{
    // A null component clears the reference, which then means the root of the cable's own owner,
    // not a detached end.
    AActor* Actor = Component ? Component->GetOwner() : nullptr;
    FName Property = NAME_None;
    // The root is stored as no name, which GetComponent reads as the root. Others go by object
    // name.
    if (Actor && Component != Actor->GetRootComponent())
        Property = Component->GetFName();
    SetAttachEndTo(Actor, Property, SocketName);
}

AActor* UCableComponent::GetAttachedActor() const
{
    return AttachEndTo.OtherActor ? AttachEndTo.OtherActor : GetOwner();
}

USceneComponent* UCableComponent::GetAttachedComponent() const
{
    return AttachEndTo.GetComponent(GetOwner());
}

FVector UCableComponent::GetCableEndLocation() const
{
    // An unresolved component falls through to the cable's own transform, as does bAttachEnd being
    // false. An unrotated, unscaled cable at (10, 0, 0) with the default EndLocation then ends at
    // (110, 0, 0).
    if (bAttachEnd)
        if (USceneComponent* End = GetAttachedComponent())
            return End->GetSocketTransform(AttachEndToSocketName).TransformPosition(EndLocation);
    return GetComponentTransform().TransformPosition(EndLocation);
}
