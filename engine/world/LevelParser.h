#pragma once

#include "Array.h"
#include "JsonPropertyReader.h"
#include "Map.h"
#include "NameTypes.h"
#include "Transform.h"
#include "Vector.h"

#include <functional>
#include <memory>
#include <vector>

class AActor;
class FEngine;
class FJsonObject;
class FProperty;
class UClass;
class UObject;

struct FLevelNavigationArea
{
    FVector Min = FVector::ZeroVector;
    FVector Max = FVector::ZeroVector;
    bool bIsSet = false;
};

// A level file checked and turned into what building it needs.
struct FLevelDescription
{
    struct FPropertyValue
    {
        FProperty* Property = nullptr;
        TSharedPtr<FJsonValue> Value;
        // Set once every actor exists, after the plain values.
        bool bReferencesActors = false;
    };
    struct FComponentValues
    {
        FName Name;
        TArray<FPropertyValue> Values;
    };
    struct FActor
    {
        FName Name;
        UClass* Class = nullptr;
        FTransform Transform;
        TArray<FName> Tags;
        TArray<FPropertyValue> Values;
        TArray<FComponentValues> Components;
    };
    struct FPlayerStart
    {
        FName Name;
        FTransform Transform;
    };

    UClass* GameModeClass = nullptr;
    FLevelNavigationArea NavigationArea;
    std::vector<FPlayerStart> PlayerStarts;
    std::vector<FActor> Actors;
};

// The level's actors, as object values name them: by their classes while the file is checked, then the
// actors themselves once they are spawned.
class FLevelActorNames : public IJsonObjectNames
{
public:
    const TMap<FName, UClass*>* Classes = nullptr;
    const TMap<FName, AActor*>* Actors = nullptr;

    UClass* GetNamedBase() const override;
    bool FindNamedClass(FName Name, UClass*& OutClass) const override;
    UObject* FindNamedObject(FName Name) const override;
    FString DescribeName() const override { return FString("the name of an actor of the level"); }
    FString GetNoun() const override { return FString("actor"); }
};

// Checks a level file's JSON section by section (see FLevelLoader for the format) and describes it. Every
// problem goes to Report, naming the actor and the field (the loader adds the file).
class FLevelParser
{
public:
    using FReport = std::function<void(const FString& Message)>;
    FLevelParser(FEngine& InEngine, FReport InReport);

    // True when nothing was reported; Out is then complete.
    bool Parse(const FJsonValue& Root, FLevelDescription& Out);

    static constexpr const char* PlayerStartClassPath = "/Script/Engine.PlayerStart";
    static constexpr const char* GameModeBaseClassPath = "/Script/Engine.GameModeBase";

private:
    struct FPendingActor;

    void ParseGameMode(const FJsonObject& Root);
    void ParseNavigation(const FJsonObject& Root);
    void ParsePlayerStarts(const FJsonObject& Root);
    void ParseActors(const FJsonObject& Root);
    // The actors' names and classes, before anything else, so that references can point forward.
    void ParseActorNamesAndClasses(const TArray<TSharedPtr<FJsonValue>>& List, TArray<FPendingActor>& Out);
    bool ParseActor(FPendingActor& Entry);
    bool ParseActorTransform(const FJsonObject& Object, const FString& Label,
                             FLevelDescription::FActor& Actor);
    bool ParseActorValues(const FJsonValue& Json, UObject* Template, const FString& Label,
                          TArray<FLevelDescription::FPropertyValue>& Out);
    bool ParseComponents(const FJsonValue& Json, const FString& Label, FLevelDescription::FActor& Actor);

    bool ReadName(const FJsonObject& Object, const FString& Label, FName& OutName, FString& OutText);
    bool ClaimName(FName Name, const FString& Owner, UClass* Class);
    // Reports keys of Object that are not in Allowed; returns whether there were none.
    bool CheckKeys(const FJsonObject& Object, std::initializer_list<const char*> Allowed,
                   const FString& Label);
    void Report(const FString& Message);

    FEngine& Engine;
    FReport ReportFn;
    int32 NumReported = 0;
    FLevelDescription* Level = nullptr;
    // Every name of the level with its class (null when the class is unknown), and who took it.
    TMap<FName, UClass*> LevelClasses;
    TMap<FName, FString> NameOwners;
};
