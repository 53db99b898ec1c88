#pragma once

#include "SceneComponent.h"

// What a camera sees from: location, rotation and field of view (nothing is rendered).
struct FMinimalViewInfo
{
    FVector Location = FVector::ZeroVector;
    FRotator Rotation = FRotator::ZeroRotator;
    float FOV = 90.f;
    float AspectRatio = 1.777778f;
};

// A viewpoint attached to an actor. With bUsePawnControlRotation, a camera of a pawn that a local
// player controls turns to the controller's rotation at each input step.
class UCameraComponent : public USceneComponent
{
    DECLARE_CLASS(UCameraComponent, USceneComponent)
public:
    UCameraComponent();

    // Horizontal field of view in degrees.
    float FieldOfView = 90.f;
    float AspectRatio = 1.777778f;
    bool bConstrainAspectRatio = false;
    bool bUsePawnControlRotation = false;

    void SetFieldOfView(float InFieldOfView) { FieldOfView = InFieldOfView; }
    void SetAspectRatio(float InAspectRatio) { AspectRatio = InAspectRatio; }
    void SetConstraintAspectRatio(bool bInConstrainAspectRatio)
    {
        bConstrainAspectRatio = bInConstrainAspectRatio;
    }

    // Turns to the owning pawn's view rotation when asked to, then describes the view.
    virtual void GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView);
};
