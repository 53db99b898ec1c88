#pragma once

#include "World.h"

class ACharacter;
class USoundAttenuation;
class USoundBase;

// Static helpers over the world of a context object (any object in a world: an actor, a component).
class UGameplayStatics : public UObject
{
    DECLARE_CLASS(UGameplayStatics, UObject)
public:
    UGameplayStatics() = default;

    // The world of the object, null for none.
    static UWorld* GetWorldFromContextObject(const UObject* WorldContextObject);

    // Actors of the class (and its subclasses) in spawn order; destroyed actors are never listed.
    static void GetAllActorsOfClass(const UObject* WorldContextObject, UClass* ActorClass,
                                    TArray<AActor*>& OutActors);
    template <typename T>
    static void GetAllActorsOfClass(const UObject* WorldContextObject, TArray<T*>& OutActors)
    {
        OutActors.Reset();
        if (UWorld* World = GetWorldFromContextObject(WorldContextObject))
            for (AActor* Actor : World->GetActorsOfClass(T::StaticClass()))
                OutActors.Add(static_cast<T*>(Actor));
    }
    // The first actor of the class in spawn order.
    static AActor* GetActorOfClass(const UObject* WorldContextObject, UClass* ActorClass);
    static void GetAllActorsWithTag(const UObject* WorldContextObject, FName Tag, TArray<AActor*>& OutActors);
    static void GetAllActorsOfClassWithTag(const UObject* WorldContextObject, UClass* ActorClass, FName Tag,
                                           TArray<AActor*>& OutActors);

    static APlayerController* GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex);
    static APawn* GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex);
    static ACharacter* GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex);
    static AGameModeBase* GetGameMode(const UObject* WorldContextObject);

    static float GetWorldDeltaSeconds(const UObject* WorldContextObject);
    static float GetTimeSeconds(const UObject* WorldContextObject);

    // A spawn that stops before the components register, so the caller can set values first; then
    // FinishSpawningActor completes it.
    static AActor*
    BeginDeferredActorSpawnFromClass(const UObject* WorldContextObject, UClass* ActorClass,
                                     const FTransform& SpawnTransform,
                                     ESpawnActorCollisionHandlingMethod CollisionHandlingOverride =
                                         ESpawnActorCollisionHandlingMethod::Undefined,
                                     AActor* Owner = nullptr);
    static AActor* FinishSpawningActor(AActor* Actor, const FTransform& SpawnTransform);

    // Sounds (in GameplayStaticsAudio.cpp). A one-shot sound at a location: the
    // world's audio recorder gets its play, with no emitter; nothing stops it.
    static void PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location,
                                    FRotator Rotation, float VolumeMultiplier = 1.f,
                                    float PitchMultiplier = 1.f, float StartTime = 0.f,
                                    USoundAttenuation* AttenuationSettings = nullptr);
    static void PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location,
                                    float VolumeMultiplier = 1.f, float PitchMultiplier = 1.f,
                                    float StartTime = 0.f, USoundAttenuation* AttenuationSettings = nullptr);
};
