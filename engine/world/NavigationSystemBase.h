#pragma once

#include "Object.h"
#include "Vector.h"

class UWorld;
struct FNativeClassInfo;

// A world's navigation as the world sees it. Every world makes one when it is created, before any actor,
// so that constructors and construction scripts find it. The class it makes is registered by the
// navigation layer, which sits above the world (FRegisterDefaultNavigationSystem).
class UNavigationSystemBase : public UObject
{
    DECLARE_CLASS(UNavigationSystemBase, UObject)
public:
    UNavigationSystemBase() = default;

    // The level's walkable area: the box of a level file's "navigation" section.
    virtual void SetWalkableArea(const FVector& Min, const FVector& Max)
    {
        (void)Min;
        (void)Max;
    }

    // The class that new worlds make, null when no navigation layer is linked in.
    static UClass* GetDefaultClass();
};

// Names the class that worlds make for their navigation (one registration, at static initialisation).
struct FRegisterDefaultNavigationSystem
{
    explicit FRegisterDefaultNavigationSystem(FNativeClassInfo& Info);
};

namespace FNavigationSystem
{
UNavigationSystemBase* GetNavigationSystemOf(const UWorld* World);

// The world's navigation system when it is a T, else null.
template <typename T> T* GetCurrent(const UWorld* World)
{
    return Cast<T>(GetNavigationSystemOf(World));
}
template <typename T> T* GetCurrent(const UObject* WorldContextObject)
{
    return WorldContextObject ? GetCurrent<T>(static_cast<const UWorld*>(WorldContextObject->GetWorld()))
                              : nullptr;
}
} // namespace FNavigationSystem
