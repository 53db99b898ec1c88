/*
 * Does single-precision vector arithmetic in three and two dimensions. The arithmetic operators
 * return new values, and the compound assignments are built on them. Sizes, distances and
 * normalising start from the squared size and take a root only when it is needed, so the
 * tolerances given to the normalising functions are squared lengths. Each type converts explicitly
 * to the other, and since the 2D type is defined second, the constructor that reads it has its
 * body at the end. Nothing is cached: the components are public and results follow their current
 * values.
 */
#pragma once

#include "CoreTypes.h"
#include "MathFwd.h"
#include "UnrealMathUtility.h"
#include "UnrealString.h"

// A point or direction: X forward, Y right, Z up (left-handed), in single precision.
struct FVector
{
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    // Only declared here because FVector is still incomplete inside its own body; the constexpr
    // definitions follow the class.
    static const FVector ZeroVector;
    static const FVector OneVector;
    static const FVector UpVector;
    static const FVector DownVector;
    static const FVector ForwardVector;
    static const FVector BackwardVector;
    static const FVector RightVector;
    static const FVector LeftVector;

    constexpr FVector() = default;
    constexpr FVector(float InX, float InY, float InZ) : X(InX), Y(InY), Z(InZ) {}
    // Explicit, so a plain float never turns into a vector unnoticed where one is expected.
    explicit constexpr FVector(float InF) : X(InF), Y(InF), Z(InF) {}
    explicit constexpr FVector(EForceInit) {}
    explicit constexpr FVector(const FVector2D& V, float InZ);

    // --- Arithmetic, component by component ---
    constexpr FVector operator+(const FVector& V) const { return {X + V.X, Y + V.Y, Z + V.Z}; }
    constexpr FVector operator-(const FVector& V) const { return {X - V.X, Y - V.Y, Z - V.Z}; }
    constexpr FVector operator*(const FVector& V) const { return {X * V.X, Y * V.Y, Z * V.Z}; }
    // There is no test for zero: a zero component in V gives infinity or NaN in that component
    // alone.
    constexpr FVector operator/(const FVector& V) const { return {X / V.X, Y / V.Y, Z / V.Z}; }
    constexpr FVector operator+(float Bias) const { return {X + Bias, Y + Bias, Z + Bias}; }
    constexpr FVector operator-(float Bias) const { return {X - Bias, Y - Bias, Z - Bias}; }
    constexpr FVector operator*(float Scale) const { return {X * Scale, Y * Scale, Z * Scale}; }
    FVector operator/(float Scale) const
    {
        // One division and three multiplications, so the last bit may differ from dividing each
        // component. With Scale 0, Inv is infinite and components that are 0 become NaN.
        const float Inv = 1.0f / Scale;
        return {X * Inv, Y * Inv, Z * Inv};
    }
    constexpr FVector operator-() const { return {-X, -Y, -Z}; }
    friend constexpr FVector operator*(float Scale, const FVector& V) { return V * Scale; }

    // The compound forms compute the whole result before assigning it, so V may be this same
    // vector, as in A *= A.
    FVector& operator+=(const FVector& V) { return *this = *this + V; }
    FVector& operator-=(const FVector& V) { return *this = *this - V; }
    FVector& operator*=(const FVector& V) { return *this = *this * V; }
    FVector& operator/=(const FVector& V) { return *this = *this / V; }
    FVector& operator*=(float Scale) { return *this = *this * Scale; }
    FVector& operator/=(float Scale) { return *this = *this / Scale; }

    // Dot product.
    constexpr float operator|(const FVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
    // Cross product.
    constexpr FVector operator^(const FVector& V) const
    {
        // Swapping the operands flips the sign: X ^ Y gives (0, 0, 1), Y ^ X gives (0, 0, -1).
        return {Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X};
    }
    // The named forms need no extra parentheses, whereas | and ^ bind more loosely than arithmetic
    // and comparison: A | B > 0 would parse as A | (B > 0).
    static constexpr float DotProduct(const FVector& A, const FVector& B) { return A | B; }
    static constexpr FVector CrossProduct(const FVector& A, const FVector& B) { return A ^ B; }

    // Exact comparison: 0 equals -0, and a vector holding NaN is not equal even to itself. Use
    // Equals for computed values.
    constexpr bool operator==(const FVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
    constexpr bool operator!=(const FVector& V) const { return !(*this == V); }
    bool Equals(const FVector& V, float Tolerance = KINDA_SMALL_NUMBER) const
    {
        // The tolerance applies to each axis and is inclusive, so it describes a box: two points
        // that match can be up to about 1.73 times Tolerance apart.
        return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance &&
               FMath::Abs(Z - V.Z) <= Tolerance;
    }
    constexpr bool IsZero() const { return X == 0.0f && Y == 0.0f && Z == 0.0f; }
    bool IsNearlyZero(float Tolerance = KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
    }
    // Tests the squared size, so lengths from about 0.995 to 1.005 pass.
    bool IsNormalized() const { return FMath::Abs(1.0f - SizeSquared()) < 0.01f; }
    // True when any component is NaN or infinite.
    bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z); }

