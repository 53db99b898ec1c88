/*
 * Keeps the mana pool and its combat countdown, regenerating both through the same shared rule as
 * life. Spending restarts the countdown, so it slows regeneration as a hit does for life; gaining
 * mana does not touch it.
 */
#include "ManaSystem.h"

#include "PoolRules.h"
#include "Quobel.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UManaSystem, Quobel::PackageName)

void UManaSystem::RegisterClass(TClassBuilder<UManaSystem>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
    C.Property(MEMBER(DrawDebug), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(MPMax), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(MPActual), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(MPRegenInCombat), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(MPRegenOutCombat), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(TimeToExitCombat), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(ActualTimeToExitCombat), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Function(MEMBER(CheckMinMPRequired), FUNC_BlueprintCallable, {"MinMP"});
    C.Function(MEMBER(GainMana), FUNC_BlueprintCallable, {"Value", "HideDebug"});
    C.Function(MEMBER(SpendMana), FUNC_BlueprintCallable, {"Value", "HideDebug"});
}

UManaSystem::UManaSystem()
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UManaSystem::BeginPlay()
{
    Super::BeginPlay();
}

void UManaSystem::TickComponent(float DeltaTime, ELevelTick TickType,
                                FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    PoolRules::Regenerate(MPActual, MPMax, ActualTimeToExitCombat, DeltaTime, MPRegenInCombat,
                          MPRegenOutCombat);
}

bool UManaSystem::CheckMinMPRequired(float MinMP)
{
    // Strict, to agree with SpendMana: with 100 mana held, a price of 99 passes and a price of 100
    // fails.
    return MinMP < MPActual;
}

void UManaSystem::GainMana(float Value, bool)
{
    PoolRules::AddCapped(MPActual, Value, MPMax);
}

// Checks and pays in one step, so the result tells the caller whether the price was taken. A
// refusal changes neither the mana nor the countdown.
bool UManaSystem::SpendMana(float Value, bool)
{
    // What is left must be above zero: 100 held less 100 leaves 0 and is refused, so spending
    // alone cannot empty the pool.
    if (MPActual - Value > 0.f)
    {
        ActualTimeToExitCombat = TimeToExitCombat;
        MPActual -= Value;
        return true;
    }
    return false;
}
