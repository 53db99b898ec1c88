#include "UprightSweep.h"

#include "CollisionCores.h"

#include <algorithm>
#include <cmath>

namespace
{
using CollisionCores::FDVec;

bool IsUpright(const FCollisionBody& Body)
{
    return Body.Core == FCollisionBody::ECore::Point ||
           (Body.Core == FCollisionBody::ECore::Segment && Body.AxisZ.X == 0.f && Body.AxisZ.Y == 0.f);
}

// Far above what float positions round by in a level (a thousandth of a centimetre at 10 km).
constexpr float FarMargin = 0.05f;

double CoreHalfLength(const FCollisionBody& Body)
{
    return Body.Core == FCollisionBody::ECore::Segment ? static_cast<double>(Body.HalfLength) : 0.0;
}

// The earliest T in [0, 1] at which From + Step * T comes within Radius of the segment from -H to H on the
// Z axis, or a negative number when it never does. From lies beyond Radius.
double EnterCapsule(const FDVec& From, const FDVec& Step, double H, double Radius)
{
    const double RadiusSquared = Radius * Radius;
    // The side first: the ends lie inside the cylinder, so a way in through the side between them is
    // the earliest.
    const double Across = Step.X * Step.X + Step.Y * Step.Y;
    const double OffAxis = From.X * From.X + From.Y * From.Y - RadiusSquared;
    if (Across > 0.0)
    {
        const double Towards = From.X * Step.X + From.Y * Step.Y;
        const double Discriminant = Towards * Towards - Across * OffAxis;
        // Never that near the axis, or only after the move: never that near the segment.
        if (Discriminant < 0.0)
            return -1.0;
        const double T = (-Towards - std::sqrt(Discriminant)) / Across;
        if (T > 1.0)
            return -1.0;
        const double Z = From.Z + Step.Z * T;
        if (T >= 0.0 && Z >= -H && Z <= H)
            return T;
    }
    else if (OffAxis > 0.0)
        return -1.0;
    // Then the spheres around the ends.
    const double StepSquared = Step.Dot(Step);
    double Earliest = 2.0;
    for (const double End : {H, -H})
    {
        const FDVec Offset(From.X, From.Y, From.Z - End);
        const double Towards = Offset.Dot(Step);
        const double Discriminant = Towards * Towards - StepSquared * (Offset.Dot(Offset) - RadiusSquared);
        if (Towards >= 0.0 || Discriminant < 0.0)
            continue;
        Earliest = std::min(Earliest, (-Towards - std::sqrt(Discriminant)) / StepSquared);
    }
    return Earliest <= 1.0 ? Earliest : -1.0;
}
} // namespace

namespace CollisionCores
{
FSweepStart UprightSweepStart(const FCollisionBody& Moving, const FVector& Delta,
                              const FCollisionBody& Target)
{
    using EKind = FSweepStart::EKind;
    if (!IsUpright(Moving) || !IsUpright(Target))
        return {};
    // Standing cores are never nearer than their axes across the plane: axes further apart than the
    // reach plus the move (and a margin well above float rounding) never meet. Most pairs end here.
    {
        const float AcrossX = Moving.Center.X - Target.Center.X;
        const float AcrossY = Moving.Center.Y - Target.Center.Y;
        const float Clear = Moving.Radius + Target.Radius + CollisionContactTolerance +
                            FMath::Sqrt(Delta.X * Delta.X + Delta.Y * Delta.Y) + FarMargin;
        if (AcrossX * AcrossX + AcrossY * AcrossY > Clear * Clear)
            return {EKind::Miss};
    }
    // The moving core's centre seen from the target's, against the two cores' length joined.
    const FDVec From(static_cast<double>(Moving.Center.X) - Target.Center.X,
                     static_cast<double>(Moving.Center.Y) - Target.Center.Y,
                     static_cast<double>(Moving.Center.Z) - Target.Center.Z);
    const FDVec Step(Delta);
    const double H = CoreHalfLength(Moving) + CoreHalfLength(Target);
    const double Radii = static_cast<double>(Moving.Radius) + Target.Radius;
    const FDVec Apart(From.X, From.Y, From.Z - std::clamp(From.Z, -H, H));
    const double DistanceSquared = Apart.Dot(Apart);
    const double Reach = Radii + CollisionContactTolerance;
    if (DistanceSquared <= Reach * Reach)
    {
        // Touching: a move along or away passes, as the advance's first step would see it (a crowd's
        // neighbours end here); into it, or inside, is the advance's to tell.
        const double Distance = std::sqrt(DistanceSquared);
        if (Distance > 1e-3 && Distance >= Radii - CollisionPenetrationTolerance &&
            -Apart.Dot(Step) / Distance <= 1e-7)
            return {EKind::Miss};
        return {};
    }
    // The gap never closes to the contact tolerance: no contact.
    if (EnterCapsule(From, Step, H, Reach) < 0.0)
        return {EKind::Miss};
    // It closes to half of it there; in between, a graze too fine to call here.
    const double Time = EnterCapsule(From, Step, H, Radii + 0.5 * CollisionContactTolerance);
    if (Time < 0.0)
        return {};
    return {EKind::FromTime, static_cast<float>(Time)};
}
} // namespace CollisionCores
