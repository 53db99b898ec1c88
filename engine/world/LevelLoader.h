#pragma once

#include "Array.h"
#include "Map.h"
#include "NameTypes.h"
#include "Transform.h"
#include "Vector.h"

#include <memory>
#include <vector>

class AActor;
class UClass;
class UWorld;

// Builds a level file into a world.
//
// A level file is one JSON object with these keys, and no others:
//   "gameMode":     class path of the game mode ("/Script/Engine.GameModeBase" or "/Game/..."); optional.
//   "playerStarts": [ {"name": "Start", "location": [x,y,z], "rotation": [pitch,yaw,roll]} ], spawned as
//                   placed APlayerStart actors; every key optional.
//   "navigation":   { "min": [x,y,z], "max": [x,y,z] }, the walkable area for navigation; optional.
//   "actors":       [ { "class": path, "name": unique name, "location": [x,y,z], "rotation": [p,y,r],
//                       "scale": [x,y,z], "tags": ["Tag"], "properties": {...}, "components": {...} } ]
//                   "class" and "name" are required; the rest is optional.
//
// "properties" sets the actor's reflected properties that its class lets instances edit (CPF_Edit without
// CPF_EditConst or CPF_DisableEditOnInstance); "components" maps a sub-object name (native or added by a
// Blueprint class) to the same kind of object for that component. Values by property kind:
//   bool: true/false; int, byte: integral numbers in range; float, double: numbers;
//   byte/enum with an enumeration: a number that is one of its values, or an enumerator name
//   ("QB_Walk" or "EQuobelMovementType::QB_Walk");
//   name, string, text: strings;
//   FVector, FRotator, FQuat, FVector2D: arrays of their members in order ([x,y,z], [pitch,yaw,roll]);
//   FColor [r,g,b,a] and FLinearColor [r,g,b,a], alpha optional (opaque); any reflected structure also as
//   an object of member values (members not named keep their value);
//   object and weak object pointers: the name of another actor of the level (forward references are fine)
//   when the pointer's class is an actor class, otherwise a content asset path; null clears;
//   TSubclassOf: a class path, a child of the pointer's meta class; null clears;
//   arrays: JSON arrays (the level's elements replace the default ones); maps: JSON objects whose keys are
//   read as the map's key kind.
// Tags are added to the class's default tags.
//
// The whole file is checked before anything is built: the text (UTF-8, see FJsonFileReader), JSON syntax and
// keys (each once per object, whatever its case), classes (known, not abstract,
// actor classes; the game mode a game mode), names, components, properties and every reference. All
// problems found are collected, each naming the file, the actor and the field:
//   Levels/Bad.json: actor "Door1": property "Pricee": no such property on class BP_Door_C
// On any problem nothing is spawned. Building then spawns the player starts, spawns every actor deferred in
// file order with its tags and plain values, sets the actor references (every actor exists by then), and
// finishes every spawn in file order (registration, construction, possession).
struct FLevelNavigationArea
{
    FVector Min = FVector::ZeroVector;
    FVector Max = FVector::ZeroVector;
    bool bIsSet = false;
};

class FLevelLoader
{
public:
    // Reads the file at Path: relative to the content directory, or absolute. Messages name the file as
    // given.
    bool LoadFromFile(UWorld* World, const FString& Path);
    // Reads level text; SourceName stands for the file in messages.
    bool LoadFromString(UWorld* World, const FString& Text, const FString& SourceName = FString("level"));

    // The problems of the last load (the first MaxErrors of them), and the first of them.
    const TArray<FString>& GetErrors() const { return Errors; }
    FString GetError() const { return Errors.IsEmpty() ? FString() : Errors[0]; }
    // How many problems the last load found, those past MaxErrors included.
    int32 GetNumProblems() const { return NumProblems; }
    static constexpr int32 MaxErrors = 50;

    // What the last successful load built.
    UClass* GetGameModeClass() const { return GameModeClass; }
    const FLevelNavigationArea& GetNavigationArea() const { return NavigationArea; }
    const TArray<AActor*>& GetPlayerStarts() const { return PlayerStarts; }
    // The level's actors in file order (player starts excluded).
    const TArray<AActor*>& GetActors() const { return Actors; }
    // A player start or actor of the level by its name.
    AActor* FindActor(FName Name) const;

    // Internal descriptions of the parsed file.
    struct FPropertyValue;
    struct FComponentValues;
    struct FActorSpec;
    struct FPlayerStartSpec;

private:
    void Reset();
    bool Parse(const class FJsonValue& Root);
    bool Build(UWorld* World);
    void AddError(const FString& Message);

    FString Source;
    TArray<FString> Errors;
    int32 NumProblems = 0;
    UClass* GameModeClass = nullptr;
    FLevelNavigationArea NavigationArea;
    TArray<AActor*> PlayerStarts;
    TArray<AActor*> Actors;
    TMap<FName, AActor*> ActorsByName;
    std::vector<std::shared_ptr<FPlayerStartSpec>> PlayerStartSpecs;
    std::vector<std::shared_ptr<FActorSpec>> ActorSpecs;
};
