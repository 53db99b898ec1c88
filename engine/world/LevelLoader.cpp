#include "LevelLoader.h"

#include "Engine.h"
#include "FileHelper.h"
#include "JsonObject.h"
#include "JsonSerializer.h"
#include "NavigationSystemBase.h"
#include "Paths.h"
#include "UObjectGlobals.h"
#include "World.h"

#include <cfloat>
#include <cmath>
#include <concepts>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

struct FLevelLoader::FPropertyValue
{
    FProperty* Property = nullptr;
    TSharedPtr<FJsonValue> Value;
    // Set once every actor exists, after the plain values.
    bool bReferencesActors = false;
};

struct FLevelLoader::FComponentValues
{
    FName Name;
    TArray<FPropertyValue> Values;
};

struct FLevelLoader::FActorSpec
{
    FName Name;
    UClass* Class = nullptr;
    FTransform Transform;
    TArray<FName> Tags;
    TArray<FPropertyValue> Values;
    TArray<FComponentValues> Components;
};

struct FLevelLoader::FPlayerStartSpec
{
    FName Name;
    FTransform Transform;
};

namespace
{
using FJsonArray = TArray<TSharedPtr<FJsonValue>>;
using FMapFill = std::function<bool(int32 Index, void* Key, void* Value)>;

FString Quoted(const FString& Text)
{
    return FString("\"") + Text + FString("\"");
}
FString NumberText(double Number)
{
    return FJsonValueNumber::ToJsonText(Number);
}

const char* JsonTypeName(EJson Type)
{
    switch (Type)
    {
    case EJson::None:
    case EJson::Null:
        return "null";
    case EJson::String:
        return "a string";
    case EJson::Number:
        return "a number";
    case EJson::Boolean:
        return "a boolean";
    case EJson::Array:
        return "an array";
    case EJson::Object:
        return "an object";
    }
    return "a value";
}

FString Expected(const char* What, const FJsonValue& Got)
{
    return FString("expected ") + FString(What) + FString(", got ") + FString(JsonTypeName(Got.Type));
}

UClass* ActorClass()
{
    return AActor::StaticClass();
}

// Stands for a missing element in messages.
const FJsonValue& OrNull(const TSharedPtr<FJsonValue>& Value)
{
    static const FJsonValueNull Null;
    if (Value)
        return *Value;
    return Null;
}

bool ReferencesActors(const FProperty& Property)
{
    switch (Property.GetKind())
    {
    case EPropertyKind::Object:
    case EPropertyKind::WeakObject:
        return Property.PropertyClass && Property.PropertyClass->IsChildOf(ActorClass());
    case EPropertyKind::Array:
        return Property.Inner && ReferencesActors(*Property.Inner);
    case EPropertyKind::Map:
        return (Property.Inner && ReferencesActors(*Property.Inner)) ||
               (Property.ValueProp && ReferencesActors(*Property.ValueProp));
    case EPropertyKind::Struct:
        if (Property.Struct)
            for (FProperty* Member : Property.Struct->GetAllProperties())
                if (ReferencesActors(*Member))
                    return true;
        return false;
    default:
        return false;
    }
}

// Why a property cannot be set on a placed actor; empty when it can.
FString NotEditableReason(const FProperty& Property)
{
    if (!Property.HasAnyPropertyFlags(CPF_Edit))
        return FString("not editable on instances (not marked editable)");
    if (Property.HasAnyPropertyFlags(CPF_EditConst))
        return FString("not editable on instances (visible only)");
    if (Property.HasAnyPropertyFlags(CPF_DisableEditOnInstance))
        return FString("not editable on instances (class defaults only)");
    return FString();
}

struct FReadError
{
    FString Where; // inside the value: "[2]", ": member \"X\"", "[\"Key\"]"
    FString What;
};

// Reads JSON values into properties, or, with a null destination, only checks that it could.
class FValueReader
{
public:
    FValueReader(FEngine& InEngine, const TMap<FName, UClass*>* InLevelClasses,
                 const TMap<FName, AActor*>* InLevelActors)
        : Engine(InEngine), LevelClasses(InLevelClasses), LevelActors(InLevelActors)
    {
    }

