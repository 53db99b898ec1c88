/*
 * Turns the JSON tree of a level into an FLevelDescription and reports each problem with a label
 * saying where it is. Parse clears the state of the last run, then checks game mode, navigation,
 * player starts and actors in that order. Actors take two passes: the first claims each name with
 * its class in LevelClasses, the second checks transforms, tags and property values, so a value
 * can name an actor further down the list. The number of reports decides whether Parse succeeds;
 * the bools returned by the helpers only steer what enters the description. Nothing is spawned
 * here, and property values stay JSON.
 */
#include "LevelParser.h"

#include "Actor.h"
#include "Engine.h"
#include "JsonObject.h"
#include "SceneComponent.h"
#include "UObjectGlobals.h"

#include <cfloat>
#include <cmath>

// An actor between the two passes of ParseActors: the first pass fills in the label, name and
// class, the second completes Actor, which then moves into the description.
struct FLevelParser::FPendingActor
{
    // Borrowed from the JSON tree given to Parse, which must stay alive and unchanged until the
    // second pass is done.
    const FJsonObject* Object = nullptr;
    FString Label;
    FLevelDescription::FActor Actor;
    // While this is false, Actor.Class is null and ParseActor checks only keys, transform and
    // tags.
    bool bClassOk = false;
};

namespace
{
using FJsonArray = TArray<TSharedPtr<FJsonValue>>;

FString Quoted(const FString& Text)
{
    return FString("\"") + Text + FString("\"");
}

FString Expected(const char* What, const FJsonValue& Got)
{
    return FJsonPropertyReader::Expected(What, Got);
}

// Stands for a missing element in messages.
const FJsonValue& OrNull(const TSharedPtr<FJsonValue>& Value)
{
    // Static, because the caller gets a reference that has to outlive this call.
    static const FJsonValueNull Null;
    if (Value)
        return *Value;
    return Null;
}

// Why a property cannot be set on a placed actor; empty when it can.
FString NotEditableReason(const FProperty& Property)
{
    // The first match wins: a property without CPF_Edit gets this message even if CPF_EditConst is
    // set as well.
    if (!Property.HasAnyPropertyFlags(CPF_Edit))
        return FString("not editable on instances (not marked editable)");
    if (Property.HasAnyPropertyFlags(CPF_EditConst))
        return FString("not editable on instances (visible only)");
    if (Property.HasAnyPropertyFlags(CPF_DisableEditOnInstance))
        return FString("not editable on instances (class defaults only)");
    return FString();
}

// Reads [x, y, z] (three numbers) of a transform or an area.
bool ReadVector3(const FJsonValue& Json, FVector& Out)
{
    // Out is written only after all three elements pass, so on failure the caller keeps what it
    // had, such as a default scale of 1.
    if (Json.Type != EJson::Array || Json.AsArray().Num() != 3)
        return false;
    float Parts[3];
    for (int32 Index = 0; Index < 3; ++Index)
    {
        const TSharedPtr<FJsonValue>& Element = Json.AsArray()[Index];
        double Number = 0.0;
        // 1e39 is a finite double but exceeds FLT_MAX (about 3.4e38), and casting it to float
        // would be undefined behaviour, so the range is tested before the cast. The type test
        // makes a quoted "5" fail, whatever TryGetNumber would make of it.
        if (!Element || Element->Type != EJson::Number || !Element->TryGetNumber(Number) ||
            !std::isfinite(Number) || std::fabs(Number) > FLT_MAX)
            return false;
        Parts[Index] = static_cast<float>(Number);
    }
    Out = FVector(Parts[0], Parts[1], Parts[2]);
    return true;
}

FString AllowedKeysText(std::initializer_list<const char*> Keys)
{
    FString Text;
    int32 Index = 0;
    const int32 Count = static_cast<int32>(Keys.size());
    for (const char* Key : Keys)
    {
        // The last key is joined with "or", the ones before it with commas: three keys give "name,
        // location or rotation", two give "min or max".
        if (Index > 0)
            Text += Index == Count - 1 ? FString(" or ") : FString(", ");
        Text += FString(Key);
        ++Index;
    }
    return Text;
}

// Control characters (C0, DEL, C1) would garble messages and logs, and no one can type them in a name.
bool HasControlCharacter(const FString& Text)
{
    // A tab (0x09) or 0x85 is refused, while a space (0x20) and 0xA0 pass.
    for (const TCHAR C : Text.GetCharArray())
        if (C < 0x20 || (C >= 0x7F && C <= 0x9F))
            return true;
    return false;
}

// Whether spawning the class gives an actor with a root component, which a transform needs to go anywhere.
bool HasRootComponent(UClass* Class)
{
    // Judged on the class default object, so no actor has to be spawned to find out.
    const AActor* Defaults = Cast<AActor>(Class->GetDefaultObject());
    if (!Defaults)
        return false;
    if (Defaults->GetRootComponent())
        return true;
    // Spawning makes the first scene component the root when the class names none.
    for (UActorComponent* Component : Defaults->GetComponents())
        if (Cast<USceneComponent>(Component))
            return true;
    return false;
}
} // namespace

