/*
 * Counts the open scopes on a component and, when the last one covering it closes, flushes the
 * overlap updates put off by the primitives at and below it. IsDeferring looks for a raised count
 * up the attachment chain, which is how a scope also covers what is attached beneath its
 * component.
 */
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
    // The count drops before IsDeferring is asked, so this scope does not find itself. A scope
    // still open on an ancestor takes over the flush.
    if (!Root || --Root->ScopedMovementDepth > 0 || IsDeferring(Root))
        return;
    // Gathered first: the overlap listeners may attach, detach or destroy components. A character's
    // update ends here every frame, so the usual few are kept without allocating.
    constexpr int32 InlinePending = 8;
    TWeakObjectPtr<UPrimitiveComponent> Inline[InlinePending];
    int32 NumInline = 0;
    TArray<TWeakObjectPtr<UPrimitiveComponent>> More;
    auto Gather = [&](auto& Self, USceneComponent* Next) -> void
    {
        if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Next);
            Primitive && Primitive->bOverlapsDeferred)
        {
            if (NumInline < InlinePending)
                Inline[NumInline++] = Primitive;
            else
                More.Add(Primitive);
        }
        for (USceneComponent* Child : Next->GetAttachChildren())
            if (Child)
                Self(Self, Child);
    };
    Gather(Gather, Root);
    // Weak pointers are resolved one at a time, as an earlier flush may have destroyed a later
    // primitive.
    for (int32 Index = 0; Index < NumInline; ++Index)
        if (UPrimitiveComponent* Primitive = Inline[Index].Get())
            Primitive->FlushDeferredOverlaps();
    for (const TWeakObjectPtr<UPrimitiveComponent>& Weak : More)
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
