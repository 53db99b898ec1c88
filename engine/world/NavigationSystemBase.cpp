#include "NavigationSystemBase.h"

#include "Reflection.h"
#include "World.h"

IMPLEMENT_CLASS(UNavigationSystemBase, "/Script/Engine")
void UNavigationSystemBase::RegisterClass(TClassBuilder<UNavigationSystemBase>& C)
{
    C.Flags(CLASS_Abstract | CLASS_Transient).Config("Engine");
}

namespace
{
// A type description, like the class registrations themselves: it names code, it holds no state.
FNativeClassInfo* GDefaultNavigationSystem = nullptr;
} // namespace

FRegisterDefaultNavigationSystem::FRegisterDefaultNavigationSystem(FNativeClassInfo& Info)
{
    GDefaultNavigationSystem = &Info;
}

UClass* UNavigationSystemBase::GetDefaultClass()
{
    return GDefaultNavigationSystem ? GetNativeClassFor(*GDefaultNavigationSystem) : nullptr;
}

UNavigationSystemBase* FNavigationSystem::GetNavigationSystemOf(const UWorld* World)
{
    return World ? World->GetNavigationSystem() : nullptr;
}