// ---- FLevelActorNames ----

UClass* FLevelActorNames::GetNamedBase() const
{
    return AActor::StaticClass();
}

bool FLevelActorNames::FindNamedClass(FName Name, UClass*& OutClass) const
{
    // The result and OutClass answer different questions: true with a null OutClass means the name
    // is taken by an actor whose class was not accepted, false means nobody in the level has the
    // name.
    UClass* const* Found = Classes ? Classes->Find(Name) : nullptr;
    OutClass = Found ? *Found : nullptr;
    return Found != nullptr;
}

UObject* FLevelActorNames::FindNamedObject(FName Name) const
{
    // ParseActorValues sets only Classes, so during the check this returns null for every name;
    // objects can be found once Actors is set.
    AActor* const* Found = Actors ? Actors->Find(Name) : nullptr;
    return Found ? *Found : nullptr;
}

// ---- FLevelParser ----

FLevelParser::FLevelParser(FEngine& InEngine, FReport InReport)
    : Engine(InEngine), ReportFn(std::move(InReport))
{
}

void FLevelParser::Report(const FString& Message)
{
    // Counted even without a callback, because Parse judges success by this number.
    ++NumReported;
    if (ReportFn)
        ReportFn(Message);
}

bool FLevelParser::Parse(const FJsonValue& RootValue, FLevelDescription& Out)
{
    Out = FLevelDescription();
    Level = &Out;
    // Starting from zero and from empty name maps lets one parser handle several levels; otherwise
    // names of the previous one would count as duplicates.
    NumReported = 0;
    LevelClasses.Empty();
    NameOwners.Empty();
    if (RootValue.Type != EJson::Object || !RootValue.AsObject())
    {
        Report(FString("expected a JSON object at the top level, got ") +
               FString(FJsonPropertyReader::JsonTypeName(RootValue.Type)));
        return false;
    }
    const FJsonObject& Root = *RootValue.AsObject();
    CheckKeys(Root, {"gameMode", "playerStarts", "navigation", "actors"}, FString());
    ParseGameMode(Root);
    ParseNavigation(Root);
    // Player starts come before actors so that their names are already claimed: a clash is then
    // reported at the actor, and the property checks can find a player start by name.
    ParsePlayerStarts(Root);
    ParseActors(Root);
    Level = nullptr;
    if (NumReported == 0)
        return true;
    // Nothing of a bad file is kept.
    Out = FLevelDescription();
    return false;
}

// Goes through all keys instead of stopping at the first unknown one. The comparison is
// case-sensitive, so "Location" is unknown where "location" is allowed. Missing keys are not
// noticed here; the callers report those they require.
bool FLevelParser::CheckKeys(const FJsonObject& Object, std::initializer_list<const char*> Allowed,
                             const FString& Label)
{
    bool bOk = true;
    for (const auto& [Key, Value] : Object.Values)
    {
        bool bKnown = false;
        for (const char* Name : Allowed)
            bKnown = bKnown || Key.Equals(FString(Name), ESearchCase::CaseSensitive);
        if (!bKnown)
        {
            Report(Label + FString("unknown key ") + Quoted(Key) + FString(" (expected ") +
                   AllowedKeysText(Allowed) + FString(")"));
            bOk = false;
        }
    }
    return bOk;
}

