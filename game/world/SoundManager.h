#pragma once

#include "Actor.h"
#include "CoreUObject.h"

class UAudioComponent;

// Holds the level's ambience and pursuit audio, which content plays; the survival game mode and the
// sound zones keep a reference to it.
class ASoundManager : public AActor
{
    DECLARE_CLASS(ASoundManager, AActor)
public:
    ASoundManager();

    // Null until content assigns them.
    UAudioComponent* AmbiantSound = nullptr;
    UAudioComponent* PursuitSound = nullptr;

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;
};
