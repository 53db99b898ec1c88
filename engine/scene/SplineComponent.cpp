/*
 * Stores a spline as a list of local-space points and works out locations and tangents from it on
 * each call. World-space input is converted on the way in and results on the way out, so the
 * points follow the component when it moves. The getters map an out-of-range index to an end point
 * through ClampPointIndex, whereas moving or removing a point ignores such an index. As nothing
 * derived is stored, an edit needs no update call before the next read.
 */
#include "SplineComponent.h"

#include "Reflection.h"

IMPLEMENT_CLASS(USplineComponent, "/Script/Engine")
void USplineComponent::RegisterClass(TClassBuilder<USplineComponent>& C)
{
    C.Property(MEMBER(SplinePoints), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(bClosedLoop), CPF_EditAnywhere | CPF_Private);
    C.Property(MEMBER(bInputSplinePointsToConstructionScript), CPF_EditAnywhere);
    C.Property(MEMBER(bDrawDebug), CPF_EditAnywhere);
    C.Function(MEMBER(GetNumberOfSplinePoints), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(SetClosedLoop), FUNC_BlueprintCallable, {"bInClosedLoop", "bUpdateSpline"});
    C.Function(MEMBER(IsClosedLoop), FUNC_BlueprintCallable | FUNC_BlueprintPure);
    C.Function(MEMBER(ClearSplinePoints), FUNC_BlueprintCallable, {"bUpdateSpline"});
    C.Function(MEMBER(RemoveSplinePoint), FUNC_BlueprintCallable, {"Index", "bUpdateSpline"});
    C.Function(MEMBER(UpdateSpline), FUNC_BlueprintCallable);
}

USplineComponent::USplineComponent()
{
    // With these two points on an open spline, the local tangent is (100, 0, 0) at both ends.
    SplinePoints.Add(FVector(0.f, 0.f, 0.f));
    SplinePoints.Add(FVector(100.f, 0.f, 0.f));
}

void USplineComponent::SetClosedLoop(bool bInClosedLoop, bool bUpdateSpline)
{
    (void)bUpdateSpline;
    bClosedLoop = bInClosedLoop;
}

int32 USplineComponent::ClampPointIndex(int32 PointIndex) const
{
    const int32 NumPoints = SplinePoints.Num();
    // Handled first, since the clamp below would otherwise get an upper bound of -1.
    if (NumPoints == 0)
        return INDEX_NONE;
    // Past the end of a loop is always the first point, not a wrapped index: with 4 points, 4 and
    // 9 both give 0. On an open spline both give 3.
    if (bClosedLoop && PointIndex >= NumPoints)
        return 0;
    return FMath::Clamp(PointIndex, 0, NumPoints - 1);
}

FVector USplineComponent::ToLocalPosition(const FVector& Position,
                                          ESplineCoordinateSpace::Type CoordinateSpace) const
{
    return CoordinateSpace == ESplineCoordinateSpace::World
               ? GetComponentTransform().InverseTransformPosition(Position)
               : Position;
}

FVector USplineComponent::GetLocationAtSplinePoint(int32 PointIndex,
                                                   ESplineCoordinateSpace::Type CoordinateSpace) const
{
    const int32 Index = ClampPointIndex(PointIndex);
    // The empty case goes through the same conversion as a real point, which turns local zero into
    // the component's origin in world space.
    const FVector Local = Index == INDEX_NONE ? FVector::ZeroVector : SplinePoints[Index];
    return CoordinateSpace == ESplineCoordinateSpace::World ? GetComponentTransform().TransformPosition(Local)
                                                            : Local;
}