void FLevelParser::ParseGameMode(const FJsonObject& Root)
{
    TSharedPtr<FJsonValue> Mode = Root.TryGetField(FString("gameMode"));
    if (!Mode)
        return;
    const FString Where("\"gameMode\": ");
    UClass* GameModeBase = Engine.FindClassByPath(FString(GameModeBaseClassPath));
    UClass* Class = Mode->Type == EJson::String ? Engine.FindClassByPath(Mode->AsString()) : nullptr;
    // The chain reports at most one problem, the first that applies, so an abstract class that is
    // no game mode is only called "not a game mode". If the base class cannot be found, no class
    // can pass the third test. GameModeClass stays null unless every test passes.
    if (Mode->Type != EJson::String)
        Report(Where + Expected("a class path", *Mode));
    else if (!Class)
        Report(Where + FString("unknown class ") + Quoted(Mode->AsString()));
    else if (!GameModeBase || !Class->IsChildOf(GameModeBase))
        Report(Where + FString("class ") + Class->GetName() + FString(" is not a game mode"));
    else if (Class->HasAnyClassFlags(CLASS_Abstract))
        Report(Where + FString("class ") + Class->GetName() + FString(" is abstract"));
    else
        Level->GameModeClass = Class;
}

void FLevelParser::ParseNavigation(const FJsonObject& Root)
{
    TSharedPtr<FJsonValue> Navigation = Root.TryGetField(FString("navigation"));
    if (!Navigation)
        return;
    const FString Where("\"navigation\": ");
    if (Navigation->Type != EJson::Object || !Navigation->AsObject())
    {
        Report(Where + Expected("an object with \"min\" and \"max\"", *Navigation));
        return;
    }
    const FJsonObject& Area = *Navigation->AsObject();
    bool bOk = CheckKeys(Area, {"min", "max"}, Where);
    FVector Corners[2];
    const char* Names[2] = {"min", "max"};
    // The loop carries on after a bad corner so that problems with both show up in one run.
    for (int32 Index = 0; Index < 2; ++Index)
    {
        TSharedPtr<FJsonValue> Corner = Area.TryGetField(FString(Names[Index]));
        if (!Corner)
        {
            Report(Where + FString("missing \"") + FString(Names[Index]) + FString("\""));
            bOk = false;
        }
        else if (!ReadVector3(*Corner, Corners[Index]))
        {
            Report(Where + Quoted(FString(Names[Index])) + FString(": expected an array of 3 numbers"));
            bOk = false;
        }
    }
    // The corners are compared only when nothing was wrong so far, since a corner that could not
    // be read holds no value from the file. Equal coordinates pass: "min" and "max" may both have
    // Z 0, which gives a flat area.
    if (bOk && (Corners[0].X > Corners[1].X || Corners[0].Y > Corners[1].Y || Corners[0].Z > Corners[1].Z))
    {
        Report(Where + FString("\"min\" must not exceed \"max\" on any axis"));
        bOk = false;
    }
    if (bOk)
        Level->NavigationArea = FLevelNavigationArea{Corners[0], Corners[1], true};
}

// Takes a name for the whole level, player starts and actors alike; the first owner keeps it.
// FName ignores case, so "door" after "Door" is reported as: actor "door": duplicate name (also
// used by actor "Door"). Both maps are filled together and must hold the same names. Class may be
// null, which marks an owner of unknown class.
bool FLevelParser::ClaimName(FName Name, const FString& Owner, UClass* Class)
{
    if (const FString* Previous = NameOwners.Find(Name))
    {
        Report(Owner + FString(": duplicate name (also used by ") + *Previous + FString(")"));
        return false;
    }
    NameOwners.Add(Name, Owner);
    LevelClasses.Add(Name, Class);
    return true;
}

bool FLevelParser::ReadName(const FJsonObject& Object, const FString& Label, FName& OutName, FString& OutText)
{
    TSharedPtr<FJsonValue> Value = Object.TryGetField(FString("name"));
    if (!Value)
    {
        Report(Label + FString(": missing \"name\""));
        return false;
    }
    // A value that is not a string becomes empty text here and so shares the message for empty
    // names. The IsNone test also refuses the text "None", which FName treats as no name at all.
    const FString Text = Value->Type == EJson::String ? Value->AsString().TrimStartAndEnd() : FString();
    if (Text.IsEmpty() || FName(Text).IsNone())
    {
        Report(Label + FString(": \"name\" must be a non-empty string"));
        return false;
    }
    if (HasControlCharacter(Text))
    {
        Report(Label + FString(": \"name\" must not hold control characters"));
        return false;
    }
    // The outputs are set only on success; until then callers go on labelling the entry by its
    // index.
    OutName = FName(Text);
    OutText = Text; // as written: names ignore case, messages should not
    return true;
}

