#pragma once

#include "Quat.h"
#include "Vector.h"

#include <limits>
#include <utility>

// Collision geometry in world space. Every shape is convex: a core (a point, a segment or a box) grown by
// a radius. A sphere is a point grown by its radius, a capsule a segment along its rotation's Z axis, a box
// has no radius. Rays are exact per shape; sweeps advance the moving body towards the target along the
// separating plane of their closest points (exact for these shapes, never past the first contact);
// overlaps compare the distance of the cores with the sum of the radii.

struct FCollisionShape;

// How far shapes may sink into each other and still count as touching rather than overlapping (cm).
inline constexpr float CollisionPenetrationTolerance = 1.e-3f;
// A sweep stops when the gap to the target is at most this (cm).
inline constexpr float CollisionContactTolerance = 1.e-2f;

struct FCollisionBody
{
    enum class ECore : uint8
    {
        Point,
        Segment,
        Box,
    };
    ECore Core = ECore::Point;
    FVector Center = FVector::ZeroVector;
    FQuat Rotation = FQuat::Identity;         // set through SetRotation, which turns the axes too
    FVector HalfExtent = FVector::ZeroVector; // box
    float HalfLength = 0.f;                   // segment: half the distance between the hemisphere centres
    float Radius = 0.f;
    // Rotation's axes, turned once when the body is made rather than at every test against it (a level's
    // floors and walls are tested by every character every frame): Z for a segment, all three for a box.
    FVector AxisX = FVector::ForwardVector;
    FVector AxisY = FVector::RightVector;
    FVector AxisZ = FVector::UpVector;

    // A query shape at a position. A line is a point without radius.
    static FCollisionBody Make(const FCollisionShape& Shape, const FVector& Center, const FQuat& Rotation);
    static FCollisionBody MakeBox(const FVector& Center, const FQuat& Rotation, const FVector& HalfExtent);
    static FCollisionBody MakeSphere(const FVector& Center, float Radius);
    // Radius and half height including the hemispheres, along Rotation's Z axis.
    static FCollisionBody MakeCapsule(const FVector& Center, const FQuat& Rotation, float Radius,
                                      float HalfHeight);

    // Sets the rotation and its axes together (after the core: the axes are the core's).
    void SetRotation(const FQuat& InRotation);

    // The core's farthest point in a direction (the radius not included).
    FVector Support(const FVector& Direction) const;
    // The segment's axis (unit), for segments.
    FVector GetAxis() const { return AxisZ; }
    // Half extents of the axis-aligned box around the whole body, radius included.
    FVector GetBoundsExtent() const;
    // Whether the two fill exactly the same space: a sphere however turned, a segment about its axis.
    bool IsSameVolume(const FCollisionBody& Other) const;
};

// What a ray or a sweep found against one body.
struct FBodyHit
{
    float Time = 1.f;                     // fraction of the movement
    FVector Normal = FVector::ZeroVector; // from the target's surface towards the moving body, unit
    FVector ImpactPoint = FVector::ZeroVector;
    bool bStartPenetrating = false;
    float PenetrationDepth = 0.f; // along Normal, to leave the target
};

struct FCollisionGeometry
{
    // A ray from Start by Delta (Time 0..1) against a body. A ray that starts inside hits at Time 0 with
    // bStartPenetrating and the normal against the ray.
    static bool Raycast(const FCollisionBody& Target, const FVector& Start, const FVector& Delta,
                        FBodyHit& OutHit);

    // Moving (at its start) translated by Delta against Target: the first contact (the gap then at most
    // the contact tolerance), or the penetration when it starts inside (Time 0, Normal pushing Moving out,
    // PenetrationDepth). Touching at the start is a hit at Time 0 only when moving into the target; along
    // or away from it is no hit, so resting shapes slide freely.
    static bool Sweep(const FCollisionBody& Moving, const FVector& Delta, const FCollisionBody& Target,
                      FBodyHit& OutHit);
    // The same by the advance alone, every step from the start: what Sweep's closed forms must agree with.
    static bool SweepByAdvance(const FCollisionBody& Moving, const FVector& Delta,
                               const FCollisionBody& Target, FBodyHit& OutHit);

