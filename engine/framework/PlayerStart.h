#pragma once

#include "Actor.h"

class UCapsuleComponent;

// A place in the level where the player's pawn starts. Its capsule only marks the space; it collides
// with nothing.
class APlayerStart : public AActor
{
    DECLARE_CLASS(APlayerStart, AActor)
public:
    APlayerStart();

    // Lets a game mode pick a particular start by name.
    FName PlayerStartTag;

    UCapsuleComponent* GetCapsuleComponent() const { return CapsuleComponent; }

protected:
    UCapsuleComponent* CapsuleComponent = nullptr;
};
