#include "ScopedMovementUpdate.h"

#include "PrimitiveComponent.h"

FScopedMovementUpdate::FScopedMovementUpdate(USceneComponent* InComponent) : Component(InComponent)
{
    if (InComponent)
        ++InComponent->ScopedMovementDepth;
}

FScopedMovementUpdate::~FScopedMovementUpdate()
{
    USceneComponent* Root = Component.Get();
    if (!Root || --Root->ScopedMovementDepth > 0 || IsDeferring(Root))
        return;
    // Gathered first: the overlap listeners may attach, detach or destroy components.
    TArray<TWeakObjectPtr<UPrimitiveComponent>> Pending;
    TArray<USceneComponent*> Stack{Root};
    while (!Stack.IsEmpty())
    {
        USceneComponent* Next = Stack.Pop();
        if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Next);
            Primitive && Primitive->bOverlapsDeferred)
            Pending.Add(Primitive);
        for (USceneComponent* Child : Next->GetAttachChildren())
            if (Child)
                Stack.Add(Child);
    }
    for (const TWeakObjectPtr<UPrimitiveComponent>& Weak : Pending)
        if (UPrimitiveComponent* Primitive = Weak.Get())
            Primitive->FlushDeferredOverlaps();
}

bool FScopedMovementUpdate::IsDeferring(const USceneComponent* Component)
{
    for (; Component; Component = Component->GetAttachParent())
        if (Component->ScopedMovementDepth > 0)
            return true;
    return false;
}
