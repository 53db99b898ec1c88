#pragma once

#include "Actor.h"
#include "Color.h"
#include "CoreUObject.h"

class UNavigationSystemV1;
class USplineComponent;
class UTextRenderComponent;

// A patrol route drawn by the level designer: a spline whose points sentinels visit one after another,
// around the loop or back and forth. At construction it can snap its points onto the navigation and
// label them for the designer.
class ASplinePath : public AActor
{
    DECLARE_CLASS(ASplinePath, AActor)
public:
    ASplinePath();

    FColor SplineColor = FColor(46, 204, 113, 255);
    bool bLoop = true;
    bool bIsAvailable = true;

    // True when the index is a point of the spline as it is now.
    virtual bool IsValidIndex(int32 Index) const;
    bool FindNearestPointOnSpline(FVector from, FVector& out, int32& outIndex);
    FVector GetFirstPointLocation();
    FVector GetPointLocationAt(int32 index, int32& outIndex);
    // The next point along the route from currentindex in the direction bForward, turning or wrapping
    // at the ends.
    FVector GetNextPointLocationFromIndex(int32 currentindex, int32& nextIndex, bool& bForward);

    USplineComponent* GetSpline() const { return Spline; }
    int32 GetSplinePointsCount() const { return SplinePointsCount; }
    const TArray<UTextRenderComponent*>& GetTextRenderComponents() const { return TextRenderComponents; }

    void OnConstruction(const FTransform& Transform) override;
    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

protected:
    USplineComponent* Spline = nullptr;
    int32 SplinePointsCount = 0;
    bool bDrawSplinePointsNumbers = false;
    bool bSnapSplineToNavMesh = false;
    TArray<UTextRenderComponent*> TextRenderComponents;

private:
    TWeakObjectPtr<UNavigationSystemV1> CachedNavigationSystem;

    FVector PointLocation(int32 Index) const;
    void SnapToNavigation();
    void DrawPointNumbers();
};
