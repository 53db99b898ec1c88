/*
 * Answers navigation queries over one axis-aligned box and makes the crowd manager for its world.
 * SetWalkableArea stores the box, and until it has done so the point queries fail. Points handed
 * back lie on the box's floor, its lowest Z, through GetNearestFloorPoint. The same class also
 * serves as the project settings object, from which PostInitProperties takes the crowd class.
 */
#include "NavigationSystem.h"

#include "CrowdManager.h"
#include "Engine.h"
#include "Reflection.h"
#include "UnrealMathUtility.h"
#include "World.h"

IMPLEMENT_CLASS(UNavigationSystemV1, "/Script/NavigationSystem")
void UNavigationSystemV1::RegisterClass(TClassBuilder<UNavigationSystemV1>& C)
{
    C.Flags(CLASS_Config | CLASS_DefaultConfig).Config("Engine");
    C.Property(MEMBER(CrowdManagerClass), CPF_Config | CPF_EditAnywhere);
    C.Property(MEMBER(CrowdManager), CPF_Transient | CPF_Private);
    C.Function(MEMBER(HasWalkableArea), FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

// Worlds make this class for their navigation.
static FRegisterDefaultNavigationSystem
    GRegisterDefaultNavigationSystem(UNavigationSystemV1::StaticClassInfo());

UNavigationSystemV1::UNavigationSystemV1()
{
    CrowdManagerClass = UCrowdManager::StaticClass();
}

UNavigationSystemV1* UNavigationSystemV1::GetProjectSettings()
{
    return FEngine::Get().GetSettings<UNavigationSystemV1>();
}

void UNavigationSystemV1::PostInitProperties()
{
    UNavigationSystemBase::PostInitProperties();
    // Only a world's navigation takes the settings and makes a crowd (the settings object has no world).
    if (IsTemplate() || !GetTypedOuter<UWorld>())
        return;
    CrowdManagerClass = GetProjectSettings()->CrowdManagerClass;
    // A missing or abstract class makes no crowd, and path following then runs without one.
    if (UClass* Class = CrowdManagerClass.Get(); Class && !Class->HasAnyClassFlags(CLASS_Abstract))
        CrowdManager = NewObject<UCrowdManagerBase>(this, Class);
}

void UNavigationSystemV1::SetWalkableArea(const FVector& Min, const FVector& Max)
{
    // The corners may come in any order: (5, 0, 0) and (1, 2, 3) give a minimum of (1, 0, 0) and a
    // maximum of (5, 2, 3).
    AreaMin = FVector(FMath::Min(Min.X, Max.X), FMath::Min(Min.Y, Max.Y), FMath::Min(Min.Z, Max.Z));
    AreaMax = FVector(FMath::Max(Min.X, Max.X), FMath::Max(Min.Y, Max.Y), FMath::Max(Min.Z, Max.Z));
    // A NaN left in a bound switches the area off, so queries fail rather than hand out NaN
    // points.
    bHasArea = !AreaMin.ContainsNaN() && !AreaMax.ContainsNaN();
}

bool UNavigationSystemV1::IsInsideArea(const FVector& Point) const
{
    // Bounds are inclusive, so a point clamped onto an edge still counts as inside.
    return bHasArea && Point.X >= AreaMin.X && Point.X <= AreaMax.X && Point.Y >= AreaMin.Y &&
           Point.Y <= AreaMax.Y && Point.Z >= AreaMin.Z && Point.Z <= AreaMax.Z;
}

FVector UNavigationSystemV1::GetNearestFloorPoint(const FVector& Point) const
{
    // Means something only once an area is set, which both callers here check first. Point.Z plays
    // no part in the result.
    return FVector(FMath::Clamp(Point.X, AreaMin.X, AreaMax.X), FMath::Clamp(Point.Y, AreaMin.Y, AreaMax.Y),
                   AreaMin.Z);
}

bool UNavigationSystemV1::IsAgentOnNavigation(const FVector& Location, float HalfHeight) const
{
    // Either the centre or the feet may be inside: in an area from Z 0 to 50, a centre at 88 with
    // a half height of 88 passes by its feet at 0.
    return IsInsideArea(Location) || IsInsideArea(Location - FVector(0.f, 0.f, FMath::Max(0.f, HalfHeight)));
}

bool UNavigationSystemV1::GetRandomReachablePointInRadius(const FVector& Origin, float Radius,
                                                          FNavLocation& OutResult, ANavigationData*,
                                                          FSharedConstNavQueryFilter) const
{
    // The negated comparison also turns away a NaN radius.
    if (!(Radius >= 0.f) || !IsInsideArea(Origin))
        return false;
    // Uniform over the disc, then onto the area: the area is convex and holds the origin, so the nearest
    // point of it is no farther from the origin than the drawn one.
    const float Angle = FMath::FRand() * 2.f * PI;
    // The square root evens out the spread: a quarter of the draws land within half the radius,
    // which is a quarter of the disc.
    const float Distance = Radius * FMath::Sqrt(FMath::FRand());
    const FVector Drawn(Origin.X + FMath::Cos(Angle) * Distance, Origin.Y + FMath::Sin(Angle) * Distance,
                        Origin.Z);
    OutResult = FNavLocation(GetNearestFloorPoint(Drawn));
    return true;
}

bool UNavigationSystemV1::ProjectPointToNavigation(const FVector& Point, FNavLocation& OutLocation,
                                                   const FVector& QueryExtent, const ANavigationData*,
                                                   FSharedConstNavQueryFilter) const
{
    if (!bHasArea || Point.ContainsNaN())
        return false;
    // FLT_MAX in any one component selects the default extent for all three.
    const bool bDefault = QueryExtent.X == FLT_MAX || QueryExtent.Y == FLT_MAX || QueryExtent.Z == FLT_MAX;
    const FVector Extent = bDefault ? DefaultQueryExtent : QueryExtent.GetAbs();
    const FVector Nearest = GetNearestFloorPoint(Point);
    // Height is measured from the floor, not from the box: a point 300 above the floor fails a Z
    // extent of 250 even when it lies inside the area.
    const FVector Offset = (Point - Nearest).GetAbs();
    if (Offset.X > Extent.X || Offset.Y > Extent.Y || Offset.Z > Extent.Z)
        return false;
    OutLocation = FNavLocation(Nearest);
    return true;
}
