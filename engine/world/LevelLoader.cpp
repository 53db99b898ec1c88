/*
 * Turns a JSON level description into spawned actors in a world. Both load methods reset the
 * loader, read the text into a JSON value and hand it to ParseAndBuild, which fills Level and then
 * spawns from it. Apart from player starts, actors are spawned with construction deferred: they
 * get plain values first, references to other actors once all exist, and only then finish
 * construction. ActorsByName is filled during spawning and serves the name lookup of those
 * references. Problems are gathered through AddError.
 */
#include "LevelLoader.h"

#include "Engine.h"
#include "JsonFileReader.h"
#include "JsonObject.h"
#include "NavigationSystemBase.h"
#include "Paths.h"
#include "World.h"

namespace
{
FString Quoted(const FString& Text)
{
    return FString("\"") + Text + FString("\"");
}
} // namespace

// Forgets the previous load without destroying anything: actors it spawned stay in their world.
void FLevelLoader::Reset(const FString& SourceName)
{
    Source = SourceName;
    Errors.Empty();
    NumProblems = 0;
    Level = FLevelDescription();
    PlayerStarts.Empty();
    Actors.Empty();
    ActorsByName.Empty();
}

// NumProblems counts on after Errors is full, so it can exceed the number of stored messages.
void FLevelLoader::AddError(const FString& Message)
{
    ++NumProblems;
    if (Errors.Num() < MaxErrors)
        Errors.Add(Source + FString(": ") + Message);
}

AActor* FLevelLoader::FindActor(FName Name) const
{
    AActor* const* Found = ActorsByName.Find(Name);
    return Found ? *Found : nullptr;
}

bool FLevelLoader::LoadFromFile(UWorld* World, const FString& Path)
{
    Reset(Path);
    FString FullPath = Path;
    FPaths::NormalizeFilename(FullPath);
    if (FPaths::IsRelative(FullPath))
        FullPath = FPaths::Combine(FPaths::ProjectContentDir(), FullPath);
    TSharedPtr<FJsonValue> Root;
    FString Error;
    // An empty path counts as unreadable without a read being tried; joined to the content
    // directory it would name no file.
    switch (Path.IsEmpty() ? FJsonFileReader::EResult::CannotRead
                           : FJsonFileReader::ReadFile(FullPath, Root, Error))
    {
    case FJsonFileReader::EResult::Ok:
        return ParseAndBuild(World, *Root);
    case FJsonFileReader::EResult::CannotRead:
        AddError(FString("cannot read the level file (") + FullPath + FString(")"));
        return false;
    case FJsonFileReader::EResult::Invalid:
        break;
    }
    AddError(Error);
    return false;
}

bool FLevelLoader::LoadFromString(UWorld* World, const FString& Text, const FString& SourceName)
{
    Reset(SourceName);
    TSharedPtr<FJsonValue> Root;
    FString Error;
    if (!FJsonFileReader::ReadText(Text, Root, Error))
    {
        AddError(Error);
        return false;
    }
    return ParseAndBuild(World, *Root);
}

bool FLevelLoader::ParseAndBuild(UWorld* World, const FJsonValue& Root)
{
    // Checked here because Build and ApplyValues later use FEngine::Get without a test.
    FEngine* Engine = FEngine::TryGet();
    if (!Engine)
    {
        AddError(FString("no engine instance to load the level into"));
        return false;
    }
    FLevelParser Parser(*Engine, [this](const FString& Message) { AddError(Message); });
    // A failed parse stops before Build, so the world is not touched.
    return Parser.Parse(Root, Level) && Build(World);
}

// Destroys what this load has spawned, skipping actors that are no longer valid, and empties the
// lists so that none of them points to a destroyed actor.
void FLevelLoader::RollBack()
{
    for (AActor* Actor : Actors)
        if (IsValid(Actor))
            Actor->Destroy();
    for (AActor* Actor : PlayerStarts)
        if (IsValid(Actor))
            Actor->Destroy();
    Actors.Empty();
    PlayerStarts.Empty();
    ActorsByName.Empty();
}

