#pragma once

#include "Actor.h"

class UAudioComponent;
class UCableComponent;
class UPointLightComponent;
class USoundBase;
class USplineComponent;

// An actor with one of each scene component that levels set: a spline as its root, a light, a cable and
// an audio component, and a sound of its own.
class ASceneTestActor : public AActor
{
    DECLARE_CLASS(ASceneTestActor, AActor)
public:
    ASceneTestActor();

    USplineComponent* Spline = nullptr;
    UPointLightComponent* Light = nullptr;
    UCableComponent* Rope = nullptr;
    UAudioComponent* Audio = nullptr;
    USoundBase* Ping = nullptr;
};
