#pragma once

#include "EngineTestFixture.h"
#include "PrimitiveComponent.h"
#include "World.h"

// A world with shapes placed in code: each shape is made under an actor, placed, given a profile and
// registered, so it enters the world's queries (and overlaps) where it stands.
class FCollisionTest : public FEngineTest
{
protected:
    void SetUp() override
    {
        FEngineTest::SetUp();
        World = UWorld::CreateWorld();
    }

    void Step(int32 Frames = 1)
    {
        for (int32 Frame = 0; Frame < Frames; ++Frame)
            World->Tick(1.f / 60.f);
    }

    template <typename TActor = AActor> TActor* Spawn(const char* Name)
    {
        FActorSpawnParameters Params;
        Params.Name = FName(Name);
        return World->SpawnActor<TActor>(Params);
    }

    // A shape of class T under Owner (its root when it has none), not registered yet.
    template <typename T>
    T* MakeShape(AActor* Owner, const char* Name, const FVector& Location,
                 const FRotator& Rotation = FRotator::ZeroRotator)
    {
        T* Shape = NewObject<T>(Owner, T::StaticClass(), FName(Name));
        Shape->RelativeLocation = Location;
        Shape->RelativeRotation = Rotation;
        if (!Owner->GetRootComponent())
            Owner->SetRootComponent(Shape);
        return Shape;
    }

    UBoxComponent* AddBox(AActor* Owner, const char* Name, const FVector& Location, const FVector& Extent,
                          const char* Profile, const FRotator& Rotation = FRotator::ZeroRotator)
    {
        UBoxComponent* Box = MakeShape<UBoxComponent>(Owner, Name, Location, Rotation);
        Box->InitBoxExtent(Extent);
        Box->SetCollisionProfileName(FName(Profile));
        Box->RegisterComponent();
        return Box;
    }

    USphereComponent* AddSphere(AActor* Owner, const char* Name, const FVector& Location, float Radius,
                                const char* Profile)
    {
        USphereComponent* Sphere = MakeShape<USphereComponent>(Owner, Name, Location);
        Sphere->InitSphereRadius(Radius);
        Sphere->SetCollisionProfileName(FName(Profile));
        Sphere->RegisterComponent();
        return Sphere;
    }

    UCapsuleComponent* AddCapsule(AActor* Owner, const char* Name, const FVector& Location, float Radius,
                                  float HalfHeight, const char* Profile,
                                  const FRotator& Rotation = FRotator::ZeroRotator)
    {
        UCapsuleComponent* Capsule = MakeShape<UCapsuleComponent>(Owner, Name, Location, Rotation);
        Capsule->InitCapsuleSize(Radius, HalfHeight);
        Capsule->SetCollisionProfileName(FName(Profile));
        Capsule->RegisterComponent();
        return Capsule;
    }

    // A static box of its own actor (a floor, a wall).
    UBoxComponent* AddWall(const char* Name, const FVector& Location, const FVector& Extent,
                           const FRotator& Rotation = FRotator::ZeroRotator, const char* Profile = "BlockAll")
    {
        return AddBox(Spawn(Name), Name, Location, Extent, Profile, Rotation);
    }

    bool LogContains(const char* Text) const { return Engine->GetCore().GetLog().Contains(FString(Text)); }

    UWorld* World = nullptr;
};