void FLevelParser::ParsePlayerStarts(const FJsonObject& Root)
{
    TSharedPtr<FJsonValue> Starts = Root.TryGetField(FString("playerStarts"));
    if (!Starts)
        return;
    UClass* PlayerStartClass = Engine.FindClassByPath(FString(PlayerStartClassPath));
    if (Starts->Type != EJson::Array)
    {
        Report(FString("\"playerStarts\": ") + Expected("an array", *Starts));
        return;
    }
    // An empty list is accepted without the class, as there is nothing to spawn.
    if (!PlayerStartClass && !Starts->AsArray().IsEmpty())
    {
        Report(FString("\"playerStarts\": this engine has no player start class"));
        return;
    }
    const FJsonArray& List = Starts->AsArray();
    for (int32 Index = 0; Index < List.Num(); ++Index)
    {
        FString Label = FString("\"playerStarts\"[") + LexToString(Index) + FString("]");
        if (!List[Index] || List[Index]->Type != EJson::Object || !List[Index]->AsObject())
        {
            Report(Label + FString(": ") + Expected("an object", OrNull(List[Index])));
            continue;
        }
        const FJsonObject& Start = *List[Index]->AsObject();
        FLevelDescription::FPlayerStart Spec;
        bool bOk = true;
        // An unnamed start is named after its position in the list, not after the number of
        // unnamed ones: index 0 gives "PlayerStart", index 2 gives "PlayerStart_2". Such a name
        // can still clash with one written in the file, which ClaimName then reports.
        if (Start.HasField(FString("name")))
        {
            FString NameText;
            bOk = ReadName(Start, Label, Spec.Name, NameText);
            if (bOk)
                Label = FString("player start ") + Quoted(NameText);
        }
        else
            Spec.Name =
                FName(Index == 0 ? FString("PlayerStart") : FString("PlayerStart_") + LexToString(Index));
        // CheckKeys stands left of && so that it runs, and reports, even when the name was already
        // bad.
        bOk = CheckKeys(Start, {"name", "location", "rotation"}, Label + FString(": ")) && bOk;
        // Rotation borrows a vector to carry pitch, yaw and roll in X, Y and Z.
        FVector Location = FVector::ZeroVector, Rotation = FVector::ZeroVector;
        for (const char* Key : {"location", "rotation"})
            if (TSharedPtr<FJsonValue> Value = Start.TryGetField(FString(Key)))
                if (!ReadVector3(*Value, Key[0] == 'l' ? Location : Rotation))
                {
                    Report(Label + FString(": ") + Quoted(FString(Key)) +
                           FString(": expected an array of 3 numbers"));
                    bOk = false;
                }
        Spec.Transform = FTransform(FRotator(Rotation.X, Rotation.Y, Rotation.Z), Location);
        // Only a start without problems claims its name and enters the description.
        if (bOk && ClaimName(Spec.Name, Label, PlayerStartClass))
            Level->PlayerStarts.push_back(std::move(Spec));
    }
}

void FLevelParser::ParseActors(const FJsonObject& Root)
{
    TSharedPtr<FJsonValue> ActorsValue = Root.TryGetField(FString("actors"));
    if (!ActorsValue)
        return;
    if (ActorsValue->Type != EJson::Array)
    {
        Report(FString("\"actors\": ") + Expected("an array", *ActorsValue));
        return;
    }
    // All names must be claimed before the first ParseActor call, because checking a property
    // value may look up any actor of the level.
    TArray<FPendingActor> Pending;
    ParseActorNamesAndClasses(ActorsValue->AsArray(), Pending);
    // Pending.Num() is an upper bound: entries that fail the second pass are left out, and the
    // rest keep file order.
    Level->Actors.reserve(static_cast<size_t>(Pending.Num()));
    for (FPendingActor& Entry : Pending)
        if (ParseActor(Entry))
            Level->Actors.push_back(std::move(Entry.Actor));
}