    bool Read(const FProperty& Property, const FJsonValue& Json, void* Dest, FReadError& Error) const
    {
        switch (Property.GetKind())
        {
        case EPropertyKind::Bool:
            if (Json.Type != EJson::Boolean)
                return Fail(Error, Expected("true or false", Json));
            if (Dest)
                Property.SetIntegerValue(Dest, Json.AsBool() ? 1 : 0);
            return true;
        case EPropertyKind::Byte:
        case EPropertyKind::Enum:
            return ReadByte(Property, Json, Dest, Error);
        case EPropertyKind::Int:
        {
            int64 Value = 0;
            if (!ReadIntegral(Json, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max(),
                              Value, Error))
                return false;
            if (Dest)
                Property.SetIntegerValue(Dest, Value);
            return true;
        }
        case EPropertyKind::Float:
        case EPropertyKind::Double:
        {
            if (Json.Type != EJson::Number)
                return Fail(Error, Expected("a number", Json));
            double Value = 0.0;
            Json.TryGetNumber(Value);
            const double Limit = Property.GetKind() == EPropertyKind::Float ? FLT_MAX : DBL_MAX;
            if (!std::isfinite(Value) || std::fabs(Value) > Limit)
                return Fail(Error, FString("number is out of range"));
            if (Dest && Property.GetKind() == EPropertyKind::Float)
                *static_cast<float*>(Dest) = static_cast<float>(Value);
            else if (Dest)
                *static_cast<double*>(Dest) = Value;
            return true;
        }
        case EPropertyKind::Name:
        case EPropertyKind::Str:
        case EPropertyKind::Text:
        {
            if (Json.Type != EJson::String)
                return Fail(Error, Expected("a string", Json));
            const FString Text = Json.AsString();
            if (!Dest)
                return true;
            if (Property.GetKind() == EPropertyKind::Name)
                *static_cast<FName*>(Dest) = FName(Text);
            else if (Property.GetKind() == EPropertyKind::Str)
                *static_cast<FString*>(Dest) = Text;
            else
                *static_cast<FText*>(Dest) = FText::FromString(Text);
            return true;
        }
        case EPropertyKind::Struct:
            return ReadStruct(Property.Struct, Json, Dest, Error);
        case EPropertyKind::Object:
        case EPropertyKind::WeakObject:
            return ReadObject(Property, Json, Dest, Error);
        case EPropertyKind::Class:
            return ReadClass(Property, Json, Dest, Error);
        case EPropertyKind::Array:
            return ReadArray(Property, Json, Dest, Error);
        case EPropertyKind::Map:
            return ReadMap(Property, Json, Dest, Error);
        case EPropertyKind::Delegate:
        case EPropertyKind::MulticastDelegate:
            return Fail(Error, FString("delegates cannot be set in a level"));
        }
        return Fail(Error, FString("this kind of property cannot be set in a level"));
    }

private:
    static bool Fail(FReadError& Error, const FString& What)
    {
        Error.What = What;
        return false;
    }

    static bool ReadIntegral(const FJsonValue& Json, int64 Min, int64 Max, int64& Out, FReadError& Error)
    {
        if (Json.Type != EJson::Number)
            return Fail(Error, Expected("an integer", Json));
        double Value = 0.0;
        Json.TryGetNumber(Value);
        if (!std::isfinite(Value) || Value != std::floor(Value))
            return Fail(Error, FString("expected an integer, got ") + NumberText(Value));
        if (Value < static_cast<double>(Min) || Value > static_cast<double>(Max))
            return Fail(Error, FString("number ") + NumberText(Value) + FString(" is out of range ") +
                                   LexToString(Min) + FString("..") + LexToString(Max));
        Out = static_cast<int64>(Value);
        return true;
    }

    static int64 FindEnumerator(const UEnum& Enum, const FString& Name)
    {
        const int64 Value = Enum.GetValueByNameString(Name);
        if (Value != INDEX_NONE)
            return Value;
        // "EName::Enumerator" for a plain enumeration, whose enumerators are registered by their own names.
        FString Prefix, Short;
        if (Name.Split(FString("::"), &Prefix, &Short) && Prefix == Enum.GetName())
            return Enum.GetValueByNameString(Short);
        return INDEX_NONE;
    }

    static bool ReadByte(const FProperty& Property, const FJsonValue& Json, void* Dest, FReadError& Error)
    {
        const UEnum* Enum = Property.Enum;
        int64 Value = 0;
        if (Json.Type == EJson::String && Enum)
        {
            Value = FindEnumerator(*Enum, Json.AsString());
            if (Value == INDEX_NONE)
                return Fail(Error, FString("unknown enumerator ") + Quoted(Json.AsString()) +
                                       FString(" of ") + Enum->GetName());
        }
        else if (Json.Type == EJson::String)
            return Fail(Error, Expected("a number from 0 to 255", Json));
        else
        {
            if (!ReadIntegral(Json, 0, 255, Value, Error))
            {
                if (Enum && Json.Type != EJson::Number)
                    Error.What = Expected("an enumerator name or number", Json);
                return false;
            }
            if (Enum && !Enum->IsValidEnumValue(Value))
                return Fail(Error, FString("number ") + LexToString(Value) + FString(" is not a value of ") +
                                       Enum->GetName());
        }
        if (Dest)
            Property.SetIntegerValue(Dest, Value);
        return true;
    }

    // Structures written as arrays of their members in order, with how many elements they take.
    static bool PositionalForm(const UScriptStruct& Struct, int32& MinCount, int32& MaxCount)
    {
        const std::type_info& Type = *Struct.CppType;
        if (Type == typeid(FVector) || Type == typeid(FRotator))
            MinCount = MaxCount = 3;
        else if (Type == typeid(FVector2D))
            MinCount = MaxCount = 2;
        else if (Type == typeid(FQuat))
            MinCount = MaxCount = 4;
        else if (Type == typeid(FColor) || Type == typeid(FLinearColor))
            MinCount = 3, MaxCount = 4;
        else
            return false;
        return true;
    }