    // Index 0, 1, 2 is X, Y, Z; any other index is a programming error.
    float& operator[](int32 Index)
    {
        check(Index >= 0 && Index < 3);
        // Yields a reference to the member itself, so writing V[1] changes Y. Every index other
        // than 0 and 1 would land on Z, which is why the range is checked first.
        return Index == 0 ? X : (Index == 1 ? Y : Z);
    }
    float operator[](int32 Index) const
    {
        check(Index >= 0 && Index < 3);
        return Index == 0 ? X : (Index == 1 ? Y : Z);
    }

    // --- Length ---
    constexpr float SizeSquared() const { return X * X + Y * Y + Z * Z; }
    float Size() const { return FMath::Sqrt(SizeSquared()); }
    constexpr float SizeSquared2D() const { return X * X + Y * Y; }
    float Size2D() const { return FMath::Sqrt(SizeSquared2D()); }

    // Unit vector in this direction, or zero when the squared size is below Tolerance.
    FVector GetSafeNormal(float Tolerance = SMALL_NUMBER) const
    {
        const float SquareSum = SizeSquared();
        // An exact unit vector is returned bit for bit, without the rounding of another scaling.
        if (SquareSum == 1.0f)
            return *this;
        // Compared with the squared size: a Tolerance of 0.0001 zeroes vectors shorter than 0.01.
        // It must be above 0 for the zero vector to be caught here, before the inverse root.
        if (SquareSum < Tolerance)
            return ZeroVector;
        return *this * FMath::InvSqrt(SquareSum);
    }
    // The same in the XY plane (Z of the result is 0).
    FVector GetSafeNormal2D(float Tolerance = SMALL_NUMBER) const
    {
        const float SquareSum = SizeSquared2D();
        // Rebuilt instead of returning *this, because Z plays no part in the test and may be
        // non-zero.
        if (SquareSum == 1.0f)
            return {X, Y, 0.0f};
        if (SquareSum < Tolerance)
            return ZeroVector;
        // (3, 4, 12) has a planar squared size of 25, so Scale is 0.2 and the result (0.6, 0.8,
        // 0).
        const float Scale = FMath::InvSqrt(SquareSum);
        return {X * Scale, Y * Scale, 0.0f};
    }
    // Scales to unit length in place; false, and unchanged, when the squared size is not above Tolerance.
    bool Normalize(float Tolerance = SMALL_NUMBER)
    {
        const float SquareSum = SizeSquared();
        // Strictly greater, so the zero vector is refused even with Tolerance 0, and so is a NaN
        // size. GetSafeNormal differs at the boundary: it still scales a squared size equal to
        // Tolerance.
        if (SquareSum > Tolerance)
        {
            *this *= FMath::InvSqrt(SquareSum);
            return true;
        }
        return false;
    }
    // This vector shortened to MaxSize when longer; zero when MaxSize is (nearly) zero or negative.
    FVector GetClampedToMaxSize(float MaxSize) const
    {
        // Has to come before the squaring below, which would lose the sign and treat -5 as a limit
        // of 5.
        if (MaxSize < KINDA_SMALL_NUMBER)
            return ZeroVector;
        const float SquareSum = SizeSquared();
        // Comparing squares leaves the root to vectors that really are too long. (6, 8, 0) with
        // MaxSize 5 has 100 > 25, is scaled by 5 * 0.1 = 0.5 and becomes (3, 4, 0).
        if (SquareSum > MaxSize * MaxSize)
            return *this * (MaxSize * FMath::InvSqrt(SquareSum));
        return *this;
    }

    static float Dist(const FVector& A, const FVector& B) { return (B - A).Size(); }
    static float Distance(const FVector& A, const FVector& B) { return Dist(A, B); }
    // For range tests without a root; compare the result with the squared radius, 100 for a radius
    // of 10.
    static constexpr float DistSquared(const FVector& A, const FVector& B) { return (B - A).SizeSquared(); }
    static float Dist2D(const FVector& A, const FVector& B) { return (B - A).Size2D(); }
    static constexpr float DistSquared2D(const FVector& A, const FVector& B)
    {
        return (B - A).SizeSquared2D();
    }

    FVector GetAbs() const { return {FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)}; }
    float GetMax() const { return FMath::Max3(X, Y, Z); }
    float GetMin() const { return FMath::Min3(X, Y, Z); }
    // Largest magnitude, not largest value: (1, -5, 2) gives 5 here but 2 from GetMax.
    float GetAbsMax() const { return FMath::Max3(FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)); }

    // This vector turned by AngleDeg about the unit vector Axis (positive turns X towards Y about Z).
    FVector RotateAngleAxis(float AngleDeg, const FVector& Axis) const;

    // The rotator that points forward along this vector: yaw atan2(Y, X), pitch from the horizontal,
    // no roll, in degrees. The zero vector gives the zero rotator.
    FRotator Rotation() const;
    FRotator ToOrientationRotator() const;
    // Built from the rotator of Rotation, so it carries no roll either.
    FQuat ToOrientationQuat() const;

    // "X=1.000 Y=2.000 Z=3.000"
    FString ToString() const;
};

