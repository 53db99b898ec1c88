#pragma once

#include "LevelParser.h"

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
//                   "class" and "name" are required; the rest is optional. The class must be placeable
//                   (not a controller, game mode or HUD) and have a root component for a transform.
//
// "properties" sets the actor's reflected properties that its class lets instances edit (CPF_Edit without
// CPF_EditConst or CPF_DisableEditOnInstance); "components" maps a sub-object name (native or added by a
// Blueprint class) to the same kind of object for that component. Values follow the property's kind, as
// FJsonPropertyReader reads them; an object property of an actor class names another actor of the level
// (forward references are fine). Tags are added to the class's default tags.
//
// The whole file is checked before anything is built: the text (UTF-8, see FJsonFileReader), JSON syntax
// and keys (each once per object, whatever its case), classes, names (without control characters),
// components, properties and every reference. All problems found are collected, each naming the file, the
// actor and the field:
//   Levels/Bad.json: actor "Door1": property "Pricee": no such property on class BP_Door_C
// On any problem nothing is spawned. Building then spawns the player starts, spawns every actor deferred in
// file order with its tags and plain values, sets the actor references (every actor exists by then), and
// finishes every spawn in file order (registration, construction, possession).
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
    UClass* GetGameModeClass() const { return Level.GameModeClass; }
    const FLevelNavigationArea& GetNavigationArea() const { return Level.NavigationArea; }
    const TArray<AActor*>& GetPlayerStarts() const { return PlayerStarts; }
    // The level's actors in file order (player starts excluded).
    const TArray<AActor*>& GetActors() const { return Actors; }
    // A player start or actor of the level by its name.
    AActor* FindActor(FName Name) const;

private:
    void Reset(const FString& SourceName);
    bool ParseAndBuild(UWorld* World, const FJsonValue& Root);
    bool Build(UWorld* World);
    // Plain values (before construction) or actor references (once every actor exists) of one actor.
    void ApplyValues(const FLevelDescription::FActor& Spec, AActor* Actor, bool bReferences);
    void RollBack();
    void AddError(const FString& Message);

    FString Source;
    TArray<FString> Errors;
    int32 NumProblems = 0;
    FLevelDescription Level;
    TArray<AActor*> PlayerStarts;
    TArray<AActor*> Actors;
    TMap<FName, AActor*> ActorsByName;
};
