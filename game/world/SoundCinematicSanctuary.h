#pragma once

#include "Actor.h"
#include "CoreUObject.h"

// The rock-fall scene: once content starts it, it lowers its rocks a fixed step each frame for DelayMax
// seconds, zooms the camera every frame and shuts the lights down in the scene's last part.
class ASoundCinematicSanctuary : public AActor
{
    DECLARE_CLASS(ASoundCinematicSanctuary, AActor)
public:
    ASoundCinematicSanctuary();

    TArray<AActor*> RockToMove;
    float DelayMax = 9.f;
    // Units per frame, not per second: the fall's length follows the frame rate.
    float Speed = 1.f;

    // Starts the scene, or starts it again from its full length.
    void MovingRock();
    float GetDelayRemaining() const { return DelayRemaining; }

    IMPLEMENTABLE_EVENT(void, ShutDownLights)
    IMPLEMENTABLE_EVENT(void, ZoomCam, float, deltaTime)

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

private:
    float DelayRemaining = 0.f;
};
