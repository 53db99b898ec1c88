#include "Rotator.h"

#include "Quat.h"
#include "RotationMatrix.h"

namespace
{
// Sine and cosine of an angle in degrees, wrapped first so large angles keep their precision.
void SinCosDegrees(float* S, float* C, float Degrees)
{
    // Within a turn the remainder is the angle itself.
    const float Wrapped = Degrees > -360.0f && Degrees < 360.0f ? Degrees : FMath::Fmod(Degrees, 360.0f);
    FMath::SinCos(S, C, FMath::DegreesToRadians(Wrapped));
}
} // namespace

FRotator::FRotator(const FQuat& Quat) : FRotator(Quat.Rotator()) {}

FRotator FRotator::GetInverse() const
{
    return Quaternion().Inverse().Rotator();
}

FVector FRotator::Vector() const
{
    float SP, CP, SY, CY;
    SinCosDegrees(&SP, &CP, Pitch);
    SinCosDegrees(&SY, &CY, Yaw);
    return {CP * CY, CP * SY, SP};
}

FQuat FRotator::Quaternion() const
{
    // Yaw about +Z, then pitch and roll about -Y and -X (positive pitch lifts +X towards +Z, positive roll
    // dips +Y towards -Z), composed as Yaw * Pitch * Roll in half angles.
    float SP, CP, SY, CY, SR, CR;
    SinCosDegrees(&SP, &CP, Pitch * 0.5f);
    SinCosDegrees(&SY, &CY, Yaw * 0.5f);
    SinCosDegrees(&SR, &CR, Roll * 0.5f);
    return {CR * SP * SY - SR * CP * CY, -CR * SP * CY - SR * CP * SY, CR * CP * SY - SR * SP * CY,
            CR * CP * CY + SR * SP * SY};
}

FVector FRotator::RotateVector(const FVector& V) const
{
    return FRotationMatrix(*this).TransformVector(V);
}

FVector FRotator::UnrotateVector(const FVector& V) const
{
    return FRotationMatrix(*this).InverseTransformVector(V);
}

FString FRotator::ToString() const
{
    return FString::Printf(TEXT("P=%f Y=%f R=%f"), Pitch, Yaw, Roll);
}