FVector USplineComponent::GetTangentAtSplinePoint(int32 PointIndex,
                                                  ESplineCoordinateSpace::Type CoordinateSpace) const
{
    const int32 Index = ClampPointIndex(PointIndex);
    if (Index == INDEX_NONE)
        return FVector::ZeroVector;
    const int32 NumPoints = SplinePoints.Num();
    // A missing neighbour (the ends of an open spline) is the point itself, over a span of one.
    const bool bHasPrev = Index > 0 || bClosedLoop;
    const bool bHasNext = Index < NumPoints - 1 || bClosedLoop;
    // Adding NumPoints - 1 steps back by one without a negative operand for the remainder: index 0
    // of 4 gives 3. In a closed loop of one point both neighbours are the point itself, so the
    // tangent is zero.
    const FVector& Prev = bHasPrev ? SplinePoints[(Index + NumPoints - 1) % NumPoints] : SplinePoints[Index];
    const FVector& Next = bHasNext ? SplinePoints[(Index + 1) % NumPoints] : SplinePoints[Index];
    // Counts the steps between Prev and Next. For an open spline through (0, 0, 0), (100, 0, 0)
    // and (100, 100, 0), the middle point has a span of 2 and the tangent (50, 50, 0), while the
    // first has a span of 1 and the tangent (100, 0, 0).
    const float Span = (bHasPrev ? 1.f : 0.f) + (bHasNext ? 1.f : 0.f);
    // The span is 0 only for the single point of an open spline, where the division has to be
    // avoided.
    const FVector Local = Span > 0.f ? (Next - Prev) / Span : FVector::ZeroVector;
    // A tangent is a direction, so it is transformed as a vector; as a position it would pick up
    // the component's translation.
    return CoordinateSpace == ESplineCoordinateSpace::World ? GetComponentTransform().TransformVector(Local)
                                                            : Local;
}

void USplineComponent::GetLocationAndTangentAtSplinePoint(int32 PointIndex, FVector& Location,
                                                          FVector& Tangent,
                                                          ESplineCoordinateSpace::Type CoordinateSpace) const
{
    // Both calls clamp the index alike, so the location and tangent belong to the same point.
    Location = GetLocationAtSplinePoint(PointIndex, CoordinateSpace);
    Tangent = GetTangentAtSplinePoint(PointIndex, CoordinateSpace);
}

void USplineComponent::SetLocationAtSplinePoint(int32 PointIndex, const FVector& InLocation,
                                                ESplineCoordinateSpace::Type CoordinateSpace,
                                                bool bUpdateSpline)
{
    (void)bUpdateSpline;
    if (PointIndex >= 0 && PointIndex < SplinePoints.Num())
        SplinePoints[PointIndex] = ToLocalPosition(InLocation, CoordinateSpace);
}

void USplineComponent::AddSplinePoint(const FVector& Position, ESplineCoordinateSpace::Type CoordinateSpace,
                                      bool bUpdateSpline)
{
    (void)bUpdateSpline;
    // ToLocalPosition returns by value, so Position may refer to an element of SplinePoints even
    // if adding makes the array move.
    SplinePoints.Add(ToLocalPosition(Position, CoordinateSpace));
}

void USplineComponent::AddSplinePointAtIndex(const FVector& Position, int32 Index,
                                             ESplineCoordinateSpace::Type CoordinateSpace, bool bUpdateSpline)
{
    (void)bUpdateSpline;
    // The upper bound is the number of points, not the last index, so that inserting at the end is
    // possible: with 2 points, 2 or 9 appends and -3 inserts at the front.
    SplinePoints.Insert(ToLocalPosition(Position, CoordinateSpace),
                        FMath::Clamp(Index, 0, SplinePoints.Num()));
}

void USplineComponent::RemoveSplinePoint(int32 Index, bool bUpdateSpline)
{
    (void)bUpdateSpline;
    // Removing a point moves the later ones down by one, so indices a caller kept for them change.
    if (Index >= 0 && Index < SplinePoints.Num())
        SplinePoints.RemoveAt(Index);
}

void USplineComponent::SetSplinePoints(const TArray<FVector>& Points,
                                       ESplineCoordinateSpace::Type CoordinateSpace, bool bUpdateSpline)
{
    (void)bUpdateSpline;
    // Points must not be this spline's own SplinePoints, because the list is emptied before Points
    // is read.
    SplinePoints.Reset();
    for (const FVector& Point : Points)
        SplinePoints.Add(ToLocalPosition(Point, CoordinateSpace));
}

void USplineComponent::ClearSplinePoints(bool bUpdateSpline)
{
    (void)bUpdateSpline;
    // Until points are added again, the getters take their INDEX_NONE path. The closed-loop
    // setting is kept.
    SplinePoints.Empty();
}
