#pragma once

#include "Color.h"
#include "PrimitiveComponent.h"

namespace ESplineCoordinateSpace
{
enum Type : uint8
{
    Local,
    World,
};
}

// A curve through points, kept as state: the points' locations, the curve's tangents at them (the
// engine's automatic ones: half the span between the neighbours, the next point less this one at the
// ends of an open spline) and whether the last point joins the first. Nothing is drawn.
//
// Levels and content set the points by name, in the component's local space:
//   "components": { "Spline": { "SplinePoints": [[0, 0, 0], [500, 0, 0], [500, 500, 0]] } }
// A new spline has the engine's two points, at (0, 0, 0) and (100, 0, 0).
//
// A point index outside the spline reads as an end point: a negative one as the first point; one at or
// past the end as the last point of an open spline and the first point of a closed loop. The bUpdateSpline
// arguments are accepted as the engine's are; nothing is cached, so every change shows at once.
class USplineComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(USplineComponent, UPrimitiveComponent)
public:
    USplineComponent();

    // The points, in order, in local space.
    TArray<FVector> SplinePoints;
    // Whether the construction script may set the points (the editor's; kept for the game to read).
    bool bInputSplinePointsToConstructionScript = false;
    bool bDrawDebug = true;
    // Editor display only; the game has no use for them.
    FLinearColor EditorUnselectedSplineSegmentColor = FLinearColor(1.f, 1.f, 1.f);
    FLinearColor EditorSelectedSplineSegmentColor = FLinearColor(0.828f, 0.364f, 0.003f);
    FLinearColor EditorTangentColor = FLinearColor(0.718f, 0.589f, 0.921f);

    int32 GetNumberOfSplinePoints() const { return SplinePoints.Num(); }
    void SetClosedLoop(bool bInClosedLoop, bool bUpdateSpline = true);
    bool IsClosedLoop() const { return bClosedLoop; }

    // The location of a point (clamped as above); the component's own location for a spline without
    // points.
    FVector GetLocationAtSplinePoint(int32 PointIndex, ESplineCoordinateSpace::Type CoordinateSpace) const;
    FVector GetTangentAtSplinePoint(int32 PointIndex, ESplineCoordinateSpace::Type CoordinateSpace) const;
    void GetLocationAndTangentAtSplinePoint(int32 PointIndex, FVector& Location, FVector& Tangent,
                                            ESplineCoordinateSpace::Type CoordinateSpace) const;

    // Moves an existing point; an index outside the spline changes nothing.
    void SetLocationAtSplinePoint(int32 PointIndex, const FVector& InLocation,
                                  ESplineCoordinateSpace::Type CoordinateSpace, bool bUpdateSpline = true);
    void AddSplinePoint(const FVector& Position, ESplineCoordinateSpace::Type CoordinateSpace,
                        bool bUpdateSpline = true);
    // Inserts before Index (clamped into 0..the number of points).
    void AddSplinePointAtIndex(const FVector& Position, int32 Index,
                               ESplineCoordinateSpace::Type CoordinateSpace, bool bUpdateSpline = true);
    void RemoveSplinePoint(int32 Index, bool bUpdateSpline = true);
    void SetSplinePoints(const TArray<FVector>& Points, ESplineCoordinateSpace::Type CoordinateSpace,
                         bool bUpdateSpline = true);
    void ClearSplinePoints(bool bUpdateSpline = true);
    // Nothing to rebuild: kept so callers can write what they would write for the engine.
    void UpdateSpline() {}

private:
    // The point an index reads, or INDEX_NONE for a spline without points.
    int32 ClampPointIndex(int32 PointIndex) const;
    FVector ToLocalPosition(const FVector& Position, ESplineCoordinateSpace::Type CoordinateSpace) const;

    bool bClosedLoop = false;
};
