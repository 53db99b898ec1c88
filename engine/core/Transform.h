#pragma once

#include "CoreTypes.h"
#include "MathFwd.h"
#include "Quat.h"
#include "Rotator.h"
#include "UnrealString.h"
#include "Vector.h"

// Scale, then rotation, then translation. (A * B) is A followed by B: a child's transform relative to its
// parent times the parent's world transform is the child's world transform. With non-uniform scale and
// rotation together this composition is approximate (no shear), as in the engine.
struct FTransform
{
    static const FTransform Identity;

    constexpr FTransform() = default;
    explicit constexpr FTransform(const FVector& InTranslation) : Translation(InTranslation) {}
    explicit constexpr FTransform(const FQuat& InRotation) : Rotation(InRotation) {}
    explicit FTransform(const FRotator& InRotation) : Rotation(InRotation) {}
    constexpr FTransform(const FQuat& InRotation, const FVector& InTranslation,
                         const FVector& InScale3D = FVector::OneVector)
        : Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
    {
    }
    FTransform(const FRotator& InRotation, const FVector& InTranslation,
               const FVector& InScale3D = FVector::OneVector)
        : Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
    {
    }

    FVector GetLocation() const { return Translation; }
    FVector GetTranslation() const { return Translation; }
    void SetLocation(const FVector& V) { Translation = V; }
    void SetTranslation(const FVector& V) { Translation = V; }
    void AddToTranslation(const FVector& Delta) { Translation += Delta; }
    FQuat GetRotation() const { return Rotation; }
    void SetRotation(const FQuat& Q) { Rotation = Q; }
    FRotator Rotator() const { return Rotation.Rotator(); }
    FVector GetScale3D() const { return Scale3D; }
    void SetScale3D(const FVector& S) { Scale3D = S; }
    void SetIdentity() { *this = Identity; }

    FVector TransformPosition(const FVector& V) const
    {
        return Rotation.RotateVector(Scale3D * V) + Translation;
    }
    FVector TransformPositionNoScale(const FVector& V) const
    {
        return Rotation.RotateVector(V) + Translation;
    }
    FVector TransformVector(const FVector& V) const { return Rotation.RotateVector(Scale3D * V); }
    FVector TransformVectorNoScale(const FVector& V) const { return Rotation.RotateVector(V); }
    // Exact inverses of the above; a zero scale component maps to 0 rather than infinity.
    FVector InverseTransformPosition(const FVector& V) const
    {
        return Rotation.UnrotateVector(V - Translation) * GetSafeScaleReciprocal(Scale3D);
    }
    FVector InverseTransformPositionNoScale(const FVector& V) const
    {
        return Rotation.UnrotateVector(V - Translation);
    }
    FVector InverseTransformVector(const FVector& V) const
    {
        return Rotation.UnrotateVector(V) * GetSafeScaleReciprocal(Scale3D);
    }
    FVector InverseTransformVectorNoScale(const FVector& V) const { return Rotation.UnrotateVector(V); }
    FQuat TransformRotation(const FQuat& Q) const { return Rotation * Q; }
    FQuat InverseTransformRotation(const FQuat& Q) const { return Rotation.Inverse() * Q; }

    // The rotated axis, ignoring scale.
    FVector GetUnitAxis(EAxis::Type Axis) const
    {
        switch (Axis)
        {
        case EAxis::X:
            return Rotation.RotateVector(FVector::ForwardVector);
        case EAxis::Y:
            return Rotation.RotateVector(FVector::RightVector);
        case EAxis::Z:
            return Rotation.RotateVector(FVector::UpVector);
        default:
            return FVector::ZeroVector;
        }
    }
    FVector GetScaledAxis(EAxis::Type Axis) const
    {
        switch (Axis)
        {
        case EAxis::X:
            return GetUnitAxis(Axis) * Scale3D.X;
        case EAxis::Y:
            return GetUnitAxis(Axis) * Scale3D.Y;
        case EAxis::Z:
            return GetUnitAxis(Axis) * Scale3D.Z;
        default:
            return FVector::ZeroVector;
        }
    }

    // This transform followed by Other.
    FTransform operator*(const FTransform& Other) const
    {
        return FTransform(Other.Rotation * Rotation, Other.TransformPosition(Translation),
                          Scale3D * Other.Scale3D);
    }
    FTransform& operator*=(const FTransform& Other) { return *this = *this * Other; }
    // This transform expressed relative to Other: Result * Other == *this.
    FTransform GetRelativeTransform(const FTransform& Other) const;
    // Undoes this transform: T * T.Inverse() is the identity (exactly so for uniform scale).
    FTransform Inverse() const;

    bool Equals(const FTransform& Other, float Tolerance = KINDA_SMALL_NUMBER) const
    {
        return Rotation.Equals(Other.Rotation, Tolerance) &&
               Translation.Equals(Other.Translation, Tolerance) && Scale3D.Equals(Other.Scale3D, Tolerance);
    }
    bool ContainsNaN() const
    {
        return Rotation.ContainsNaN() || Translation.ContainsNaN() || Scale3D.ContainsNaN();
    }

    // "X,Y,Z|Pitch,Yaw,Roll|SX,SY,SZ"
    FString ToString() const;

    // 1 / S per component, 0 where S is (nearly) zero.
    static FVector GetSafeScaleReciprocal(const FVector& S, float Tolerance = SMALL_NUMBER)
    {
        return {FMath::Abs(S.X) <= Tolerance ? 0.0f : 1.0f / S.X,
                FMath::Abs(S.Y) <= Tolerance ? 0.0f : 1.0f / S.Y,
                FMath::Abs(S.Z) <= Tolerance ? 0.0f : 1.0f / S.Z};
    }

private:
    FQuat Rotation;
    FVector Translation;
    FVector Scale3D = FVector::OneVector;
};

inline constexpr FTransform FTransform::Identity{};
