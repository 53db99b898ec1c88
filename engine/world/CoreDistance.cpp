#include "CollisionCores.h"

#include <algorithm>
#include <cmath>

using namespace CollisionCores;

// Characters are capsules standing on and against boxes, and among each other: those pairs have closed
// forms that cost a fraction of GJK's iterations. Where the closest points are not unique (parallel
// segments, a segment along a box's face), the middle of the stretch where the two meet is taken, so that
// a contact with a wall is at the height of the capsule's middle and one with a step at the step's edge.

namespace
{
// Off-axis components below this make a segment parallel to an axis: the distance is then off by at most
// this times the segment's length.
constexpr double ParallelTolerance = 1e-9;
// Closer than this, the cores count as touching, as GJK counts them.
constexpr double TouchDistance = 1e-9;

double Finish(const FDVec& PA, const FDVec& PB, FDVec& OutA, FDVec& OutB)
{
    OutA = PA;
    OutB = PB;
    const double Dist = std::sqrt((PA - PB).SizeSquared());
    return Dist <= TouchDistance ? -1.0 : Dist;
}

// A point or a segment as centre, unit direction and half length (0 for a point).
struct FSegment
{
    FDVec C, D;
    double E = 0.0;

    explicit FSegment(const FCoreSupport& Core) : C(Core.C)
    {
        if (Core.Core == FCollisionBody::ECore::Segment)
        {
            D = Core.Axes[0];
            E = Core.E[0];
        }
        else
            D = FDVec(0.0, 0.0, 1.0);
    }
};

// Closest points of two segments (points being segments of no length), by the parameters along each from
// its centre.
double SegmentSegment(const FSegment& A, const FSegment& B, FDVec& OutA, FDVec& OutB)
{
    const FDVec R = A.C - B.C;
    const double DD = A.D.Dot(B.D);
    const double RA = R.Dot(A.D);
    const double RB = R.Dot(B.D);
    const double Denominator = 1.0 - DD * DD;
    double S = 0.0;
    double T = 0.0;
    if (A.E == 0.0 && B.E == 0.0)
    {
    }
    else if (A.E == 0.0)
        T = std::clamp(RB, -B.E, B.E);
    else if (B.E == 0.0)
        S = std::clamp(-RA, -A.E, A.E);
    else if (Denominator <= ParallelTolerance)
    {
        // Parallel: the middle of the stretch where their projections meet, or the nearest ends.
        const double Sign = DD >= 0.0 ? 1.0 : -1.0;
        // B's ends along A's line, from A's centre.
        const double Low = -RA - B.E, High = -RA + B.E;
        const double From = std::max(-A.E, Low), To = std::min(A.E, High);
        S = From <= To ? 0.5 * (From + To) : (High < -A.E ? -A.E : A.E);
        T = std::clamp((S + RA) * Sign, -B.E, B.E);
        S = std::clamp(T * Sign - RA, -A.E, A.E);
    }
    else
    {
        // The lines' closest points, clamped to A, then B's point for that, then A's for B's.
        S = std::clamp((DD * RB - RA) / Denominator, -A.E, A.E);
        T = std::clamp(S * DD + RB, -B.E, B.E);
        S = std::clamp(T * DD - RA, -A.E, A.E);
    }
    return Finish(A.C + A.D * S, B.C + B.D * T, OutA, OutB);
}

// A point, or a segment along one of the box's axes, against the box; false when the segment is not along
// an axis.
bool SegmentBox(const FSegment& Segment, const FCoreSupport& Box, double& OutDist, FDVec& OutSegment,
                FDVec& OutBox)
{
    int32 Along = -1;
    if (Segment.E > 0.0)
    {
        for (int32 Axis = 0; Axis < 3; ++Axis)
        {
            const double Component = std::abs(Segment.D.Dot(Box.Axes[Axis]));
            if (Component >= 1.0 - ParallelTolerance)
                Along = Axis;
            else if (Component > ParallelTolerance)
                return false;
        }
        if (Along < 0)
            return false;
    }
    const FDVec Offset = Segment.C - Box.C;
    double OnSegment[3], OnBox[3];
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        const double Local = Offset.Dot(Box.Axes[Axis]);
        if (Axis != Along)
        {
            OnSegment[Axis] = Local;
            OnBox[Axis] = std::clamp(Local, -Box.E[Axis], Box.E[Axis]);
            continue;
        }
        // Along the segment: the middle of where it spans the box, or its end nearest the box.
        const double Low = Local - Segment.E, High = Local + Segment.E;
        const double From = std::max(Low, -Box.E[Axis]), To = std::min(High, Box.E[Axis]);
        if (From <= To)
            OnSegment[Axis] = OnBox[Axis] = 0.5 * (From + To);
        else
        {
            OnSegment[Axis] = High < -Box.E[Axis] ? High : Low;
            OnBox[Axis] = High < -Box.E[Axis] ? -Box.E[Axis] : Box.E[Axis];
        }
    }
    FDVec PS = Box.C, PB = Box.C;
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        PS = PS + Box.Axes[Axis] * OnSegment[Axis];
        PB = PB + Box.Axes[Axis] * OnBox[Axis];
    }
    OutDist = Finish(PS, PB, OutSegment, OutBox);
    return true;
}
} // namespace

double CollisionCores::CoreDistance(const FCoreSupport& A, const FCoreSupport& B, FDVec& OutA, FDVec& OutB)
{
    using ECore = FCollisionBody::ECore;
    const bool bBoxA = A.Core == ECore::Box, bBoxB = B.Core == ECore::Box;
    if (!bBoxA && !bBoxB)
        return SegmentSegment(FSegment(A), FSegment(B), OutA, OutB);
    double Dist = 0.0;
    if (!bBoxA && SegmentBox(FSegment(A), B, Dist, OutA, OutB))
        return Dist;
    if (!bBoxB && SegmentBox(FSegment(B), A, Dist, OutB, OutA))
        return Dist;
    return GjkDistance(A, B, OutA, OutB);
}