    bool ReadStruct(const UScriptStruct* Struct, const FJsonValue& Json, void* Dest, FReadError& Error) const
    {
        if (!Struct)
            return Fail(Error, FString("this structure is not reflected"));
        int32 MinCount = 0, MaxCount = 0;
        const bool bPositional = PositionalForm(*Struct, MinCount, MaxCount);
        if (bPositional && Json.Type == EJson::Array)
        {
            const FJsonArray& Elements = Json.AsArray();
            const TArray<FProperty*> Members = Struct->GetAllProperties();
            bool bAllNumbers = true;
            for (const TSharedPtr<FJsonValue>& Element : Elements)
                bAllNumbers = bAllNumbers && Element && Element->Type == EJson::Number;
            if (Elements.Num() < MinCount || Elements.Num() > MaxCount || !bAllNumbers ||
                Members.Num() < MaxCount)
                return Fail(Error,
                            FString("expected an array of ") + LexToString(MinCount) +
                                (MinCount == MaxCount ? FString() : FString(" or ") + LexToString(MaxCount)) +
                                FString(" numbers"));
            for (int32 Index = 0; Index < MaxCount; ++Index)
            {
                FProperty* Member = Members[Index];
                void* MemberDest = Dest ? Member->ContainerPtrToValuePtr(Dest) : nullptr;
                if (Index >= Elements.Num())
                {
                    // The alpha a colour leaves out: opaque.
                    if (MemberDest && Member->GetKind() == EPropertyKind::Float)
                        *static_cast<float*>(MemberDest) = 1.0f;
                    else if (MemberDest)
                        Member->SetIntegerValue(MemberDest, 255);
                    continue;
                }
                if (!Read(*Member, *Elements[Index], MemberDest, Error))
                {
                    Error.Where = FString("[") + LexToString(Index) + FString("]") + Error.Where;
                    return false;
                }
            }
            return true;
        }
        if (Json.Type != EJson::Object || !Json.AsObject())
        {
            if (bPositional)
                return Fail(Error,
                            FString("expected an array of ") + LexToString(MinCount) + FString(" numbers"));
            return Fail(Error, Expected("an object of member values", Json));
        }
        for (const auto& [Key, Value] : Json.AsObject()->Values)
        {
            FProperty* Member = Struct->FindPropertyByName(FName(Key));
            if (!Member)
                return Fail(Error, FString("no member ") + Quoted(Key) + FString(" in structure ") +
                                       Struct->GetName());
            void* MemberDest = Dest ? Member->ContainerPtrToValuePtr(Dest) : nullptr;
            if (!Value || !Read(*Member, *Value, MemberDest, Error))
            {
                Error.Where = FString(": member ") + Quoted(Key) + Error.Where;
                return false;
            }
        }
        return true;
    }

    bool ReadObject(const FProperty& Property, const FJsonValue& Json, void* Dest, FReadError& Error) const
    {
        UClass* Base = Property.PropertyClass ? Property.PropertyClass : UObject::StaticClass();
        const bool bActor = Base->IsChildOf(ActorClass());
        if (Json.IsNull())
        {
            if (Dest)
                Property.SetObjectValue(Dest, nullptr);
            return true;
        }
        if (Json.Type != EJson::String || Json.AsString().IsEmpty())
            return Fail(Error,
                        Expected(bActor ? "the name of an actor of the level" : "an asset path", Json));
        const FString Text = Json.AsString();
        UObject* Object = nullptr;
        if (bActor)
        {
            const FName Name(Text);
            if (Dest)
            {
                AActor* const* Found = LevelActors ? LevelActors->Find(Name) : nullptr;
                if (!Found)
                    return Fail(Error, FString("unknown actor ") + Quoted(Text));
                Object = *Found;
            }
            UClass* const* FoundClass = LevelClasses ? LevelClasses->Find(Name) : nullptr;
            if (!Dest && !FoundClass)
                return Fail(Error, FString("unknown actor ") + Quoted(Text));
            UClass* Class = Object ? Object->GetClass() : (FoundClass ? *FoundClass : nullptr);
            if (Class && !Class->IsChildOf(Base))
                return Fail(Error, FString("actor ") + Quoted(Text) + FString(" is of class ") +
                                       Class->GetName() + FString(", not ") + Base->GetName());
        }
        else
        {
            Object = Base->IsChildOf(UClass::StaticClass()) ? Engine.FindClassByPath(Text)
                                                            : Engine.FindAsset(Text);
            if (!Object)
                return Fail(Error, FString("no asset ") + Quoted(Text));
            if (!Object->IsA(Base))
                return Fail(Error, FString("asset ") + Quoted(Text) + FString(" is of class ") +
                                       Object->GetClass()->GetName() + FString(", not ") + Base->GetName());
        }
        if (Dest)
            Property.SetObjectValue(Dest, Object);
        return true;
    }

    bool ReadClass(const FProperty& Property, const FJsonValue& Json, void* Dest, FReadError& Error) const
    {
        if (Json.IsNull())
        {
            if (Dest)
                Property.SetObjectValue(Dest, nullptr);
            return true;
        }
        if (Json.Type != EJson::String)
            return Fail(Error, Expected("a class path", Json));
        UClass* Class = Engine.FindClassByPath(Json.AsString());
        if (!Class)
            return Fail(Error, FString("unknown class ") + Quoted(Json.AsString()));
        if (Property.PropertyClass && !Class->IsChildOf(Property.PropertyClass))
            return Fail(Error, FString("class ") + Class->GetName() + FString(" is not a child of ") +
                                   Property.PropertyClass->GetName());
        if (Dest)
            Property.SetObjectValue(Dest, Class);
        return true;
    }

