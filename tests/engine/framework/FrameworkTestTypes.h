#pragma once

#include "BlueprintBuilder.h"
#include "CameraComponent.h"
#include "Character.h"
#include "EngineTestFixture.h"
#include "GameModeBase.h"
#include "InputComponent.h"
#include "InputSettings.h"
#include "PlayerController.h"
#include "PlayerStart.h"
#include "PrimitiveComponent.h"
#include "World.h"

#include <string>
#include <vector>

// A static box that blocks everything: floors and walls of the test levels.
class AFwTestBlock : public AActor
{
    DECLARE_CLASS(AFwTestBlock, AActor)
public:
    AFwTestBlock();
    UBoxComponent* Box = nullptr;
};

// The player's character in these tests: a camera that follows the control rotation, and native
// bindings that record what they receive.
class AFwTestHero : public ACharacter
{
    DECLARE_CLASS(AFwTestHero, ACharacter)
public:
    AFwTestHero();

    struct FCall
    {
        std::string Name;
        uint64 Frame = 0;
        float Value = 0.f;
    };

    UCameraComponent* Camera = nullptr;
    // Every input call, in order, with the world's frame number.
    std::vector<FCall> Calls;
    bool bHadControllerAtBeginPlay = false;
    int32 NumLanded = 0;

    void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;
    void BeginPlay() override;
    void Landed(const FHitResult& Hit) override;

    void OnJumpPressed();
    void OnJumpRepeat();
    void OnJumpReleased();
    void OnFire();
    void OnShout();
    void MoveForward(float Value);
    void MoveRight(float Value);
    void Record(const std::string& Name, float Value = 0.f);
    // The names of the action calls, in order (axis calls left out).
    std::vector<std::string> ActionNames() const;
    std::vector<uint64> FramesOf(const std::string& Name) const;
    std::vector<float> ValuesOf(const std::string& Name) const;
};

// A plain character for the AI tests.
class AFwTestBot : public ACharacter
{
    DECLARE_CLASS(AFwTestBot, ACharacter)
public:
    AFwTestBot() = default;
};

// Records, when it begins play, what the player had by then.
class AFwTestProbe : public AActor
{
    DECLARE_CLASS(AFwTestProbe, AActor)
public:
    AFwTestProbe() = default;
    bool bBegan = false;
    bool bPlayerHadPawn = false;
    bool bPawnHadInput = false;
    void BeginPlay() override;
};

class AFwTestGameMode : public AGameModeBase
{
    DECLARE_CLASS(AFwTestGameMode, AGameModeBase)
public:
    AFwTestGameMode();
};

// An engine with input mappings and the hero's Blueprint classes, and a world with a floor whose top
// is at Z = 0 and a player start above the origin.
class FFrameworkTest : public FEngineTest
{
protected:
    static constexpr float FrameTime = 1.f / 60.f;
    // Where the capsule's centre rests on a floor whose top is at Z = 0 (half height plus hover).
    static constexpr float RestingZ = 88.f + 2.15f;

    void SetUp() override;
    // Makes the world (floor unless bWithFloor is false, start), spawns extra actors through BeforePlay, then
    // begins play.
    void StartWorld(UClass* GameModeClass = nullptr, const std::function<void()>& BeforePlay = nullptr);
    AFwTestBlock* AddBlock(const FVector& Center, const FVector& Extent);
    AActor* SpawnPlaced(UClass* Class, const FVector& Location,
                        const std::function<void(AActor*)>& Values = nullptr, bool bPlacedInLevel = true);
    void Step(int32 Frames = 1);

    APlayerController* Player() const { return World->GetFirstPlayerController(); }
    AFwTestHero* Hero() const;

    UWorld* World = nullptr;
    bool bWithFloor = true;
    UClass* HeroBlueprint = nullptr;      // "/Game/Tests/BP_Hero": a Blueprint Jump pressed event
    UClass* HeroChildBlueprint = nullptr; // "/Game/Tests/BP_HeroChild": one more, on top
};