void FLevelParser::ParseActorNamesAndClasses(const TArray<TSharedPtr<FJsonValue>>& List,
                                             TArray<FPendingActor>& Out)
{
    Out.Reserve(List.Num());
    for (int32 Index = 0; Index < List.Num(); ++Index)
    {
        const TSharedPtr<FJsonValue>& Value = List[Index];
        const FString IndexLabel = FString("\"actors\"[") + LexToString(Index) + FString("]");
        // Null elements are caught first, and OrNull gives the message a JSON null to describe.
        if (!Value || Value->Type != EJson::Object || !Value->AsObject())
        {
            Report(IndexLabel + FString(": ") + Expected("an object", OrNull(Value)));
            continue;
        }
        FPendingActor Entry;
        Entry.Object = Value->AsObject().get();
        Entry.Label = IndexLabel;
        FString NameText;
        // The name is read before the class so that class problems can already say: actor "Door1".
        // An entry with no usable name, or with one already taken, is dropped after its class
        // check, so its other fields are not examined.
        const bool bNamed = ReadName(*Entry.Object, IndexLabel, Entry.Actor.Name, NameText);
        if (bNamed)
            Entry.Label = FString("actor ") + Quoted(NameText);

        // The chain below looks the class up inside one of its conditions and reports only the
        // first problem. Class can therefore be non-null although it was refused, which is why
        // bClassOk, not Class, decides what ClaimName gets.
        UClass* Class = nullptr;
        TSharedPtr<FJsonValue> ClassValue = Entry.Object->TryGetField(FString("class"));
        const FString Where = Entry.Label + FString(": ");
        if (!ClassValue)
            Report(Where + FString("missing \"class\""));
        else if (ClassValue->Type != EJson::String)
            Report(Where + FString("\"class\": ") + Expected("a class path", *ClassValue));
        else if (!(Class = Engine.FindClassByPath(ClassValue->AsString())))
            Report(Where + FString("unknown class ") + Quoted(ClassValue->AsString()));
        else if (Class->HasAnyClassFlags(CLASS_Abstract))
            Report(Where + FString("class ") + Class->GetName() + FString(" is abstract"));
        else if (!Class->IsChildOf(AActor::StaticClass()))
            Report(Where + FString("class ") + Class->GetName() + FString(" is not an actor class"));
        // Controllers, game modes and HUDs come with play; a level does not place them.
        else if (Class->HasAnyClassFlags(CLASS_NotPlaceable))
            Report(Where + FString("class ") + Class->GetName() + FString(" cannot be placed in a level"));
        else if (!Class->GetDefaultObject())
            Report(Where + FString("class ") + Class->GetName() + FString(" cannot be instantiated"));
        else
        {
            // Set only when all tests have passed, including the one for a default object: the
            // second pass uses that object as a template without testing it again.
            Entry.Actor.Class = Class;
            Entry.bClassOk = true;
        }
        // An actor of unknown class still takes its name, so references to it report only the class.
        if (bNamed && ClaimName(Entry.Actor.Name, Entry.Label, Entry.bClassOk ? Class : nullptr))
            Out.Add(std::move(Entry));
    }
}

bool FLevelParser::ParseActor(FPendingActor& Entry)
{
    const FJsonObject& Object = *Entry.Object;
    FLevelDescription::FActor& Actor = Entry.Actor;
    const FString Label = Entry.Label + FString(": ");
    bool bOk = CheckKeys(
        Object, {"class", "name", "location", "rotation", "scale", "tags", "properties", "components"},
        Label);
    // The new check comes before "&& bOk" here and below; the other way round, an earlier problem
    // would skip it and hide its reports.
    bOk = ParseActorTransform(Object, Label, Actor) && bOk;

    if (TSharedPtr<FJsonValue> Tags = Object.TryGetField(FString("tags")))
    {
        bool bTagsOk = Tags->Type == EJson::Array;
        if (bTagsOk)
            for (const TSharedPtr<FJsonValue>& Tag : Tags->AsArray())
            {
                // IsNone refuses both the empty string and "None" as tags.
                const bool bTagOk = Tag && Tag->Type == EJson::String && !FName(Tag->AsString()).IsNone();
                bTagsOk = bTagsOk && bTagOk;
                if (bTagOk)
                    Actor.Tags.Add(FName(Tag->AsString()));
            }
        // One report covers the whole array, however many of its tags are bad.
        if (!bTagsOk)
        {
            Report(Label + FString("\"tags\": expected an array of non-empty strings"));
            bOk = false;
        }
    }

    if (!Entry.bClassOk)
        return false; // properties and components need the class
    if (TSharedPtr<FJsonValue> Properties = Object.TryGetField(FString("properties")))
        bOk = ParseActorValues(*Properties, Actor.Class->GetDefaultObject(), Label, Actor.Values) && bOk;
    if (TSharedPtr<FJsonValue> Components = Object.TryGetField(FString("components")))
        bOk = ParseComponents(*Components, Label, Actor) && bOk;
    return bOk;
}

