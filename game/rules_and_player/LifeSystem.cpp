/*
 * Keeps the life pool and its combat countdown. Each tick hands both to the shared regeneration
 * rule, while TakeDamage restarts the countdown and runs the death delegate once life is used up.
 * Healing goes through the shared capped add and leaves the countdown alone.
 */
#include "LifeSystem.h"

#include "PoolRules.h"
#include "Quobel.h"
#include "Reflection.h"

IMPLEMENT_CLASS(ULifeSystem, Quobel::PackageName)

void ULifeSystem::RegisterClass(TClassBuilder<ULifeSystem>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
    C.Property(MEMBER(DrawDebug), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(HPMax), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(HPActual), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(HPRegenInCombat), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(HPRegenOutCombat), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(TimeToExitCombat), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(ActualTimeToExitCombat), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(IsInvincible), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Function(MEMBER(Kill), FUNC_BlueprintCallable);
    C.Function(MEMBER(TakeDamage), FUNC_BlueprintCallable, {"Value", "HideDebug"});
    C.Function(MEMBER(TakeHeal), FUNC_BlueprintCallable, {"Value", "HideDebug"});
}

ULifeSystem::ULifeSystem()
{
    PrimaryComponentTick.bCanEverTick = true;
    // Binds by reflected name, so Kill must stay registered above under exactly this name.
    DeathDelegate.BindUFunction(this, FName("Kill"));
}

void ULifeSystem::BeginPlay()
{
    Super::BeginPlay();
}

void ULifeSystem::TickComponent(float DeltaTime, ELevelTick TickType,
                                FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    PoolRules::Regenerate(HPActual, HPMax, ActualTimeToExitCombat, DeltaTime, HPRegenInCombat,
                          HPRegenOutCombat);
}

// An empty default target for the delegate, in place until another class rebinds it.
void ULifeSystem::Kill() {}

void ULifeSystem::TakeDamage(float Value, bool)
{
    // Invincibility also keeps the combat countdown from restarting.
    if (IsInvincible)
        return;
    ActualTimeToExitCombat = TimeToExitCombat;
    HPActual -= Value;
    if (HPActual > 0.f)
        return;
    // The delegate runs before life is set to 0: 30 life less 50 damage is -20 while the handler
    // runs, and 0 afterwards. Life that a handler restores is therefore overwritten.
    DeathDelegate.ExecuteIfBound();
    HPActual = 0.f;
}

void ULifeSystem::TakeHeal(float Value, bool)
{
    PoolRules::AddCapped(HPActual, Value, HPMax);
}
