#pragma once

#include "Actor.h"
#include "CoreUObject.h"

class ASoundManager;
class UBoxComponent;
class UPrimitiveComponent;
class USoundBase;
struct FHitResult;

// A trigger box that tells content whenever an actor enters it; what the transition plays is content's.
class ASwitchSoundZone : public AActor
{
    DECLARE_CLASS(ASwitchSoundZone, AActor)
public:
    ASwitchSoundZone();

    UBoxComponent* TriggerSound = nullptr;
    // For content only: the native code never reads these.
    USoundBase* SoundForward = nullptr;
    USoundBase* SoundBack = nullptr;
    ASoundManager* SoundManager = nullptr;
    bool CheckSound = false;

    void OnTriggerOverlapBegin(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                               UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                               const FHitResult& SweepResultz);

    IMPLEMENTABLE_EVENT(void, TransitionSound)

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;
};
