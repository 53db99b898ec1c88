#include "Quat.h"

#include "RotationMatrix.h"

FQuat::FQuat(const FRotator& R) : FQuat(R.Quaternion()) {}

FRotator FQuat::Rotator() const
{
    return FRotationMatrix(*this).Rotator();
}

FQuat FQuat::Slerp(const FQuat& A, const FQuat& B, float Alpha)
{
    const float RawCos = A | B;
    const float Cos = FMath::Abs(RawCos);
    float ScaleA, ScaleB;
    if (Cos < 0.9999f)
    {
        const float Omega = FMath::Acos(Cos);
        const float InvSin = 1.0f / FMath::Sin(Omega);
        ScaleA = FMath::Sin((1.0f - Alpha) * Omega) * InvSin;
        ScaleB = FMath::Sin(Alpha * Omega) * InvSin;
    }
    else
    {
        // Nearly the same rotation: a straight blend is as good and avoids dividing by ~0.
        ScaleA = 1.0f - Alpha;
        ScaleB = Alpha;
    }
    // B and -B are the same rotation; blend towards whichever is nearer so the arc is the short one.
    if (RawCos < 0.0f)
        ScaleB = -ScaleB;
    return (A * ScaleA + B * ScaleB).GetNormalized();
}

FString FQuat::ToString() const
{
    return FString::Printf(TEXT("X=%f Y=%f Z=%f W=%f"), X, Y, Z, W);
}