// Runs twice per actor, and bReferences picks which values are written: false before construction,
// true once all names are known. A value that cannot be read is reported and the rest are still
// applied.
void FLevelLoader::ApplyValues(const FLevelDescription::FActor& Spec, AActor* Actor, bool bReferences)
{
    FLevelActorNames Names;
    Names.Actors = &ActorsByName;
    const FJsonPropertyReader Apply(FEngine::Get(), &Names);
    const FString ActorLabel = FString("actor ") + Quoted(Spec.Name.ToString()) + FString(": ");
    auto ApplyTo =
        [&](UObject* Target, const TArray<FLevelDescription::FPropertyValue>& Values, const FString& Label)
    {
        for (const FLevelDescription::FPropertyValue& Value : Values)
        {
            if (Value.bReferencesActors != bReferences)
                continue;
            FJsonPropertyReader::FError Error;
            if (!Apply.Read(*Value.Property, *Value.Value,
                            Value.Property->ContainerPtrToValuePtr(static_cast<void*>(Target)), Error))
                AddError(ActorLabel + Label + FString("property ") + Quoted(Value.Property->GetName()) +
                         Error.Where + FString(": ") + Error.What);
        }
    };
    ApplyTo(Actor, Spec.Values, FString());
    for (const FLevelDescription::FComponentValues& Component : Spec.Components)
    {
        const FString Label = FString("component ") + Quoted(Component.Name.ToString()) + FString(": ");
        if (UObject* Target = Actor->GetDefaultSubobjectByName(Component.Name))
            ApplyTo(Target, Component.Values, Label);
        else
            AddError(ActorLabel + Label + FString("the spawned actor has no such component"));
    }
}

bool FLevelLoader::Build(UWorld* World)
{
    if (!IsValid(World))
    {
        AddError(FString("no world to build the level in"));
        return false;
    }
    if (Level.GameModeClass)
        World->GameModeClass = Level.GameModeClass;

    // Before any actor: their constructors and construction scripts may query the navigation.
    if (Level.NavigationArea.bIsSet)
        if (UNavigationSystemBase* Navigation = World->GetNavigationSystem())
            Navigation->SetWalkableArea(Level.NavigationArea.Min, Level.NavigationArea.Max);

    if (!Level.PlayerStarts.empty())
    {
        UClass* PlayerStartClass =
            FEngine::Get().FindClassByPath(FString(FLevelParser::PlayerStartClassPath));
        for (const FLevelDescription::FPlayerStart& Spec : Level.PlayerStarts)
        {
            FActorSpawnParameters Params;
            Params.Name = Spec.Name;
            Params.bPlacedInLevel = true;
            AActor* Start = World->SpawnActor(PlayerStartClass, &Spec.Transform, Params);
            if (!Start)
            {
                AddError(FString("player start ") + Quoted(Spec.Name.ToString()) +
                         FString(": could not be spawned"));
                RollBack();
                return false;
            }
            PlayerStarts.Add(Start);
            // Registered by name like the other actors, so a property may refer to a player start.
            ActorsByName.Add(Spec.Name, Start);
        }
    }

    // Plain values go in before construction; actor references once every actor exists.
    Actors.Reserve(static_cast<int32>(Level.Actors.size()));
    for (const FLevelDescription::FActor& Spec : Level.Actors)
    {
        FActorSpawnParameters Params;
        Params.Name = Spec.Name;
        // Holds construction back until FinishSpawningActor, so that it sees the level's values.
        Params.bDeferConstruction = true;
        Params.bPlacedInLevel = true;
        Params.CustomPreSpawnInitalization = [this, &Spec](AActor* Actor)
        {
            for (FName Tag : Spec.Tags)
                Actor->Tags.AddUnique(Tag);
            ApplyValues(Spec, Actor, false);
        };
        AActor* Actor = World->SpawnActor(Spec.Class, &Spec.Transform, Params);
        if (!Actor)
        {
            AddError(FString("actor ") + Quoted(Spec.Name.ToString()) + FString(": could not be spawned"));
            RollBack();
            return false;
        }
        // Actors stays index for index with Level.Actors, since a failed spawn leaves the method;
        // the two loops below pair them by index.
        Actors.Add(Actor);
        ActorsByName.Add(Spec.Name, Actor);
    }
    for (int32 Index = 0; Index < Actors.Num(); ++Index)
        ApplyValues(Level.Actors[static_cast<size_t>(Index)], Actors[Index], true);
    // A loop of its own: were it merged with the one above, the first actor would be constructed
    // while later ones still lacked their references.
    for (int32 Index = 0; Index < Actors.Num(); ++Index)
        World->FinishSpawningActor(Actors[Index], Level.Actors[static_cast<size_t>(Index)].Transform);
    // Property errors end here as false with the spawned actors left in place; only a failed spawn
    // rolls back.
    return Errors.IsEmpty();
}
