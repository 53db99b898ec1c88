/*
 * Inverts transforms, re-expresses them relative to another, and prints them.
 */
#include "Transform.h"

FTransform FTransform::GetRelativeTransform(const FTransform& Other) const
{
    const FQuat InvOtherRotation = Other.Rotation.Inverse();
    const FVector InvOtherScale = GetSafeScaleReciprocal(Other.Scale3D);
    // Unrotates the offset before unscaling it: unrotated, X=14 against Other at X=10 with scale 2
    // gives (14 - 10) * 0.5 = 2.
    return FTransform(InvOtherRotation * Rotation,
                      InvOtherRotation.RotateVector(Translation - Other.Translation) * InvOtherScale,
                      Scale3D * InvOtherScale);
}

FTransform FTransform::Inverse() const
{
    const FQuat InvRotation = Rotation.Inverse();
    const FVector InvScale = GetSafeScaleReciprocal(Scale3D);
    // Scales before rotating, as TransformPosition does, so that T * T.Inverse() cancels the
    // translation.
    return FTransform(InvRotation, InvRotation.RotateVector(InvScale * -Translation), InvScale);
}

FString FTransform::ToString() const
{
    const FRotator R = Rotator();
    return FString::Printf(TEXT("%f,%f,%f|%f,%f,%f|%f,%f,%f"), Translation.X, Translation.Y, Translation.Z,
                           R.Pitch, R.Yaw, R.Roll, Scale3D.X, Scale3D.Y, Scale3D.Z);
}
