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
// player controls turns to the controller's rotation at each input step: the player controller hands it
// over, so the camera needs to know nothing of pawns and controllers.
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

    // The control rotation of the player controlling the owning pawn, given at each input step; a camera
    // that uses it turns to it, any other ignores it.
    void ApplyControlRotation(const FRotator& ControlRotation);
    // Describes the view from the camera as it stands.
    virtual void GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView);
};
