#pragma once

#include "CollisionShapes.h"

// The cores of collision bodies as the distance queries see them, shared by the closed forms and GJK.
namespace CollisionCores
{
// The distance queries run in double: they subtract nearby points of large coordinates.
struct FDVec
{
    double X = 0.0, Y = 0.0, Z = 0.0;

    FDVec() = default;
    FDVec(double InX, double InY, double InZ) : X(InX), Y(InY), Z(InZ) {}
    explicit FDVec(const FVector& V) : X(V.X), Y(V.Y), Z(V.Z) {}
    FVector ToFloat() const
    {
        return FVector(static_cast<float>(X), static_cast<float>(Y), static_cast<float>(Z));
    }

    FDVec operator+(const FDVec& V) const { return {X + V.X, Y + V.Y, Z + V.Z}; }
    FDVec operator-(const FDVec& V) const { return {X - V.X, Y - V.Y, Z - V.Z}; }
    FDVec operator*(double S) const { return {X * S, Y * S, Z * S}; }
    FDVec operator-() const { return {-X, -Y, -Z}; }
    double Dot(const FDVec& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
    FDVec Cross(const FDVec& V) const { return {Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X}; }
    double SizeSquared() const { return Dot(*this); }
};

// A core ready for many support queries: its axes turned once, not at every query.
struct FCoreSupport
{
    FCollisionBody::ECore Core = FCollisionBody::ECore::Point;
    FDVec C;
    FDVec Axes[3];
    double E[3] = {0.0, 0.0, 0.0};

    explicit FCoreSupport(const FCollisionBody& Body) : Core(Body.Core), C(Body.Center)
    {
        if (Core == FCollisionBody::ECore::Segment)
        {
            Axes[0] = FDVec(Body.GetAxis());
            E[0] = Body.HalfLength;
        }
        else if (Core == FCollisionBody::ECore::Box)
        {
            Axes[0] = FDVec(Body.AxisX);
            Axes[1] = FDVec(Body.AxisY);
            Axes[2] = FDVec(Body.AxisZ);
            E[0] = Body.HalfExtent.X;
            E[1] = Body.HalfExtent.Y;
            E[2] = Body.HalfExtent.Z;
        }
    }

    // The core's farthest point in a direction.
    FDVec Support(const FDVec& Dir) const
    {
        switch (Core)
        {
        case FCollisionBody::ECore::Point:
            return C;
        case FCollisionBody::ECore::Segment:
            return Dir.Dot(Axes[0]) >= 0.0 ? C + Axes[0] * E[0] : C - Axes[0] * E[0];
        case FCollisionBody::ECore::Box:
        {
            FDVec P = C;
            for (int32 I = 0; I < 3; ++I)
                P = P + (Dir.Dot(Axes[I]) >= 0.0 ? Axes[I] * E[I] : Axes[I] * -E[I]);
            return P;
        }
        }
        return C;
    }
};

// Distance between the cores of A and B and their closest points; -1 when they intersect (or touch).
// Closed forms for the common pairs (points and segments with each other, and with boxes that have an
// axis along the segment), GJK for the rest.
double CoreDistance(const FCoreSupport& A, const FCoreSupport& B, FDVec& OutA, FDVec& OutB);

// The same by GJK alone, for any pair of cores.
double GjkDistance(const FCoreSupport& A, const FCoreSupport& B, FDVec& OutA, FDVec& OutB);
} // namespace CollisionCores
