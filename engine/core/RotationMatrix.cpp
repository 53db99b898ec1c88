#include "RotationMatrix.h"

#include "Quat.h"

namespace
{
void SinCosDegrees(float* S, float* C, float Degrees)
{
    FMath::SinCos(S, C, FMath::DegreesToRadians(FMath::Fmod(Degrees, 360.0f)));
}
} // namespace

FRotationMatrix::FRotationMatrix(const FRotator& Rot)
{
    float SP, CP, SY, CY, SR, CR;
    SinCosDegrees(&SP, &CP, Rot.Pitch);
    SinCosDegrees(&SY, &CY, Rot.Yaw);
    SinCosDegrees(&SR, &CR, Rot.Roll);
    Axes[0] = {CP * CY, CP * SY, SP};
    Axes[1] = {SR * SP * CY - CR * SY, SR * SP * SY + CR * CY, -SR * CP};
    Axes[2] = {-(CR * SP * CY + SR * SY), CY * SR - CR * SP * SY, CR * CP};
}

FRotationMatrix::FRotationMatrix(const FQuat& Q)
{
    const float X2 = Q.X + Q.X, Y2 = Q.Y + Q.Y, Z2 = Q.Z + Q.Z;
    const float XX = Q.X * X2, XY = Q.X * Y2, XZ = Q.X * Z2;
    const float YY = Q.Y * Y2, YZ = Q.Y * Z2, ZZ = Q.Z * Z2;
    const float WX = Q.W * X2, WY = Q.W * Y2, WZ = Q.W * Z2;
    Axes[0] = {1.0f - (YY + ZZ), XY + WZ, XZ - WY};
    Axes[1] = {XY - WZ, 1.0f - (XX + ZZ), YZ + WX};
    Axes[2] = {XZ + WY, YZ - WX, 1.0f - (XX + YY)};
}

FRotationMatrix FRotationMatrix::MakeFromX(const FVector& XAxis)
{
    const FVector NewX = XAxis.GetSafeNormal();
    if (NewX.IsZero())
        return FRotationMatrix(FVector::ForwardVector, FVector::RightVector, FVector::UpVector);
    // Straight up or down, "up" cannot define the right axis: use forward instead.
    const FVector Up =
        FMath::Abs(NewX.Z) < 1.0f - KINDA_SMALL_NUMBER ? FVector::UpVector : FVector::ForwardVector;
    const FVector NewY = (Up ^ NewX).GetSafeNormal();
    return FRotationMatrix(NewX, NewY, NewX ^ NewY);
}

FRotationMatrix FRotationMatrix::MakeFromXZ(const FVector& XAxis, const FVector& ZAxis)
{
    const FVector NewX = XAxis.GetSafeNormal();
    const FVector NewY = (ZAxis.GetSafeNormal() ^ NewX).GetSafeNormal();
    if (NewX.IsZero() || NewY.IsZero())
        return MakeFromX(XAxis);
    return FRotationMatrix(NewX, NewY, NewX ^ NewY);
}

FRotator FRotationMatrix::Rotator() const
{
    const FVector& XAxis = Axes[0];
    const FVector& YAxis = Axes[1];
    const float Horizontal = XAxis.Size2D();
    const float Pitch = FMath::Atan2(XAxis.Z, Horizontal);
    // Looking (nearly) straight up or down the forward axis has no usable heading: take it from the right
    // axis as if there were no roll.
    const float Yaw = Horizontal > 1.e-5f ? FMath::Atan2(XAxis.Y, XAxis.X) : FMath::Atan2(-YAxis.X, YAxis.Y);
    // Roll measured against the unrolled frame of this pitch and yaw, so the three stay consistent even
    // close to the poles: right = cos(R) * Right0 - sin(R) * Up0.
    float SP, CP, SY, CY;
    FMath::SinCos(&SP, &CP, Pitch);
    FMath::SinCos(&SY, &CY, Yaw);
    const FVector Right0(-SY, CY, 0.0f);
    const FVector Up0(-SP * CY, -SP * SY, CP);
    const float Roll = FMath::Atan2(-(YAxis | Up0), YAxis | Right0);
    return {FMath::RadiansToDegrees(Pitch), FMath::RadiansToDegrees(Yaw), FMath::RadiansToDegrees(Roll)};
}

FQuat FRotationMatrix::ToQuat() const
{
    // Rows are the axes' images, so element (row i, column j) of the usual column-vector matrix is
    // Axes[j][i].
    const FVector& A0 = Axes[0];
    const FVector& A1 = Axes[1];
    const FVector& A2 = Axes[2];
    const float Trace = A0.X + A1.Y + A2.Z;
    FQuat Q;
    if (Trace > 0.0f)
    {
        const float S = 0.5f / FMath::Sqrt(Trace + 1.0f);
        Q = {(A1.Z - A2.Y) * S, (A2.X - A0.Z) * S, (A0.Y - A1.X) * S, 0.25f / S};
    }
    else if (A0.X >= A1.Y && A0.X >= A2.Z)
    {
        const float S = 2.0f * FMath::Sqrt(FMath::Max(1.0f + A0.X - A1.Y - A2.Z, SMALL_NUMBER));
        Q = {0.25f * S, (A1.X + A0.Y) / S, (A2.X + A0.Z) / S, (A1.Z - A2.Y) / S};
    }
    else if (A1.Y >= A2.Z)
    {
        const float S = 2.0f * FMath::Sqrt(FMath::Max(1.0f + A1.Y - A0.X - A2.Z, SMALL_NUMBER));
        Q = {(A1.X + A0.Y) / S, 0.25f * S, (A2.Y + A1.Z) / S, (A2.X - A0.Z) / S};
    }
    else
    {
        const float S = 2.0f * FMath::Sqrt(FMath::Max(1.0f + A2.Z - A0.X - A1.Y, SMALL_NUMBER));
        Q = {(A2.X + A0.Z) / S, (A2.Y + A1.Z) / S, 0.25f * S, (A0.Y - A1.X) / S};
    }
    return Q.GetNormalized();
}
