#pragma once

#include "WeakObjectPtr.h"

class USceneComponent;

// Within its scope, the moves of a component (and of what is attached to it) keep their bounds current
// for the queries that follow, but leave the overlap update to the end of the outermost scope, where it
// runs once: a character that sweeps, slides and settles several times in one update looks for its
// overlaps once. Something passed through and left within the scope is not reported.
class FScopedMovementUpdate
{
public:
    explicit FScopedMovementUpdate(USceneComponent* InComponent);
    ~FScopedMovementUpdate();
    FScopedMovementUpdate(const FScopedMovementUpdate&) = delete;
    FScopedMovementUpdate& operator=(const FScopedMovementUpdate&) = delete;

    // Whether a move of this component now leaves its overlaps to a scope.
    static bool IsDeferring(const USceneComponent* Component);

private:
    TWeakObjectPtr<USceneComponent> Component;
};
