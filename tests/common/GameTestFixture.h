#pragma once

#include "BlueprintBuilder.h"
#include "EngineTestFixture.h"
#include "FirstPersonCharacter.h"
#include "PrimitiveComponent.h"
#include "World.h"

#include <functional>
#include <string>
#include <vector>

// Reflected members by name, for members that are private to the game's classes.
template <typename T> void SetReflected(UObject* Object, const char* Name, const T& Value)
{
    FProperty* Property = Object->GetClass()->FindPropertyByName(FName(Name));
    ASSERT_NE(Property, nullptr) << Name;
    ASSERT_TRUE(Property->SetValue(Object, Value)) << Name << " has another type";
}
template <typename T> T GetReflected(UObject* Object, const char* Name)
{
    FProperty* Property = Object->GetClass()->FindPropertyByName(FName(Name));
    T* Value = Property ? Property->GetValuePtr<T>(Object) : nullptr;
    EXPECT_NE(Value, nullptr) << Name;
    return Value ? *Value : T{};
}

// A static box that blocks everything: the floor of the game's test worlds.
class AGameTestBlock : public AActor
{
    DECLARE_CLASS(AGameTestBlock, AActor)
public:
    AGameTestBlock();
    UBoxComponent* Box = nullptr;
};

// An engine with the game's types, a player Blueprint at the path the survival game mode loads, and the
// test's own content; a world with a floor (top at Z = 0) and a player start above the origin. Every
// Blueprint event raised is recorded as "Object.Event".
class FGameTest : public FEngineTest
{
protected:
    static constexpr float FrameTime = 1.f / 60.f;

    void SetUp() override;
    // Restarts the engine with extra content, registered after the player Blueprint.
    void StartGameEngine(FContentRegistrar Extra = nullptr, uint32 Seed = 1);
    // Makes the world, spawns the test's actors through BeforePlay, then begins play. A null game mode
    // class plays the engine's plain game mode.
    void StartWorld(UClass* GameModeClass, const std::function<void()>& BeforePlay = nullptr);
    AActor* Spawn(UClass* Class, const FVector& Location = FVector::ZeroVector,
                  const std::function<void(AActor*)>& Values = nullptr);
    template <typename T>
    T* Spawn(const FVector& Location = FVector::ZeroVector, const std::function<void(T*)>& Values = nullptr)
    {
        return Cast<T>(Spawn(T::StaticClass(), Location,
                             Values ? [Values](AActor* A) { Values(static_cast<T*>(A)); }
                                    : std::function<void(AActor*)>()));
    }
    void Step(int32 Frames = 1);
    void StepSeconds(float Seconds);
    AFirstPersonCharacter* Player() const;
    // A plain game mode whose default pawn is the player Blueprint.
    UClass* PlayerGameMode() const;
    // The recorded events named Event (all when empty), in order.
    std::vector<std::string> EventsNamed(const std::string& Event = "") const;
    int32 CountEvents(const std::string& Event) const;
    void ClearEvents() { Events.clear(); }

    UWorld* World = nullptr;
    std::vector<std::string> Events;
};
