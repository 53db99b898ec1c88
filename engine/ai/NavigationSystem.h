#pragma once

#include "NavigationSystemBase.h"
#include "SharedPointer.h"
#include "SubclassOf.h"
#include "Vector.h"

#include <cfloat>

class ANavigationData;
class UCrowdManagerBase;
struct FNavigationQueryFilter;
using FSharedConstNavQueryFilter = TSharedPtr<const FNavigationQueryFilter>;
using NavNodeRef = uint64;

// "Use the navigation's default query extent."
#define INVALID_NAVEXTENT (FVector(FLT_MAX))

// A point on the navigation.
struct FNavLocation
{
    FNavLocation() = default;
    explicit FNavLocation(const FVector& InLocation, NavNodeRef InNodeRef = 0)
        : Location(InLocation), NodeRef(InNodeRef)
    {
    }
    bool HasNodeRef() const { return NodeRef != 0; }

    FVector Location = FVector::ZeroVector;
    NavNodeRef NodeRef = 0;
};

// Navigation over the level's walkable area: an axis-aligned box whose floor (its lowest Z) is the
// walkable surface. The area is one region, so every point of it is reachable from every other along a
// straight line. Queries draw from the engine instance's random stream, a fixed number of values each, so
// a seed reproduces them.
class UNavigationSystemV1 : public UNavigationSystemBase
{
    DECLARE_CLASS(UNavigationSystemV1, UNavigationSystemBase)
public:
    UNavigationSystemV1();

    // Query extent used when a caller passes INVALID_NAVEXTENT.
    static constexpr FVector DefaultQueryExtent = FVector(50.f, 50.f, 250.f);

    // The crowd manager that this navigation system makes when a world creates it. Content picks the
    // project's class through the settings object (GetProjectSettings), as a config file would.
    TSubclassOf<UCrowdManagerBase> CrowdManagerClass;

    // The project's navigation settings: a navigation object of no world whose config values every
    // world's navigation system takes when it is made.
    static UNavigationSystemV1* GetProjectSettings();

    static UNavigationSystemV1* GetCurrent(const UWorld* World)
    {
        return FNavigationSystem::GetCurrent<UNavigationSystemV1>(World);
    }
    static UNavigationSystemV1* GetCurrent(const UObject* WorldContextObject)
    {
        return FNavigationSystem::GetCurrent<UNavigationSystemV1>(WorldContextObject);
    }
    template <typename T> static T* GetCurrent(const UWorld* World)
    {
        return FNavigationSystem::GetCurrent<T>(World);
    }

    // The walkable area.
    void SetWalkableArea(const FVector& Min, const FVector& Max) override;
    void ClearWalkableArea() { bHasArea = false; }
    bool HasWalkableArea() const { return bHasArea; }
    const FVector& GetAreaMin() const { return AreaMin; }
    const FVector& GetAreaMax() const { return AreaMax; }
    // Inside the area's box (its faces included).
    bool IsInsideArea(const FVector& Point) const;

    // A random point of the area's floor within Radius of Origin, measured horizontally. False, with
    // nothing drawn, when there is no area, Origin is outside it or Radius is negative; otherwise two values
    // are drawn from the random stream.
    bool GetRandomReachablePointInRadius(const FVector& Origin, float Radius, FNavLocation& OutResult,
                                         ANavigationData* NavData = nullptr,
                                         FSharedConstNavQueryFilter QueryFilter = nullptr) const;
    // The same here: the area is one region, so every navigable point is reachable.
    bool GetRandomPointInNavigableRadius(const FVector& Origin, float Radius, FNavLocation& OutResult,
                                         ANavigationData* NavData = nullptr,
                                         FSharedConstNavQueryFilter QueryFilter = nullptr) const
    {
        return GetRandomReachablePointInRadius(Origin, Radius, OutResult, NavData, QueryFilter);
    }

    // The nearest point of the area's floor, when it lies within QueryExtent of Point on every axis
    // (INVALID_NAVEXTENT: DefaultQueryExtent). OutLocation is left alone on failure.
    bool ProjectPointToNavigation(const FVector& Point, FNavLocation& OutLocation,
                                  const FVector& QueryExtent = INVALID_NAVEXTENT,
                                  const ANavigationData* NavData = nullptr,
                                  FSharedConstNavQueryFilter QueryFilter = nullptr) const;

    // The point of the area's floor nearest to Point.
    FVector GetNearestFloorPoint(const FVector& Point) const;
    // Whether an agent standing at Location (its centre, HalfHeight above its feet) is on the navigation:
    // its feet or its centre inside the area.
    bool IsAgentOnNavigation(const FVector& Location, float HalfHeight) const;

    UCrowdManagerBase* GetCrowdManager() const { return CrowdManager; }

    void PostInitProperties() override;

private:
    UCrowdManagerBase* CrowdManager = nullptr;
    FVector AreaMin = FVector::ZeroVector;
    FVector AreaMax = FVector::ZeroVector;
    bool bHasArea = false;
};