    bool ReadArray(const FProperty& Property, const FJsonValue& Json, void* Dest, FReadError& Error) const
    {
        if (Json.Type != EJson::Array)
            return Fail(Error, Expected("an array", Json));
        if (!Property.Inner)
            return Fail(Error, FString("this array cannot be set in a level"));
        const FJsonArray& Elements = Json.AsArray();
        if (Dest)
            Property.ArrayResize(Dest, Elements.Num());
        for (int32 Index = 0; Index < Elements.Num(); ++Index)
        {
            void* ElementDest = Dest ? Property.ArrayElement(Dest, Index) : nullptr;
            if (!Elements[Index] || !Read(*Property.Inner, *Elements[Index], ElementDest, Error))
            {
                Error.Where = FString("[") + LexToString(Index) + FString("]") + Error.Where;
                return false;
            }
        }
        return true;
    }

    // A map key written as object key text, as a value of the key's kind.
    static TSharedPtr<FJsonValue> KeyAsJson(const FProperty& KeyProperty, const FString& Text)
    {
        switch (KeyProperty.GetKind())
        {
        case EPropertyKind::Bool:
            if (Text.Equals(FString("true"), ESearchCase::CaseSensitive) ||
                Text.Equals(FString("false"), ESearchCase::CaseSensitive))
                return MakeShared<FJsonValueBoolean>(
                    Text.Equals(FString("true"), ESearchCase::CaseSensitive));
            break;
        case EPropertyKind::Byte:
        case EPropertyKind::Enum:
        case EPropertyKind::Int:
        case EPropertyKind::Float:
        case EPropertyKind::Double:
        {
            const std::string Utf8 = Text.ToUtf8();
            char* End = nullptr;
            const double Number = std::strtod(Utf8.c_str(), &End);
            if (!Utf8.empty() && End == Utf8.c_str() + Utf8.size())
                return MakeShared<FJsonValueNumber>(Number);
            break;
        }
        default:
            break;
        }
        return MakeShared<FJsonValueString>(Text);
    }

    bool ReadMap(const FProperty& Property, const FJsonValue& Json, void* Dest, FReadError& Error) const
    {
        if (Json.Type != EJson::Object || !Json.AsObject())
            return Fail(Error, Expected("an object", Json));
        if (!Property.Inner || !Property.ValueProp)
            return Fail(Error, FString("this map property has no key or value type"));
        const auto& Entries = Json.AsObject()->Values;
        struct FEntry
        {
            FString KeyText;
            TSharedPtr<FJsonValue> Key;
            TSharedPtr<FJsonValue> Value;
        };
        TArray<FEntry> List;
        for (const auto& [KeyText, Value] : Entries)
            List.Add({KeyText, KeyAsJson(*Property.Inner, KeyText), Value});
        for (const FEntry& Entry : List)
        {
            if (!Read(*Property.Inner, *Entry.Key, nullptr, Error) || !Entry.Value ||
                !Read(*Property.ValueProp, *Entry.Value, nullptr, Error))
            {
                Error.Where = FString("[") + Quoted(Entry.KeyText) + FString("]") + Error.Where;
                return false;
            }
        }
        if (!Dest)
            return true;
        const bool bOk =
            Property.MapAssign(Dest, List.Num(),
                               [&](int32 Index, void* Key, void* Value)
                               {
                                   return Read(*Property.Inner, *List[Index].Key, Key, Error) &&
                                          Read(*Property.ValueProp, *List[Index].Value, Value, Error);
                               });
        return bOk || Fail(Error, Error.What.IsEmpty() ? FString("the map could not be filled") : Error.What);
    }

    FEngine& Engine;
    const TMap<FName, UClass*>* LevelClasses;
    const TMap<FName, AActor*>* LevelActors;
};

// Reads [x, y, z] (three numbers) of a transform or an area.
bool ReadVector3(const FJsonValue& Json, FVector& Out)
{
    if (Json.Type != EJson::Array || Json.AsArray().Num() != 3)
        return false;
    float Parts[3];
    for (int32 Index = 0; Index < 3; ++Index)
    {
        const TSharedPtr<FJsonValue>& Element = Json.AsArray()[Index];
        double Number = 0.0;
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
        if (Index > 0)
            Text += Index == Count - 1 ? FString(" or ") : FString(", ");
        Text += FString(Key);
        ++Index;
    }
    return Text;
}

// Reports keys of Object that are not in Allowed; returns whether there were none.
bool CheckKeys(const FJsonObject& Object, std::initializer_list<const char*> Allowed,
               const std::function<void(const FString&)>& Report)
{
    bool bOk = true;
    for (const auto& [Key, Value] : Object.Values)
    {
        bool bKnown = false;
        for (const char* Name : Allowed)
            bKnown = bKnown || Key.Equals(FString(Name), ESearchCase::CaseSensitive);
        if (!bKnown)
        {
            Report(FString("unknown key ") + Quoted(Key) + FString(" (expected ") + AllowedKeysText(Allowed) +
                   FString(")"));
            bOk = false;
        }
    }
    return bOk;
}

const char* const PlayerStartClassPath = "/Script/Engine.PlayerStart";
const char* const GameModeBaseClassPath = "/Script/Engine.GameModeBase";
} // namespace