    // Whether the bodies sink into each other by more than the penetration tolerance.
    static bool Overlap(const FCollisionBody& A, const FCollisionBody& B);

    // Distance between the cores (0 when they intersect) and their closest points.
    static float CoreDistance(const FCollisionBody& A, const FCollisionBody& B, FVector& OutPointA,
                              FVector& OutPointB);

    // The gap between the bodies' surfaces: negative when they overlap.
    static float Gap(const FCollisionBody& A, const FCollisionBody& B);

    // How to push A out of B: unit normal (from B towards A) and depth. False when they do not overlap.
    static bool ComputePenetration(const FCollisionBody& A, const FCollisionBody& B, FVector& OutNormal,
                                   float& OutDepth);

    // Slab test of the segment Start + t * Delta, t in [0, MaxTime], against an axis-aligned box.
    // InvDelta is 1 / Delta per component (infinite for a zero component).
    static bool SegmentHitsBounds(const FVector& Start, const FVector& InvDelta, float MaxTime,
                                  const FVector& BoundsOrigin, const FVector& BoundsExtent)
    {
        // Axis by axis, written out: every sweep tests the bounds of everything near it.
        float TMin = 0.f;
        float TMax = MaxTime;
        return ClipToSlab(Start.X, InvDelta.X, BoundsOrigin.X, BoundsExtent.X, TMin, TMax) &&
               ClipToSlab(Start.Y, InvDelta.Y, BoundsOrigin.Y, BoundsExtent.Y, TMin, TMax) &&
               ClipToSlab(Start.Z, InvDelta.Z, BoundsOrigin.Z, BoundsExtent.Z, TMin, TMax);
    }

    // Whether bounds (origin and half extents) lie outside the box from Lo to Hi. Without a branch per
    // axis: whether a neighbour is near is hard to foretell.
    static bool BoundsApart(const FVector& Origin, const FVector& Extent, const FVector& Lo,
                            const FVector& Hi)
    {
        return (Origin.X - Extent.X > Hi.X) | (Origin.X + Extent.X < Lo.X) | (Origin.Y - Extent.Y > Hi.Y) |
               (Origin.Y + Extent.Y < Lo.Y) | (Origin.Z - Extent.Z > Hi.Z) | (Origin.Z + Extent.Z < Lo.Z);
    }

    static FVector SafeInverse(const FVector& Delta)
    {
        constexpr float Inf = std::numeric_limits<float>::infinity();
        return FVector(Delta.X != 0.f ? 1.f / Delta.X : Inf, Delta.Y != 0.f ? 1.f / Delta.Y : Inf,
                       Delta.Z != 0.f ? 1.f / Delta.Z : Inf);
    }

private:
    // Narrows [TMin, TMax] to where the segment lies within the slab of one axis; false when empty.
    static bool ClipToSlab(float Start, float InvDelta, float Origin, float Extent, float& TMin, float& TMax)
    {
        const float Lo = Origin - Extent - Start;
        const float Hi = Origin + Extent - Start;
        if (!FMath::IsFinite(InvDelta))
            return Lo <= 0.f && Hi >= 0.f;
        float T1 = Lo * InvDelta;
        float T2 = Hi * InvDelta;
        if (T1 > T2)
            std::swap(T1, T2);
        TMin = T1 > TMin ? T1 : TMin;
        TMax = T2 < TMax ? T2 : TMax;
        return TMin <= TMax;
    }
    // The advance from Time on, where nothing is within reach before it.
    static bool Advance(const FCollisionBody& Moving, const FVector& Delta, const FCollisionBody& Target,
                        float Time, FBodyHit& OutHit);
};
