/*
 * Feeds one light into the player's light sensor. BeginPlay caches the owner's local light, the
 * player's pawn and its sensor; each tick then refreshes the cached intensity while enabled and
 * tries to register while the player is in reach. Enable writes both the light's own field and the
 * cached copy, so a reader of either gets the same value. IsRegistered is set by the tick and
 * cleared through UnregisterFromSensor.
 */
#include "LightEmitterComponent.h"

#include "Actor.h"
#include "LightComponent.h"
#include "LightSensorComponent.h"
#include "Pawn.h"
#include "PlayerController.h"
#include "Quobel.h"
#include "Reflection.h"
#include "World.h"

IMPLEMENT_CLASS(ULightEmitterComponent, Quobel::PackageName)

void ULightEmitterComponent::RegisterClass(TClassBuilder<ULightEmitterComponent>& C)
{
    C.Flags(CLASS_RequiredAPI).Config("Engine");
    C.Property(MEMBER(playerActor), CPF_VisibleAnywhere | CPF_Private);
    C.Property(MEMBER(lightComp), CPF_VisibleAnywhere | CPF_Private);
    C.Property(MEMBER(sensor), CPF_VisibleAnywhere | CPF_Private);
    C.Property(MEMBER(intensity), CPF_Private);
    C.Property(MEMBER(savedIntensity), CPF_Private);
    C.Property(MEMBER(isEnable), CPF_Private);
    C.Property(MEMBER(IsRegistered), CPF_Private);
    C.Function(MEMBER(Enable), FUNC_BlueprintCallable | FUNC_Final, {"_state"});
    C.Function(MEMBER(GetIntensity), FUNC_BlueprintCallable | FUNC_Final);
    C.Function(MEMBER(GetLightComponent), FUNC_BlueprintCallable | FUNC_Final);
    C.Function(MEMBER(IsPlayerInRange), FUNC_BlueprintCallable | FUNC_Final);
    C.Function(MEMBER(UnregisterFromSensor), FUNC_BlueprintCallable | FUNC_Final);
}

ULightEmitterComponent::ULightEmitterComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
}

void ULightEmitterComponent::BeginPlay()
{
    Super::BeginPlay();
    if (AActor* Owner = GetOwner())
    {
        lightComp = Owner->FindComponentByClass<ULocalLightComponent>();
        if (lightComp)
            intensity = lightComp->Intensity;
    }
    if (UWorld* World = GetWorld())
        if (APlayerController* Controller = World->GetFirstPlayerController())
            if (APawn* Pawn = Controller->GetPawn())
            {
                playerActor = Pawn;
                // Looked up once: without a pawn and sensor at this moment, IsPlayerInRange stays
                // false and the emitter does not register.
                sensor = Pawn->FindComponentByClass<ULightSensorComponent>();
            }
}

void ULightEmitterComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                           FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // While disabled the tick leaves intensity alone, so the 0 written by Enable(false) stands.
    if (isEnable && lightComp)
        intensity = lightComp->Intensity;
    // IsPlayerInRange has already ruled out a null sensor. A false result from AddEmitter leaves
    // the flag down, so the next tick tries again.
    if (!IsRegistered && IsPlayerInRange())
        IsRegistered = sensor->AddEmitter(this);
}

bool ULightEmitterComponent::IsPlayerInRange()
{
    if (!sensor || !lightComp || !playerActor || !GetOwner())
        return false;
    // Measured from the owner's location, not the light's; a distance equal to the radius still
    // counts.
    const float Distance = FVector::Dist(GetOwner()->GetActorLocation(), playerActor->GetActorLocation());
    return Distance <= lightComp->AttenuationRadius;
}

// The field is written directly: the sensor reads it, and no render refresh is wanted.
void ULightEmitterComponent::Enable(bool _state)
{
    isEnable = _state;
    if (!lightComp)
        return;
    if (!_state)
    {
        // With a light at 5000, the first Enable(false) saves 5000 and writes 0; a second one
        // skips the save, which would otherwise store 0, and Enable(true) restores 5000.
        if (!bHasSavedIntensity)
        {
            savedIntensity = lightComp->Intensity;
            bHasSavedIntensity = true;
        }
        intensity = 0.f;
        lightComp->Intensity = 0.f;
    }
    else if (bHasSavedIntensity)
    {
        intensity = savedIntensity;
        lightComp->Intensity = savedIntensity;
        bHasSavedIntensity = false;
    }
    else
        intensity = lightComp->Intensity;
}

void ULightEmitterComponent::BeginDestroy()
{
    Super::BeginDestroy();
    isEnable = false;
}