void FLevelLoader::Reset()
{
    Errors.Empty();
    GameModeClass = nullptr;
    NavigationArea = FLevelNavigationArea();
    PlayerStarts.Empty();
    Actors.Empty();
    ActorsByName.Empty();
    PlayerStartSpecs.clear();
    ActorSpecs.clear();
}

void FLevelLoader::AddError(const FString& Message)
{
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
    Reset();
    Source = Path;
    FString FullPath = Path;
    FPaths::NormalizeFilename(FullPath);
    if (FPaths::IsRelative(FullPath))
        FullPath = FPaths::Combine(FPaths::ProjectContentDir(), FullPath);
    FString Text;
    if (Path.IsEmpty() || FPaths::DirectoryExists(FullPath) ||
        !FFileHelper::LoadFileToString(Text, *FullPath))
    {
        AddError(FString("cannot read the level file (") + FullPath + FString(")"));
        return false;
    }
    return Parse(Text) && Build(World);
}

bool FLevelLoader::LoadFromString(UWorld* World, const FString& Text, const FString& SourceName)
{
    Reset();
    Source = SourceName;
    return Parse(Text) && Build(World);
}

bool FLevelLoader::Parse(const FString& Text)
{
    FEngine* Engine = FEngine::TryGet();
    if (!Engine)
    {
        AddError(FString("no engine instance to load the level into"));
        return false;
    }

    TSharedPtr<FJsonValue> RootValue;
    TSharedRef<TJsonReader<TCHAR>> Reader = TJsonReaderFactory<TCHAR>::Create(Text);
    if (!FJsonSerializer::Deserialize(Reader, RootValue) || !RootValue)
    {
        FString Message = Reader->GetErrorMessage();
        if (Message.StartsWith(FString("Invalid JSON "), ESearchCase::CaseSensitive))
            Message = FString("malformed JSON ") + Message.Mid(13);
        else
            Message = FString("malformed JSON: ") + Message;
        AddError(Message);
        return false;
    }
    if (RootValue->Type != EJson::Object || !RootValue->AsObject())
    {
        AddError(FString("expected a JSON object at the top level, got ") +
                 FString(JsonTypeName(RootValue->Type)));
        return false;
    }
    const FJsonObject& Root = *RootValue->AsObject();
    CheckKeys(Root, {"gameMode", "playerStarts", "navigation", "actors"},
              [&](const FString& M) { AddError(M); });

    // The game mode.
    if (TSharedPtr<FJsonValue> Mode = Root.TryGetField(FString("gameMode")))
    {
        const FString Where("\"gameMode\": ");
        UClass* GameModeBase = Engine->FindClassByPath(FString(GameModeBaseClassPath));
        UClass* Class = Mode->Type == EJson::String ? Engine->FindClassByPath(Mode->AsString()) : nullptr;
        if (Mode->Type != EJson::String)
            AddError(Where + Expected("a class path", *Mode));
        else if (!Class)
            AddError(Where + FString("unknown class ") + Quoted(Mode->AsString()));
        else if (!GameModeBase || !Class->IsChildOf(GameModeBase))
            AddError(Where + FString("class ") + Class->GetName() + FString(" is not a game mode"));
        else if (Class->HasAnyClassFlags(CLASS_Abstract))
            AddError(Where + FString("class ") + Class->GetName() + FString(" is abstract"));
        else
            GameModeClass = Class;
    }

    // The walkable area.
    if (TSharedPtr<FJsonValue> Navigation = Root.TryGetField(FString("navigation")))
    {
        const FString Where("\"navigation\": ");
        if (Navigation->Type != EJson::Object || !Navigation->AsObject())
            AddError(Where + Expected("an object with \"min\" and \"max\"", *Navigation));
        else
        {
            const FJsonObject& Area = *Navigation->AsObject();
            bool bOk = CheckKeys(Area, {"min", "max"}, [&](const FString& M) { AddError(Where + M); });
            FVector Corners[2];
            const char* Names[2] = {"min", "max"};
            for (int32 Index = 0; Index < 2; ++Index)
            {
                TSharedPtr<FJsonValue> Corner = Area.TryGetField(FString(Names[Index]));
                if (!Corner)
                {
                    AddError(Where + FString("missing \"") + FString(Names[Index]) + FString("\""));
                    bOk = false;
                }
                else if (!ReadVector3(*Corner, Corners[Index]))
                {
                    AddError(Where + Quoted(FString(Names[Index])) +
                             FString(": expected an array of 3 numbers"));
                    bOk = false;
                }
            }
            if (bOk &&
                (Corners[0].X > Corners[1].X || Corners[0].Y > Corners[1].Y || Corners[0].Z > Corners[1].Z))
            {
                AddError(Where + FString("\"min\" must not exceed \"max\" on any axis"));
                bOk = false;
            }
            if (bOk)
                NavigationArea = FLevelNavigationArea{Corners[0], Corners[1], true};
        }
    }

    // Names and classes first, so that references can point forward.
    TMap<FName, UClass*> LevelClasses;
    TMap<FName, FString> NameOwners; // who took a name, for the duplicate message
    auto ClaimName = [&](FName Name, const FString& Owner, UClass* Class) -> bool
    {
        if (const FString* Previous = NameOwners.Find(Name))
        {
            AddError(Owner + FString(": duplicate name (also used by ") + *Previous + FString(")"));
            return false;
        }
        NameOwners.Add(Name, Owner);
        LevelClasses.Add(Name, Class);
        return true;
    };
    auto ReadName = [&](const FJsonObject& Object, const FString& Label, FName& OutName,
                        FString& OutText) -> bool
    {
        TSharedPtr<FJsonValue> Value = Object.TryGetField(FString("name"));
        if (!Value)
        {
            AddError(Label + FString(": missing \"name\""));
            return false;
        }
        const FString Text = Value->Type == EJson::String ? Value->AsString().TrimStartAndEnd() : FString();
        if (Text.IsEmpty() || FName(Text).IsNone())
        {
            AddError(Label + FString(": \"name\" must be a non-empty string"));
            return false;
        }
        OutName = FName(Text);
        OutText = Text; // as written: names ignore case, messages should not
        return true;
    };

    // Player starts.
    if (TSharedPtr<FJsonValue> Starts = Root.TryGetField(FString("playerStarts")))
    {
        UClass* PlayerStartClass = Engine->FindClassByPath(FString(PlayerStartClassPath));
        if (Starts->Type != EJson::Array)
            AddError(FString("\"playerStarts\": ") + Expected("an array", *Starts));
        else if (!PlayerStartClass && !Starts->AsArray().IsEmpty())
            AddError(FString("\"playerStarts\": this engine has no player start class"));
        else
        {
            const FJsonArray& List = Starts->AsArray();
            for (int32 Index = 0; Index < List.Num(); ++Index)
            {
                FString Label = FString("\"playerStarts\"[") + LexToString(Index) + FString("]");
                if (!List[Index] || List[Index]->Type != EJson::Object || !List[Index]->AsObject())
                {
                    AddError(Label + FString(": ") + Expected("an object", OrNull(List[Index])));
                    continue;
                }
                const FJsonObject& Start = *List[Index]->AsObject();
                auto Spec = std::make_shared<FPlayerStartSpec>();
                bool bOk = true;
                if (Start.HasField(FString("name")))
                {
                    FString NameText;
                    bOk = ReadName(Start, Label, Spec->Name, NameText);
                    if (bOk)
                        Label = FString("player start ") + Quoted(NameText);
                }
                else
                    Spec->Name = FName(Index == 0 ? FString("PlayerStart")
                                                  : FString("PlayerStart_") + LexToString(Index));
                bOk = CheckKeys(Start, {"name", "location", "rotation"},
                                [&](const FString& M) { AddError(Label + FString(": ") + M); }) &&
                      bOk;
                FVector Location = FVector::ZeroVector, Rotation = FVector::ZeroVector;
                for (const char* Key : {"location", "rotation"})
                    if (TSharedPtr<FJsonValue> Value = Start.TryGetField(FString(Key)))
                        if (!ReadVector3(*Value, Key[0] == 'l' ? Location : Rotation))
                        {
                            AddError(Label + FString(": ") + Quoted(FString(Key)) +
                                     FString(": expected an array of 3 numbers"));
                            bOk = false;
                        }
                Spec->Transform = FTransform(FRotator(Rotation.X, Rotation.Y, Rotation.Z), Location);
                if (bOk && ClaimName(Spec->Name, Label, PlayerStartClass))
                    PlayerStartSpecs.push_back(Spec);
            }
        }
    }

    // Actors: names and classes.
    const FJsonArray EmptyList;
    const FJsonArray* ActorList = &EmptyList;
    if (TSharedPtr<FJsonValue> ActorsValue = Root.TryGetField(FString("actors")))
    {
        if (ActorsValue->Type != EJson::Array)
            AddError(FString("\"actors\": ") + Expected("an array", *ActorsValue));
        else
            ActorList = &ActorsValue->AsArray();
    }
    struct FPending
    {
        const FJsonObject* Object = nullptr;
        FString Label;
        std::shared_ptr<FActorSpec> Spec;
        bool bClassOk = false;
    };
    TArray<FPending> Pending;
    for (int32 Index = 0; Index < ActorList->Num(); ++Index)
    {
        const TSharedPtr<FJsonValue>& Value = (*ActorList)[Index];
        const FString IndexLabel = FString("\"actors\"[") + LexToString(Index) + FString("]");
        if (!Value || Value->Type != EJson::Object || !Value->AsObject())
        {
            AddError(IndexLabel + FString(": ") + Expected("an object", OrNull(Value)));
            continue;
        }
        FPending Entry;
        Entry.Object = Value->AsObject().get();
        Entry.Spec = std::make_shared<FActorSpec>();
        Entry.Label = IndexLabel;
        FString NameText;
        const bool bNamed = ReadName(*Entry.Object, IndexLabel, Entry.Spec->Name, NameText);
        if (bNamed)
            Entry.Label = FString("actor ") + Quoted(NameText);

        UClass* Class = nullptr;
        TSharedPtr<FJsonValue> ClassValue = Entry.Object->TryGetField(FString("class"));
        if (!ClassValue)
            AddError(Entry.Label + FString(": missing \"class\""));
        else if (ClassValue->Type != EJson::String)
            AddError(Entry.Label + FString(": \"class\": ") + Expected("a class path", *ClassValue));
        else if (!(Class = Engine->FindClassByPath(ClassValue->AsString())))
            AddError(Entry.Label + FString(": unknown class ") + Quoted(ClassValue->AsString()));
        else if (Class->HasAnyClassFlags(CLASS_Abstract))
            AddError(Entry.Label + FString(": class ") + Class->GetName() + FString(" is abstract"));
        else if (!Class->IsChildOf(ActorClass()))
            AddError(Entry.Label + FString(": class ") + Class->GetName() +
                     FString(" is not an actor class"));
        else if (!Class->GetDefaultObject())
            AddError(Entry.Label + FString(": class ") + Class->GetName() +
                     FString(" cannot be instantiated"));
        else
        {
            Entry.Spec->Class = Class;
            Entry.bClassOk = true;
        }
        // An actor of unknown class still takes its name, so references to it report only the class.
        if (bNamed && ClaimName(Entry.Spec->Name, Entry.Label, Entry.bClassOk ? Class : nullptr))
            Pending.Add(std::move(Entry));
    }

    // Actors: everything else.
    const FValueReader Check(*Engine, &LevelClasses, nullptr);
    auto ReadValues = [&](const FJsonValue& Json, UObject* Template, const FString& Label,
                          TArray<FPropertyValue>& Out) -> bool
    {
        if (Json.Type != EJson::Object || !Json.AsObject())
        {
            AddError(Label + Expected("an object of property values", Json));
            return false;
        }
        bool bOk = true;
        for (const auto& [Key, Value] : Json.AsObject()->Values)
        {
            const FString Where = Label + FString("property ") + Quoted(Key) + FString(": ");
            FProperty* Property = Template->GetClass()->FindPropertyByName(FName(Key));
            if (!Property)
            {
                AddError(Where + FString("no such property on class ") + Template->GetClass()->GetName());
                bOk = false;
                continue;
            }
            if (const FString Reason = NotEditableReason(*Property); !Reason.IsEmpty())
            {
                AddError(Where + Reason);
                bOk = false;
                continue;
            }
            FReadError Error;
            if (!Value || !Check.Read(*Property, *Value, nullptr, Error))
            {
                AddError(Label + FString("property ") + Quoted(Key) + Error.Where + FString(": ") +
                         Error.What);
                bOk = false;
                continue;
            }
            Out.Add({Property, Value, ReferencesActors(*Property)});
        }
        return bOk;
    };

    for (FPending& Entry : Pending)
    {
        const FJsonObject& Object = *Entry.Object;
        FActorSpec& Spec = *Entry.Spec;
        const FString Label = Entry.Label + FString(": ");
        bool bOk = CheckKeys(
            Object, {"class", "name", "location", "rotation", "scale", "tags", "properties", "components"},
            [&](const FString& M) { AddError(Label + M); });

        FVector Parts[3] = {FVector::ZeroVector, FVector::ZeroVector, FVector(1.f, 1.f, 1.f)};
        const char* TransformKeys[3] = {"location", "rotation", "scale"};
        for (int32 Index = 0; Index < 3; ++Index)
            if (TSharedPtr<FJsonValue> Value = Object.TryGetField(FString(TransformKeys[Index])))
                if (!ReadVector3(*Value, Parts[Index]))
                {
                    AddError(Label + Quoted(FString(TransformKeys[Index])) +
                             FString(": expected an array of 3 numbers"));
                    bOk = false;
                }
        Spec.Transform = FTransform(FRotator(Parts[1].X, Parts[1].Y, Parts[1].Z), Parts[0], Parts[2]);

        if (TSharedPtr<FJsonValue> Tags = Object.TryGetField(FString("tags")))
        {
            bool bTagsOk = Tags->Type == EJson::Array;
            if (bTagsOk)
                for (const TSharedPtr<FJsonValue>& Tag : Tags->AsArray())
                {
                    const bool bTagOk = Tag && Tag->Type == EJson::String && !FName(Tag->AsString()).IsNone();
                    bTagsOk = bTagsOk && bTagOk;
                    if (bTagOk)
                        Spec.Tags.Add(FName(Tag->AsString()));
                }
            if (!bTagsOk)
            {
                AddError(Label + FString("\"tags\": expected an array of non-empty strings"));
                bOk = false;
            }
        }

        if (!Entry.bClassOk)
            continue; // properties and components need the class
        UObject* Defaults = Spec.Class->GetDefaultObject();
        if (TSharedPtr<FJsonValue> Properties = Object.TryGetField(FString("properties")))
            bOk = ReadValues(*Properties, Defaults, Label, Spec.Values) && bOk;
        if (TSharedPtr<FJsonValue> Components = Object.TryGetField(FString("components")))
        {
            if (Components->Type != EJson::Object || !Components->AsObject())
            {
                AddError(Label + FString("\"components\": ") +
                         Expected("an object of components by name", *Components));
                bOk = false;
            }
            else
                for (const auto& [Key, Value] : Components->AsObject()->Values)
                {
                    const FString ComponentLabel =
                        Label + FString("component ") + Quoted(Key) + FString(": ");
                    UObject* Component = Defaults->GetDefaultSubobjectByName(FName(Key));
                    if (!Component)
                    {
                        AddError(ComponentLabel + FString("no such component on class ") +
                                 Spec.Class->GetName());
                        bOk = false;
                        continue;
                    }
                    FComponentValues Values;
                    Values.Name = FName(Key);
                    if (Value && ReadValues(*Value, Component, ComponentLabel, Values.Values))
                        Spec.Components.Add(std::move(Values));
                    else
                        bOk = false;
                }
        }
        if (bOk)
            ActorSpecs.push_back(Entry.Spec);
    }
    if (Errors.IsEmpty())
        return true;
    // Nothing of a bad file is kept.
    GameModeClass = nullptr;
    NavigationArea = FLevelNavigationArea();
    return false;
}

