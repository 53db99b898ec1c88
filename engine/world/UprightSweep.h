#pragma once

#include "CollisionShapes.h"

namespace CollisionCores
{
// Where the advance of a sweep needs to begin, for bodies whose cores stand upright (points, or segments
// along Z: standing capsules and spheres, a crowd's usual pair). Against each other such a pair is a point
// against one standing capsule (their Minkowski difference), so the moment the moving body comes within
// reach has a closed form. The advance from there finds the same contact as from the start: it would only
// have crept up to that moment through the gap.
struct FSweepStart
{
    enum class EKind : uint8
    {
        FromStart, // not upright, touching or inside already, or a graze too fine to call: the full advance
        Miss,      // never within reach: the advance would find nothing
        FromTime,  // nothing within reach before Time, where the gap is half the contact tolerance
    };
    EKind Kind = EKind::FromStart;
    float Time = 0.f;
};
FSweepStart UprightSweepStart(const FCollisionBody& Moving, const FVector& Delta,
                              const FCollisionBody& Target);
} // namespace CollisionCores