// Being inline constexpr, these are one object shared by all including sources and are set at
// compile time, so other static initialisers can use them.
inline constexpr FVector FVector::ZeroVector{0.0f, 0.0f, 0.0f};
inline constexpr FVector FVector::OneVector{1.0f, 1.0f, 1.0f};
inline constexpr FVector FVector::UpVector{0.0f, 0.0f, 1.0f};
inline constexpr FVector FVector::DownVector{0.0f, 0.0f, -1.0f};
inline constexpr FVector FVector::ForwardVector{1.0f, 0.0f, 0.0f};
inline constexpr FVector FVector::BackwardVector{-1.0f, 0.0f, 0.0f};
inline constexpr FVector FVector::RightVector{0.0f, 1.0f, 0.0f};
inline constexpr FVector FVector::LeftVector{0.0f, -1.0f, 0.0f};

// A point or direction in a plane (screen positions, ranges).
struct FVector2D
{
    float X = 0.0f;
    float Y = 0.0f;

    static const FVector2D ZeroVector;
    static const FVector2D UnitVector;

    constexpr FVector2D() = default;
    constexpr FVector2D(float InX, float InY) : X(InX), Y(InY) {}
    explicit constexpr FVector2D(EForceInit) {}
    // Drops Z.
    explicit constexpr FVector2D(const FVector& V) : X(V.X), Y(V.Y) {}

    constexpr FVector2D operator+(const FVector2D& V) const { return {X + V.X, Y + V.Y}; }
    constexpr FVector2D operator-(const FVector2D& V) const { return {X - V.X, Y - V.Y}; }
    constexpr FVector2D operator*(const FVector2D& V) const { return {X * V.X, Y * V.Y}; }
    constexpr FVector2D operator/(const FVector2D& V) const { return {X / V.X, Y / V.Y}; }
    constexpr FVector2D operator*(float Scale) const { return {X * Scale, Y * Scale}; }
    FVector2D operator/(float Scale) const
    {
        // As for FVector, a Scale of 0 makes Inv infinite and turns components that are 0 into
        // NaN.
        const float Inv = 1.0f / Scale;
        return {X * Inv, Y * Inv};
    }
    constexpr FVector2D operator-() const { return {-X, -Y}; }
    friend constexpr FVector2D operator*(float Scale, const FVector2D& V) { return V * Scale; }
    FVector2D& operator+=(const FVector2D& V) { return *this = *this + V; }
    FVector2D& operator-=(const FVector2D& V) { return *this = *this - V; }
    FVector2D& operator*=(float Scale) { return *this = *this * Scale; }
    FVector2D& operator/=(float Scale) { return *this = *this / Scale; }

    constexpr bool operator==(const FVector2D& V) const { return X == V.X && Y == V.Y; }
    constexpr bool operator!=(const FVector2D& V) const { return !(*this == V); }
    bool Equals(const FVector2D& V, float Tolerance = KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance;
    }
    constexpr bool IsZero() const { return X == 0.0f && Y == 0.0f; }
    bool IsNearlyZero(float Tolerance = KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance;
    }

    static constexpr float DotProduct(const FVector2D& A, const FVector2D& B)
    {
        return A.X * B.X + A.Y * B.Y;
    }
    // Z of the 3D cross product: positive when B is clockwise of A seen from above (X forward, Y right).
    static constexpr float CrossProduct(const FVector2D& A, const FVector2D& B)
    {
        // (1, 0) with (0, 1) gives 1, the reverse order gives -1, and parallel vectors give 0.
        return A.X * B.Y - A.Y * B.X;
    }
    static constexpr float DistSquared(const FVector2D& A, const FVector2D& B)
    {
        return (B - A).SizeSquared();
    }
    static float Distance(const FVector2D& A, const FVector2D& B) { return (B - A).Size(); }

    constexpr float SizeSquared() const { return X * X + Y * Y; }
    float Size() const { return FMath::Sqrt(SizeSquared()); }
    FVector2D GetSafeNormal(float Tolerance = SMALL_NUMBER) const
    {
        const float SquareSum = SizeSquared();
        if (SquareSum == 1.0f)
            return *this;
        // Tolerance is a squared length here too, and must be positive to stop the zero vector
        // before InvSqrt.
        if (SquareSum < Tolerance)
            return ZeroVector;
        return *this * FMath::InvSqrt(SquareSum);
    }
    // Same rule as FVector::Normalize.
    bool Normalize(float Tolerance = SMALL_NUMBER)
    {
        const float SquareSum = SizeSquared();
        if (SquareSum > Tolerance)
        {
            *this *= FMath::InvSqrt(SquareSum);
            return true;
        }
        return false;
    }

    // "X=1.000 Y=2.000"
    FString ToString() const;
};

inline constexpr FVector2D FVector2D::ZeroVector{0.0f, 0.0f};
// Both components are 1, so its length is about 1.414; it is not a normalised direction.
inline constexpr FVector2D FVector2D::UnitVector{1.0f, 1.0f};

// Reads the members of FVector2D, so it can only be defined once that type is complete.
constexpr FVector::FVector(const FVector2D& V, float InZ) : X(V.X), Y(V.Y), Z(InZ) {}