bool FLevelLoader::Build(UWorld* World)
{
    if (!IsValid(World))
    {
        AddError(FString("no world to build the level in"));
        return false;
    }
    FEngine& Engine = FEngine::Get();
    if (GameModeClass)
        World->GameModeClass = GameModeClass;

    auto RollBack = [&]()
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
    };

    // Before any actor: their constructors and construction scripts may query the navigation.
    if (NavigationArea.bIsSet)
        if (UNavigationSystemBase* Navigation = World->GetNavigationSystem())
            Navigation->SetWalkableArea(NavigationArea.Min, NavigationArea.Max);

    if (!PlayerStartSpecs.empty())
    {
        UClass* PlayerStartClass = Engine.FindClassByPath(FString(PlayerStartClassPath));
        for (const auto& Spec : PlayerStartSpecs)
        {
            FActorSpawnParameters Params;
            Params.Name = Spec->Name;
            Params.bPlacedInLevel = true;
            AActor* Start = World->SpawnActor(PlayerStartClass, &Spec->Transform, Params);
            if (!Start)
            {
                AddError(FString("player start ") + Quoted(Spec->Name.ToString()) +
                         FString(": could not be spawned"));
                RollBack();
                return false;
            }
            PlayerStarts.Add(Start);
            ActorsByName.Add(Spec->Name, Start);
        }
    }

    // Plain values go in before construction; actor references once every actor exists.
    const FValueReader Apply(Engine, nullptr, &ActorsByName);
    auto ApplyValues = [this, &Apply](const FActorSpec& Spec, UObject* Target,
                                      const TArray<FPropertyValue>& Values, bool bReferences,
                                      const FString& Label)
    {
        for (const FPropertyValue& Value : Values)
        {
            if (Value.bReferencesActors != bReferences)
                continue;
            FReadError Error;
            if (!Apply.Read(*Value.Property, *Value.Value,
                            Value.Property->ContainerPtrToValuePtr(static_cast<void*>(Target)), Error))
                AddError(FString("actor ") + Quoted(Spec.Name.ToString()) + FString(": ") + Label +
                         FString("property ") + Quoted(Value.Property->GetName()) + Error.Where +
                         FString(": ") + Error.What);
        }
    };
    auto ApplyAll = [this, ApplyValues](const FActorSpec& Spec, AActor* Actor, bool bReferences)
    {
        ApplyValues(Spec, Actor, Spec.Values, bReferences, FString());
        for (const FComponentValues& Component : Spec.Components)
        {
            const FString Label = FString("component ") + Quoted(Component.Name.ToString()) + FString(": ");
            UObject* Target = Actor->GetDefaultSubobjectByName(Component.Name);
            if (!Target)
                AddError(FString("actor ") + Quoted(Spec.Name.ToString()) + FString(": ") + Label +
                         FString("the spawned actor has no such component"));
            else
                ApplyValues(Spec, Target, Component.Values, bReferences, Label);
        }
    };

    for (const auto& SpecPtr : ActorSpecs)
    {
        const FActorSpec& Spec = *SpecPtr;
        FActorSpawnParameters Params;
        Params.Name = Spec.Name;
        Params.bDeferConstruction = true;
        Params.bPlacedInLevel = true;
        Params.CustomPreSpawnInitalization = [&Spec, ApplyAll](AActor* Actor)
        {
            for (FName Tag : Spec.Tags)
                Actor->Tags.AddUnique(Tag);
            ApplyAll(Spec, Actor, false);
        };
        AActor* Actor = World->SpawnActor(Spec.Class, &Spec.Transform, Params);
        if (!Actor)
        {
            AddError(FString("actor ") + Quoted(Spec.Name.ToString()) + FString(": could not be spawned"));
            RollBack();
            return false;
        }
        Actors.Add(Actor);
        ActorsByName.Add(Spec.Name, Actor);
    }
    for (int32 Index = 0; Index < Actors.Num(); ++Index)
        ApplyAll(*ActorSpecs[static_cast<size_t>(Index)], Actors[Index], true);
    for (int32 Index = 0; Index < Actors.Num(); ++Index)
        World->FinishSpawningActor(Actors[Index], ActorSpecs[static_cast<size_t>(Index)]->Transform);
    return Errors.IsEmpty();
}