bool FLevelParser::ParseActorTransform(const FJsonObject& Object, const FString& Label,
                                       FLevelDescription::FActor& Actor)
{
    bool bOk = true;
    // Defaults for keys the file leaves out: origin, no rotation and a scale of 1 on each axis.
    FVector Parts[3] = {FVector::ZeroVector, FVector::ZeroVector, FVector(1.f, 1.f, 1.f)};
    const char* Keys[3] = {"location", "rotation", "scale"};
    for (int32 Index = 0; Index < 3; ++Index)
    {
        TSharedPtr<FJsonValue> Value = Object.TryGetField(FString(Keys[Index]));
        if (!Value)
            continue;
        // Only keys that are present get this far, so an actor class without a root component is
        // fine as long as the file gives it no transform. A null Class, left by a refused class,
        // skips the root test.
        if (!ReadVector3(*Value, Parts[Index]))
        {
            Report(Label + Quoted(FString(Keys[Index])) + FString(": expected an array of 3 numbers"));
            bOk = false;
        }
        // Without a root component the actor has no place in the world, and the value would be lost.
        else if (Actor.Class && !HasRootComponent(Actor.Class))
        {
            Report(Label + Quoted(FString(Keys[Index])) + FString(": class ") + Actor.Class->GetName() +
                   FString(" has no root component to place"));
            bOk = false;
        }
    }
    // The rotation array is read as pitch, yaw, roll, so [0, 90, 0] turns the actor by 90 degrees
    // of yaw.
    Actor.Transform = FTransform(FRotator(Parts[1].X, Parts[1].Y, Parts[1].Z), Parts[0], Parts[2]);
    return bOk;
}

// Serves actors and components alike. Template is the class default object or one of its
// sub-objects; it must not be null, and only its class is consulted.
bool FLevelParser::ParseActorValues(const FJsonValue& Json, UObject* Template, const FString& Label,
                                    TArray<FLevelDescription::FPropertyValue>& Out)
{
    if (Json.Type != EJson::Object || !Json.AsObject())
    {
        Report(Label + Expected("an object of property values", Json));
        return false;
    }
    FLevelActorNames Names;
    Names.Classes = &LevelClasses;
    // Check keeps working with the address of Names, so Names is declared first and lives as long.
    // With only Classes set, references are judged by the class of the named actor, which need not
    // exist yet.
    const FJsonPropertyReader Check(Engine, &Names);
    bool bOk = true;
    for (const auto& [Key, Value] : Json.AsObject()->Values)
    {
        const FString Where = Label + FString("property ") + Quoted(Key) + FString(": ");
        FProperty* Property = Template->GetClass()->FindPropertyByName(FName(Key));
        if (!Property)
        {
            Report(Where + FString("no such property on class ") + Template->GetClass()->GetName());
            bOk = false;
            continue;
        }
        if (const FString Reason = NotEditableReason(*Property); !Reason.IsEmpty())
        {
            Report(Where + Reason);
            bOk = false;
            continue;
        }
        FJsonPropertyReader::FError Error;
        // Read gets null instead of an object to write to, as no actor exists at this point; only
        // its verdict and Error are used.
        if (!Value || !Check.Read(*Property, *Value, nullptr, Error))
        {
            Report(Label + FString("property ") + Quoted(Key) + Error.Where + FString(": ") + Error.What);
            bOk = false;
            continue;
        }
        // The JSON value is shared, not converted, and is read again when the level is built. The
        // last field tells values that name actors from plain ones, since they can be set only
        // once every actor exists.
        Out.Add({Property, Value, Check.TakesNames(*Property)});
    }
    return bOk;
}

bool FLevelParser::ParseComponents(const FJsonValue& Json, const FString& Label,
                                   FLevelDescription::FActor& Actor)
{
    if (Json.Type != EJson::Object || !Json.AsObject())
    {
        Report(Label + FString("\"components\": ") + Expected("an object of components by name", Json));
        return false;
    }
    UObject* Defaults = Actor.Class->GetDefaultObject();
    bool bOk = true;
    for (const auto& [Key, Value] : Json.AsObject()->Values)
    {
        const FString ComponentLabel = Label + FString("component ") + Quoted(Key) + FString(": ");
        // Looked up on the default object, so a component has to exist there to be configurable
        // from the file.
        UObject* Component = Defaults->GetDefaultSubobjectByName(FName(Key));
        if (!Component)
        {
            Report(ComponentLabel + FString("no such component on class ") + Actor.Class->GetName());
            bOk = false;
            continue;
        }
        // Stored by name, not by pointer: Component belongs to the default object, while the
        // values are meant for the spawned actor's own component.
        FLevelDescription::FComponentValues Values;
        Values.Name = FName(Key);
        if (Value && ParseActorValues(*Value, Component, ComponentLabel, Values.Values))
            Actor.Components.Add(std::move(Values));
        else
            bOk = false;
    }
    return bOk;
}
