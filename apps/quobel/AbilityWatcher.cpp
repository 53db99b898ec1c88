/*
 * Reports the player's launches, light exposure and post-process parameters as printed lines.
 * Launches are caught as their event is raised. Exposure and material values are polled once a
 * frame from the pawn of player 0 and compared with what earlier frames left in the members, so
 * that changes print rather than every frame. Both paths end in the same FEventPrinter, which
 * decides the output form.
 */
#include "AbilityWatcher.h"

#include "CharacterMovementComponent.h"
#include "Class.h"
#include "FirstPersonCharacter.h"
#include "GameplayStatics.h"
#include "HookComponent.h"
#include "LightSensorComponent.h"
#include "MaterialInstanceDynamic.h"
#include "PostProcessController.h"
#include "World.h"

#include <cmath>
#include <cstdio>

namespace
{
constexpr float ExposureStep = 0.05f;

std::string Vector(const FVector& V)
{
    char Buffer[96];
    std::snprintf(Buffer, sizeof(Buffer), "(%.1f, %.1f, %.1f)", V.X, V.Y, V.Z);
    return Buffer;
}
} // namespace

void FAbilityWatcher::OnEvent(double Time, UObject* Object, const UFunction* Function)
{
    static const FName OnLaunched("OnLaunched");
    if (!Function)
        return;
    // Events raised on other kinds of object leave a null here and fall through without printing.
    AFirstPersonCharacter* Player = Cast<AFirstPersonCharacter>(Object);
    if (Player && Function->GetFName() == OnLaunched)
    {
        // The hook's state is read while the event is being handled; a character without a hook
        // component counts as climbing.
        const bool bHook = Player->HookComponent && Player->HookComponent->IsHolding();
        const FVector Velocity = Player->GetCharacterMovement()->GetPendingLaunchVelocity();
        const FVector Location = Player->GetActorLocation();
        const float Yaw = Player->GetActorRotation().Yaw;
        char YawText[32];
        std::snprintf(YawText, sizeof(YawText), "%.1f", Yaw);
        Printer.Print(Time, "launch",
                      FEventPrinter::DescribeObject(Player) + (bHook ? " hook " : " climb ") +
                          Vector(Velocity) + " at " + Vector(Location) + " yaw " + YawText,
                      {{"actor", FEventPrinter::DescribeObject(Player)},
                       {"kind", bHook ? "hook" : "climb"},
                       {"velocity", {Velocity.X, Velocity.Y, Velocity.Z}},
                       {"location", {Location.X, Location.Y, Location.Z}},
                       {"yaw", Yaw}});
    }
}

void FAbilityWatcher::OnFrame(double Time, UWorld* World)
{
    AFirstPersonCharacter* Player = Cast<AFirstPersonCharacter>(UGameplayStatics::GetPlayerPawn(World, 0));
    if (!Player)
        return;
    WatchExposure(Time, Player);
    WatchMaterials(Time, Player);
}

// A run of full-exposure frames (OnMaxExposure each frame) prints its first and its last frame.
void FAbilityWatcher::WatchExposure(double Time, AFirstPersonCharacter* Player)
{
    ULightSensorComponent* Sensor = Player->LightSensorComponent;
    if (!Sensor)
        return;
    const float Exposure = Sensor->getExposure();
    // Measured against the last printed value, not the last frame's, so slow drift adds up: from
    // 0.00 at 0.02 a frame, 0.02 and 0.04 stay silent and 0.06 prints.
    if (std::fabs(Exposure - PrintedExposure) > ExposureStep)
    {
        PrintedExposure = Exposure;
        char Text[32];
        std::snprintf(Text, sizeof(Text), "%.2f", Exposure);
        Printer.Print(Time, "exposure", Text, {{"exposure", Exposure}});
    }
    // An exact comparison: 0.999 is not full and ends a run.
    const bool bFull = Exposure == 1.f;
    if (bFull && !bInMaxRun)
        Printer.Print(Time, "maxexp", "begins", {{"run", "begins"}});
    // The end shows only one frame late, so it carries the time of the last full frame. Full at
    // 19.00 and 19.02 but not at 19.04 prints "ends" with 19.02. This must run before LastMaxFrame
    // and bInMaxRun are updated below.
    if (!bFull && bInMaxRun)
        Printer.Print(LastMaxFrame, "maxexp", "ends", {{"run", "ends"}});
    if (bFull)
        LastMaxFrame = Time;
    bInMaxRun = bFull;
}

void FAbilityWatcher::WatchMaterials(double Time, AFirstPersonCharacter* Player)
{
    UPostProcessController* PostProcess = Player->FindComponentByClass<UPostProcessController>();
    if (!PostProcess)
        return;
    for (const char* Field : {"m_materialRageMode", "m_materialWallHack", "m_materialSpeedBlur"})
    {
        // The materials are found by property name through reflection; a name the class lacks, or
        // a property still null, is skipped.
        FProperty* Property = PostProcess->GetClass()->FindPropertyByName(FName(Field));
        UMaterialInstanceDynamic** Material =
            Property ? Property->GetValuePtr<UMaterialInstanceDynamic*>(PostProcess) : nullptr;
        if (!Material || !*Material)
            continue;
        for (const FName Parameter :
             {UPostProcessController::RadiusParameter, UPostProcessController::SpeedEffectParameter})
        {
            // Without this, a parameter that was never written would print its initial value as if
            // it had changed.
            if ((*Material)->GetNumScalarParameterWrites(Parameter) == 0)
                continue;
            const float Value = (*Material)->K2_GetScalarParameterValue(Parameter);
            // The key holds names, not pointers, so another instance with the same name and value
            // prints nothing new. It doubles as the left side of the printed text.
            const std::string Key = (*Material)->GetName().ToUtf8() + " " + Parameter.ToUtf8();
            const auto Known = MaterialValues.find(Key);
            if (Known != MaterialValues.end() && Known->second == Value)
                continue;
            MaterialValues[Key] = Value;
            char Text[160];
            std::snprintf(Text, sizeof(Text), "%s = %.1f", Key.c_str(), Value);
            Printer.Print(Time, "material", Text,
                          {{"material", (*Material)->GetName().ToUtf8()},
                           {"parameter", Parameter.ToUtf8()},
                           {"value", Value}});
        }
    }
}
