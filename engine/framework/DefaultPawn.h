#pragma once

#include "Pawn.h"

class USphereComponent;

// The pawn a game mode gives a player when nothing else is asked for: a sphere that turns with the
// controller.
class ADefaultPawn : public APawn
{
    DECLARE_CLASS(ADefaultPawn, APawn)
public:
    ADefaultPawn();
    explicit ADefaultPawn(const FObjectInitializer& ObjectInitializer);

    static const FName CollisionComponentName;
    USphereComponent* GetCollisionComponent() const { return CollisionComponent; }

protected:
    USphereComponent* CollisionComponent = nullptr;
};
