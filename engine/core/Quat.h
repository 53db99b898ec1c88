#pragma once

#include "CoreTypes.h"
#include "MathFwd.h"
#include "Rotator.h"
#include "UnrealMathUtility.h"
#include "UnrealString.h"
#include "Vector.h"

// A rotation as a unit quaternion. (A * B) applied to V is A applied to (B applied to V).
struct FQuat
{
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    float W = 1.0f;

    static const FQuat Identity;

    // The identity rotation.
    constexpr FQuat() = default;
    constexpr FQuat(float InX, float InY, float InZ, float InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
    // Turns by AngleRad about the unit vector Axis (positive about Z turns X towards Y).
    FQuat(const FVector& Axis, float AngleRad)
    {
        float S, C;
        FMath::SinCos(&S, &C, AngleRad * 0.5f);
        X = Axis.X * S;
        Y = Axis.Y * S;
        Z = Axis.Z * S;
        W = C;
    }
    explicit FQuat(const FRotator& R);

    constexpr FQuat operator*(const FQuat& Q) const
    {
        return {W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y, W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
                W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W, W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z};
    }
    FQuat& operator*=(const FQuat& Q) { return *this = *this * Q; }
    FVector operator*(const FVector& V) const { return RotateVector(V); }
    // Plain 4-component arithmetic, for blending.
    constexpr FQuat operator+(const FQuat& Q) const { return {X + Q.X, Y + Q.Y, Z + Q.Z, W + Q.W}; }
    constexpr FQuat operator-(const FQuat& Q) const { return {X - Q.X, Y - Q.Y, Z - Q.Z, W - Q.W}; }
    constexpr FQuat operator*(float Scale) const { return {X * Scale, Y * Scale, Z * Scale, W * Scale}; }
    constexpr float operator|(const FQuat& Q) const { return X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W; }

    constexpr bool operator==(const FQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
    constexpr bool operator!=(const FQuat& Q) const { return !(*this == Q); }
    // Same rotation within Tolerance per component; Q and -Q are the same rotation.
    bool Equals(const FQuat& Q, float Tolerance = KINDA_SMALL_NUMBER) const
    {
        return (FMath::Abs(X - Q.X) <= Tolerance && FMath::Abs(Y - Q.Y) <= Tolerance &&
                FMath::Abs(Z - Q.Z) <= Tolerance && FMath::Abs(W - Q.W) <= Tolerance) ||
               (FMath::Abs(X + Q.X) <= Tolerance && FMath::Abs(Y + Q.Y) <= Tolerance &&
                FMath::Abs(Z + Q.Z) <= Tolerance && FMath::Abs(W + Q.W) <= Tolerance);
    }
    bool ContainsNaN() const
    {
        return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W);
    }

    constexpr float SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
    float Size() const { return FMath::Sqrt(SizeSquared()); }
    bool IsNormalized() const { return FMath::Abs(1.0f - SizeSquared()) < 0.01f; }
    // To unit length; a (nearly) zero quaternion becomes the identity.
    void Normalize(float Tolerance = SMALL_NUMBER)
    {
        const float SquareSum = SizeSquared();
        if (SquareSum >= Tolerance)
            *this = *this * FMath::InvSqrt(SquareSum);
        else
            *this = Identity;
    }
    FQuat GetNormalized(float Tolerance = SMALL_NUMBER) const
    {
        FQuat Result = *this;
        Result.Normalize(Tolerance);
        return Result;
    }
    // The opposite rotation of a unit quaternion.
    constexpr FQuat Inverse() const { return {-X, -Y, -Z, W}; }

    // These assume a unit quaternion.
    FVector RotateVector(const FVector& V) const
    {
        // v' = v + 2w(q x v) + 2 q x (q x v), with q the vector part.
        const FVector Q(X, Y, Z);
        const FVector T = (Q ^ V) * 2.0f;
        return V + T * W + (Q ^ T);
    }
    FVector UnrotateVector(const FVector& V) const
    {
        const FVector Q(-X, -Y, -Z);
        const FVector T = (Q ^ V) * 2.0f;
        return V + T * W + (Q ^ T);
    }
    FVector GetForwardVector() const { return RotateVector(FVector::ForwardVector); }
    FVector GetRightVector() const { return RotateVector(FVector::RightVector); }
    FVector GetUpVector() const { return RotateVector(FVector::UpVector); }
    FVector GetAxisX() const { return GetForwardVector(); }
    FVector GetAxisY() const { return GetRightVector(); }
    FVector GetAxisZ() const { return GetUpVector(); }

    FRotator Rotator() const;

    // Spherical blend along the shorter arc: Alpha 0 gives A, 1 gives B (as rotations); the result is unit.
    static FQuat Slerp(const FQuat& A, const FQuat& B, float Alpha);

    // "X=0.000000 Y=0.000000 Z=0.000000 W=1.000000"
    FString ToString() const;
};

inline constexpr FQuat FQuat::Identity{0.0f, 0.0f, 0.0f, 1.0f};
