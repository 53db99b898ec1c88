/*
 * Builds rotated copies, orientations and log text from vectors; the rotator and quaternion
 * conversions both go through Rotation, so they agree on yaw and pitch.
 */
#include "Vector.h"

#include "Quat.h"
#include "Rotator.h"

FVector FVector::RotateAngleAxis(float AngleDeg, const FVector& Axis) const
{
    // Rodrigues: v cos + (k x v) sin + k (k . v)(1 - cos).
    float S, C;
    FMath::SinCos(&S, &C, FMath::DegreesToRadians(AngleDeg));
    // X turned 90 degrees about Z has C = 0 and S = 1, which leaves Z ^ X = Y.
    return *this * C + (Axis ^ *this) * S + Axis * ((Axis | *this) * (1.0f - C));
}

FRotator FVector::Rotation() const
{
    const float Yaw = FMath::RadiansToDegrees(FMath::Atan2(Y, X));
    const float Pitch = FMath::RadiansToDegrees(FMath::Atan2(Z, Size2D()));
    return {Pitch, Yaw, 0.0f};
}

FRotator FVector::ToOrientationRotator() const
{
    return Rotation();
}

FQuat FVector::ToOrientationQuat() const
{
    return Rotation().Quaternion();
}

FString FVector::ToString() const
{
    return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f"), X, Y, Z);
}

FString FVector2D::ToString() const
{
    return FString::Printf(TEXT("X=%3.3f Y=%3.3f"), X, Y);
}
