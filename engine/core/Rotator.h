#pragma once

#include "CoreTypes.h"
#include "MathFwd.h"
#include "UnrealMathUtility.h"
#include "UnrealString.h"
#include "Vector.h"

// An orientation in degrees: Pitch about Y (positive looks up), Yaw about Z (positive turns from +X
// towards +Y), Roll about X. Applied to a vector as roll, then pitch, then yaw.
struct FRotator
{
    float Pitch = 0.0f;
    float Yaw = 0.0f;
    float Roll = 0.0f;

    static const FRotator ZeroRotator;

    constexpr FRotator() = default;
    constexpr FRotator(float InPitch, float InYaw, float InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}
    explicit constexpr FRotator(float InF) : Pitch(InF), Yaw(InF), Roll(InF) {}
    explicit constexpr FRotator(EForceInit) {}
    explicit FRotator(const FQuat& Quat);

    // Axis by axis: no wrapping.
    constexpr FRotator operator+(const FRotator& R) const
    {
        return {Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll};
    }
    constexpr FRotator operator-(const FRotator& R) const
    {
        return {Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll};
    }
    constexpr FRotator operator*(float Scale) const { return {Pitch * Scale, Yaw * Scale, Roll * Scale}; }
    friend constexpr FRotator operator*(float Scale, const FRotator& R) { return R * Scale; }
    FRotator& operator+=(const FRotator& R) { return *this = *this + R; }
    FRotator& operator-=(const FRotator& R) { return *this = *this - R; }
    FRotator& operator*=(float Scale) { return *this = *this * Scale; }

    constexpr bool operator==(const FRotator& R) const
    {
        return Pitch == R.Pitch && Yaw == R.Yaw && Roll == R.Roll;
    }
    constexpr bool operator!=(const FRotator& R) const { return !(*this == R); }
    // Compares angles modulo 360, so 0 equals 360 and -180 equals 180.
    bool Equals(const FRotator& R, float Tolerance = KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(NormalizeAxis(Pitch - R.Pitch)) <= Tolerance &&
               FMath::Abs(NormalizeAxis(Yaw - R.Yaw)) <= Tolerance &&
               FMath::Abs(NormalizeAxis(Roll - R.Roll)) <= Tolerance;
    }
    bool IsNearlyZero(float Tolerance = KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(NormalizeAxis(Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw)) <= Tolerance &&
               FMath::Abs(NormalizeAxis(Roll)) <= Tolerance;
    }
    // Exactly zero modulo 360.
    bool IsZero() const
    {
        return ClampAxis(Pitch) == 0.0f && ClampAxis(Yaw) == 0.0f && ClampAxis(Roll) == 0.0f;
    }
    bool ContainsNaN() const
    {
        return !FMath::IsFinite(Pitch) || !FMath::IsFinite(Yaw) || !FMath::IsFinite(Roll);
    }

    // Angle into [0, 360).
    static float ClampAxis(float Angle)
    {
        // Most angles are in range already, or a turn below it; the remainder gives them back unchanged.
        if (Angle >= 0.0f && Angle < 360.0f)
            return Angle;
        if (!(Angle > -360.0f && Angle < 0.0f))
            Angle = FMath::Fmod(Angle, 360.0f);
        if (Angle < 0.0f)
            Angle += 360.0f;
        // A tiny negative angle rounds up to 360 when shifted.
        return Angle >= 360.0f ? 0.0f : Angle;
    }
    // Angle into (-180, 180].
    static float NormalizeAxis(float Angle)
    {
        Angle = ClampAxis(Angle);
        return Angle > 180.0f ? Angle - 360.0f : Angle;
    }

    // Each axis into [0, 360).
    FRotator Clamp() const { return {ClampAxis(Pitch), ClampAxis(Yaw), ClampAxis(Roll)}; }
    // Each axis into (-180, 180].
    FRotator GetNormalized() const { return {NormalizeAxis(Pitch), NormalizeAxis(Yaw), NormalizeAxis(Roll)}; }
    void Normalize() { *this = GetNormalized(); }
    // The rotation that undoes this one (not just the negated angles, which undo it in the wrong order).
    FRotator GetInverse() const;

    // Forward direction: (cos P cos Y, cos P sin Y, sin P).
    FVector Vector() const;
    FQuat Quaternion() const;
    FVector RotateVector(const FVector& V) const;
    FVector UnrotateVector(const FVector& V) const;

    // "P=10.000000 Y=20.000000 R=30.000000"
    FString ToString() const;
};

inline constexpr FRotator FRotator::ZeroRotator{0.0f, 0.0f, 0.0f};
