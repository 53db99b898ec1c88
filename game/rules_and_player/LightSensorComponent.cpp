/*
 * Turns the registered light emitters into one exposure value from 0 to 1. Emitters are added
 * through AddEmitter and leave during the per-frame update, once they are dead or the player is
 * out of their range. The strongest remaining contribution, not the sum, is divided by MaxExposure
 * and capped at 1.
 */
#include "LightSensorComponent.h"

#include "Actor.h"
#include "LightEmitterComponent.h"
#include "PointLightComponent.h"
#include "Quobel.h"
#include "Reflection.h"
#include "SpotLightComponent.h"
#include "World.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS(ULightSensorComponent, Quobel::PackageName)

namespace
{
// A MaxExposure of 0 would divide by zero; BeginPlay and the update both take it as this.
constexpr float SmallestMaxExposure = 0.01f;
} // namespace

void ULightSensorComponent::RegisterClass(TClassBuilder<ULightSensorComponent>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
    C.Property(MEMBER(MaxExposure), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(OnMaxExposure), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(Exposure), CPF_VisibleAnywhere | CPF_Private);
    C.Property(MEMBER(Emitters), CPF_Private);
    C.Function(MEMBER(AddEmitter), FUNC_BlueprintCallable | FUNC_Final, {"emmiter"});
    C.Function(MEMBER(getExposure), FUNC_BlueprintCallable);
}

ULightSensorComponent::ULightSensorComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
}

// Returns whether the emitter was added, so a caller may offer the same one repeatedly.
bool ULightSensorComponent::AddEmitter(ULightEmitterComponent* emmiter)
{
    if (Emitters.Contains(emmiter))
        return false;
    Emitters.Add(emmiter);
    return true;
}

void ULightSensorComponent::BeginPlay()
{
    Super::BeginPlay();
    if (MaxExposure == 0.f)
        MaxExposure = SmallestMaxExposure;
}

void ULightSensorComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                          FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    UpdateExposure();
}

void ULightSensorComponent::UpdateExposure()
{
    float Best = 0.f;
    // The index moves on only when an entry is kept; after RemoveAt the next entry sits at the
    // same index, and advancing would skip it.
    for (int32 Index = 0; Index < Emitters.Num();)
    {
        ULightEmitterComponent* Emitter = Emitters[Index];
        if (!Emitter || !Emitter->IsValidLowLevel() || Emitter->IsPendingKill())
        {
            Emitters.RemoveAt(Index);
            continue;
        }
        if (!Emitter->IsPlayerInRange())
        {
            // The emitter is told before its entry goes, so that it can drop its side of the
            // registration.
            Emitter->UnregisterFromSensor();
            Emitters.RemoveAt(Index);
            continue;
        }
        // Best starts at 0, so a negative contribution, from a light beyond its radius, is
        // discarded.
        Best = std::max(Best, ComputeLightContribution(Emitter->GetLightComponent()));
        ++Index;
    }
    // Content may set 0 after BeginPlay; the division must still give a number.
    const float Max = MaxExposure == 0.f ? SmallestMaxExposure : MaxExposure;
    // With MaxExposure 50, a best of 20 gives 0.4 and a best of 80 gives 1.
    Exposure = std::min(Best / Max, 1.f);
    // An exact comparison works because min returns the literal 1 once the cap is reached.
    if (Exposure == 1.f)
        OnMaxExposure.Broadcast();
}

// Gives 0 for a missing light, a blocked line of sight or an unsupported light type. Positions are
// those of the two actors, not of the light component.
float ULightSensorComponent::ComputeLightContribution(ULocalLightComponent* light) const
{
    AActor* Owner = GetOwner();
    UWorld* World = GetWorld();
    AActor* LightOwner = light ? light->GetOwner() : nullptr;
    if (!Owner || !World || !LightOwner)
        return 0.f;
    // A light that reaches nothing lights nothing (and must not divide by zero).
    if (light->AttenuationRadius <= 0.f)
        return 0.f;
    const FVector A = Owner->GetActorLocation();
    const FVector B = LightOwner->GetActorLocation();
    FCollisionQueryParams Params;
    // The trace starts inside the sensor's own actor, which would otherwise block it.
    Params.AddIgnoredActor(Owner);
    if (World->LineTraceTestByChannel(A, B, ECC_WorldDynamic, Params))
        return 0.f;
    const float Distance = FVector::Dist(A, B);
    // Falls off linearly to 0 at the radius: intensity 1000, radius 500 and distance 200 give 1000
    // - 2 * 200 = 600, returned as 60 after the final scaling.
    const auto PointValue = [&]
    { return light->Intensity - (light->Intensity / light->AttenuationRadius) * Distance; };
    float Value = 0.f;
    switch (light->GetLightType())
    {
    case LightType_Point:
        Value = PointValue();
        break;
    case LightType_Spot:
    {
        FVector ToLight = B - A;
        ToLight.Normalize();
        const FVector Forward = LightOwner->GetActorForwardVector();
        // The minus turns the direction around to run from light to sensor, so a spot aimed
        // straight at the sensor gives X = 1 and Theta = 0. The clamp keeps rounding from pushing
        // acos outside its domain, which would yield NaN.
        const float X = std::clamp(-FVector::DotProduct(Forward, ToLight), -1.f, 1.f);
        const float Theta = std::acos(X);
        const USpotLightComponent* Spot = Cast<USpotLightComponent>(light);
        // Inside the cone a spot counts just like a point light, with no softening towards the
        // edge.
        if (Spot && Theta <= Spot->GetHalfConeAngle())
            Value = PointValue();
        break;
    }
    default:
        break;
    }
    return Value * 0.1f;
}
