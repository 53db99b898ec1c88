#pragma once

#include "CoreTypes.h"
#include "MathFwd.h"
#include "Rotator.h"
#include "Vector.h"

// A pure rotation as its three axes: row X is where the forward axis goes, Y the right, Z the up.
class FRotationMatrix
{
public:
    explicit FRotationMatrix(const FRotator& Rot);
    explicit FRotationMatrix(const FQuat& Quat);
    // Rows as given; they should be orthonormal.
    FRotationMatrix(const FVector& InXAxis, const FVector& InYAxis, const FVector& InZAxis)
        : Axes{InXAxis, InYAxis, InZAxis}
    {
    }

    // A frame whose X axis is along XAxis, keeping Z as close to up as it can; a zero XAxis gives identity.
    static FRotationMatrix MakeFromX(const FVector& XAxis);
    // X along XAxis, Z as close to ZAxis as it can; a degenerate pair falls back to MakeFromX.
    static FRotationMatrix MakeFromXZ(const FVector& XAxis, const FVector& ZAxis);

    // The image of the axis (None gives the zero vector). Rotation only, so scaled and unit axes agree.
    FVector GetScaledAxis(EAxis::Type Axis) const
    {
        switch (Axis)
        {
        case EAxis::X:
            return Axes[0];
        case EAxis::Y:
            return Axes[1];
        case EAxis::Z:
            return Axes[2];
        default:
            return FVector::ZeroVector;
        }
    }
    FVector GetUnitAxis(EAxis::Type Axis) const { return GetScaledAxis(Axis).GetSafeNormal(); }

    FVector TransformVector(const FVector& V) const { return Axes[0] * V.X + Axes[1] * V.Y + Axes[2] * V.Z; }
    FVector InverseTransformVector(const FVector& V) const { return {Axes[0] | V, Axes[1] | V, Axes[2] | V}; }

    // Pitch in [-90, 90], yaw and roll in (-180, 180]. Looking straight up or down, the turn is all yaw.
    FRotator Rotator() const;
    FQuat ToQuat() const;

private:
    FVector Axes[3];
};
