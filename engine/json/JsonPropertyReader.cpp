/*
 * Reads parsed JSON into reflected properties, or only checks that it could when the destination
 * is null. Read picks a reader by property kind; structures, arrays and maps call Read again for
 * their parts and pass down either the address of the part or null. The leaf readers check the
 * JSON type and hand the value to FPropertyValueWriter, which has the last word on whether it
 * fits. On failure the innermost reader sets Error.What, and each container on the way out puts
 * its own position in front of Error.Where, so callers should start with an empty FError.
 */
#include "JsonPropertyReader.h"

#include "Class.h"
#include "CoreStructs.h"
#include "CoreUObject.h"
#include "Engine.h"
#include "JsonObject.h"
#include "PropertyValueWriter.h"

#include <cstdlib>
#include <string>

namespace
{
using FJsonArray = TArray<TSharedPtr<FJsonValue>>;
using FError = FJsonPropertyReader::FError;

FString Quoted(const FString& Text)
{
    return FString("\"") + Text + FString("\"");
}

// Returns false in every case, so a reader can set the message and leave in one statement. It does
// not touch Where, which the containers fill in.
bool Fail(FError& Error, const FString& What)
{
    Error.What = What;
    return false;
}

// Passes a refusal of the writer on.
bool Written(bool bOk, const FString& Why, FError& Error)
{
    // Why is taken by reference and read only here, after the writer call in the first argument
    // has filled it, so the order in which the arguments are evaluated does not matter.
    return bOk || Fail(Error, Why);
}

// Structures written as arrays of their members in order, with how many elements they take.
bool PositionalForm(const UScriptStruct& Struct, int32& MinCount, int32& MaxCount)
{
    // Matched by C++ type, not by structure name. Only the two colours have a minimum below their
    // maximum, and ReadStruct relies on that when it fills in a missing last member.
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

// A map key written as object key text, as a value of the key's kind.
TSharedPtr<FJsonValue> KeyAsJson(const FProperty& KeyProperty, const FString& Text)
{
    // Object keys are text in JSON, but Read wants the JSON type that fits the property. Text that
    // does not convert stays a string, so that Read either takes it, as with an enumerator name,
    // or refuses it with its usual message.
    switch (KeyProperty.GetKind())
    {
    case EPropertyKind::Bool:
        if (Text.Equals(FString("true"), ESearchCase::CaseSensitive) ||
            Text.Equals(FString("false"), ESearchCase::CaseSensitive))
            return MakeShared<FJsonValueBoolean>(Text.Equals(FString("true"), ESearchCase::CaseSensitive));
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
        // The whole text must be used up: "12" becomes the number 12, while "12a" stays a string.
        // Empty text needs its own test, because strtod then stops at the start, which is also the
        // end.
        if (!Utf8.empty() && End == Utf8.c_str() + Utf8.size())
            return MakeShared<FJsonValueNumber>(Number);
        break;
    }
    default:
        break;
    }
    return MakeShared<FJsonValueString>(Text);
}

} // namespace

// Keeps a reference to the engine and the bare names pointer, so both must outlive the reader.
// Without names, object properties take asset paths only.
FJsonPropertyReader::FJsonPropertyReader(FEngine& InEngine, const IJsonObjectNames* InNames)
    : Engine(InEngine), Names(InNames)
{
}

const char* FJsonPropertyReader::JsonTypeName(EJson Type)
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

FString FJsonPropertyReader::Expected(const char* What, const FJsonValue& Got)
{
    return FString("expected ") + FString(What) + FString(", got ") + FString(JsonTypeName(Got.Type));
}

bool FJsonPropertyReader::TakesNames(const FProperty& Property) const
{
    // With no names source or no named base, no property can hold a name, whatever its kind.
    UClass* NamedBase = Names ? Names->GetNamedBase() : nullptr;
    if (!NamedBase)
        return false;
    switch (Property.GetKind())
    {
    case EPropertyKind::Object:
    case EPropertyKind::WeakObject:
        // The property's class must be the named base or below it. A property of a wider class,
        // such as plain UObject, takes asset paths even though it could point to a named object.
        return Property.PropertyClass && Property.PropertyClass->IsChildOf(NamedBase);
    case EPropertyKind::Array:
        return Property.Inner && TakesNames(*Property.Inner);
    case EPropertyKind::Map:
        return (Property.Inner && TakesNames(*Property.Inner)) ||
               (Property.ValueProp && TakesNames(*Property.ValueProp));
    // One member that takes names is enough for the whole structure, and the search goes through
    // nested containers: an array of structures with one such pointer takes names too.
    case EPropertyKind::Struct:
        if (Property.Struct)
            for (FProperty* Member : Property.Struct->GetAllProperties())
                if (TakesNames(*Member))
                    return true;
        return false;
    default:
        return false;
    }
}

bool FJsonPropertyReader::Read(const FProperty& Property, const FJsonValue& Json, void* Dest,
                               FError& Error) const
{
    FString Why;
    switch (Property.GetKind())
    {
    case EPropertyKind::Bool:
        // The JSON type must match exactly; the string "true" is refused here and not converted.
        if (Json.Type != EJson::Boolean)
            return Fail(Error, Expected("true or false", Json));
        return Written(FPropertyValueWriter::SetBool(Property, Dest, Json.AsBool(), Why), Why, Error);
    case EPropertyKind::Byte:
    case EPropertyKind::Enum:
        return ReadByte(Property, Json, Dest, Error);
    case EPropertyKind::Int:
    case EPropertyKind::Float:
    case EPropertyKind::Double:
    {
        if (Json.Type != EJson::Number)
            return Fail(Error,
                        Expected(Property.GetKind() == EPropertyKind::Int ? "an integer" : "a number", Json));
        // The result of TryGetNumber can be ignored because the type was checked above. Whether
        // the number is in range, and whole for an integer property, is left to SetNumber, which
        // gives its reason in Why.
        double Value = 0.0;
        Json.TryGetNumber(Value);
        return Written(FPropertyValueWriter::SetNumber(Property, Dest, Value, Why), Why, Error);
    }
    case EPropertyKind::Name:
    case EPropertyKind::Str:
    case EPropertyKind::Text:
        return ReadString(Property, Json, Dest, Error);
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
        return Fail(Error, FString("delegates cannot be set from JSON"));
    }
    return Fail(Error, FString("this kind of property cannot be set from JSON"));
}

bool FJsonPropertyReader::ReadString(const FProperty& Property, const FJsonValue& Json, void* Dest,
                                     FError& Error) const
{
    if (Json.Type != EJson::String)
        return Fail(Error, Expected("a string", Json));
    FString Why;
    return Written(FPropertyValueWriter::SetString(Property, Dest, Json.AsString(), Why), Why, Error);
}

bool FJsonPropertyReader::ReadByte(const FProperty& Property, const FJsonValue& Json, void* Dest,
                                   FError& Error) const
{
    FString Why;
    // With an enumeration, a string is an enumerator name. A plain byte has no names to look up,
    // so its strings are refused below with the allowed range; numbers go the same way for both.
    if (Json.Type == EJson::String && Property.Enum)
        return Written(FPropertyValueWriter::SetEnumerator(Property, Dest, Json.AsString(), Why), Why, Error);
    if (Json.Type == EJson::String)
        return Fail(Error, Expected("a number from 0 to 255", Json));
    if (Json.Type != EJson::Number)
        return Fail(Error, Expected(Property.Enum ? "an enumerator name or number" : "an integer", Json));
    double Value = 0.0;
    Json.TryGetNumber(Value);
    return Written(FPropertyValueWriter::SetNumber(Property, Dest, Value, Why), Why, Error);
}

bool FJsonPropertyReader::ReadStruct(const UScriptStruct* Struct, const FJsonValue& Json, void* Dest,
                                     FError& Error) const
{
    if (!Struct)
        return Fail(Error, FString("this structure is not reflected"));
    // The counts are set only for structures with a positional form, and they are used only when
    // bPositional is true.
    int32 MinCount = 0, MaxCount = 0;
    const bool bPositional = PositionalForm(*Struct, MinCount, MaxCount);
    if (bPositional && Json.Type == EJson::Array)
    {
        const FJsonArray& Elements = Json.AsArray();
        // Elements are matched to members by index, so the order in which the structure lists its
        // properties decides which number goes where.
        const TArray<FProperty*> Members = Struct->GetAllProperties();
        bool bAllNumbers = true;
        for (const TSharedPtr<FJsonValue>& Element : Elements)
            bAllNumbers = bAllNumbers && Element && Element->Type == EJson::Number;
        // The check on the member count keeps Members[Index] in range in the loop below, which
        // runs to MaxCount and not to the number of elements given.
        if (Elements.Num() < MinCount || Elements.Num() > MaxCount || !bAllNumbers ||
            Members.Num() < MaxCount)
            return Fail(Error,
                        FString("expected an array of ") + LexToString(MinCount) +
                            (MinCount == MaxCount ? FString() : FString(" or ") + LexToString(MaxCount)) +
                            FString(" numbers"));
        // For an FColor given as [255, 128, 0], indexes 0 to 2 are read from the array and index
        // 3, which has no element, is set to 255. An FLinearColor gets 1.0 there, as its members
        // are floats. In a checking pass there is nothing to fill in.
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
                // Each level puts its index in front of what the inner levels wrote, so the
                // finished path reads from the outside in.
                Error.Where = FString("[") + LexToString(Index) + FString("]") + Error.Where;
                return false;
            }
        }
        return true;
    }
    // Structures with a positional form get here too when the JSON is not an array, so a vector
    // can also be given as an object of member values.
    if (Json.Type != EJson::Object || !Json.AsObject())
    {
        if (bPositional)
            return Fail(Error,
                        FString("expected an array of ") + LexToString(MinCount) + FString(" numbers"));
        return Fail(Error, Expected("an object of member values", Json));
    }
    // Members are stored one by one as they are read. If a later one fails, the earlier ones stay
    // changed, so a caller that wants all or nothing has to check with a null Dest first.
    for (const auto& [Key, Value] : Json.AsObject()->Values)
    {
        FProperty* Member = Struct->FindPropertyByName(FName(Key));
        if (!Member)
            return Fail(Error,
                        FString("no member ") + Quoted(Key) + FString(" in structure ") + Struct->GetName());
        void* MemberDest = Dest ? Member->ContainerPtrToValuePtr(Dest) : nullptr;
        if (!Value || !Read(*Member, *Value, MemberDest, Error))
        {
            // Inside element 2 of an array, a fault in member X gives ': member "X"' here, and
            // ReadArray then makes it '[2]: member "X"'.
            Error.Where = FString(": member ") + Quoted(Key) + Error.Where;
            return false;
        }
    }
    return true;
}

bool FJsonPropertyReader::ReadObject(const FProperty& Property, const FJsonValue& Json, void* Dest,
                                     FError& Error) const
{
    // A property without a class of its own is treated as one of UObject, the widest base.
    UClass* Base = Property.PropertyClass ? Property.PropertyClass : UObject::StaticClass();
    const bool bNamed = TakesNames(Property);
    FString Why;
    if (Json.IsNull())
        return Written(FPropertyValueWriter::SetObject(Property, Dest, nullptr, Why), Why, Error);
    if (Json.Type != EJson::String || Json.AsString().IsEmpty())
    {
        // The text must stay alive while its UTF-8 form is passed as a bare pointer; the temporary
        // lasts until Expected has built its message.
        const FString What = bNamed ? Names->DescribeName() : FString("an asset path");
        return Fail(Error, Expected(What.ToUtf8().c_str(), Json));
    }
    const FString Text = Json.AsString();
    UObject* Object = nullptr;
    FString Noun("asset");
    if (bNamed)
    {
        Noun = Names->GetNoun();
        UClass* Class = nullptr;
        // When setting, the object itself must exist. When checking it may not have been created
        // yet, so only its name and class are asked for.
        if (Dest)
        {
            Object = Names->FindNamedObject(FName(Text));
            Class = Object ? Object->GetClass() : nullptr;
        }
        // The first half covers setting with no object of that name, the second checking with an
        // unknown name. FindNamedClass runs only in the checking case and fills Class as it goes.
        if ((Dest && !Object) || (!Dest && !Names->FindNamedClass(FName(Text), Class)))
            return Fail(Error, FString("unknown ") + Noun + FString(" ") + Quoted(Text));
        // In a checking pass Class can still be null here: the name is known but the class of its
        // object is not.
        if (!FPropertyValueWriter::AcceptsObjectClass(Property, Class, Why))
            return Fail(Error, Noun + FString(" ") + Quoted(Text) + FString(" ") + Why);
    }
    else
    {
        // A property that points to classes takes a class path, so its text is looked up among the
        // classes and not among the assets.
        Object =
            Base->IsChildOf(UClass::StaticClass()) ? Engine.FindClassByPath(Text) : Engine.FindAsset(Text);
        if (!Object)
            return Fail(Error, FString("no asset ") + Quoted(Text));
        if (!FPropertyValueWriter::AcceptsObjectClass(Property, Object->GetClass(), Why))
            return Fail(Error, Noun + FString(" ") + Quoted(Text) + FString(" ") + Why);
    }
    // When a name is only being checked, Object is null at this point, since just the class was
    // looked up; the fit of that class has already been tested above.
    return Written(FPropertyValueWriter::SetObject(Property, Dest, Object, Why), Why, Error);
}

bool FJsonPropertyReader::ReadClass(const FProperty& Property, const FJsonValue& Json, void* Dest,
                                    FError& Error) const
{
    FString Why;
    if (Json.IsNull())
        return Written(FPropertyValueWriter::SetClass(Property, Dest, nullptr, Why), Why, Error);
    if (Json.Type != EJson::String)
        return Fail(Error, Expected("a class path", Json));
    UClass* Class = Engine.FindClassByPath(Json.AsString());
    if (!Class)
        return Fail(Error, FString("unknown class ") + Quoted(Json.AsString()));
    // That the class is a child of the property's meta class and not abstract is tested by the
    // writer, not here.
    return Written(FPropertyValueWriter::SetClass(Property, Dest, Class, Why), Why, Error);
}

bool FJsonPropertyReader::ReadArray(const FProperty& Property, const FJsonValue& Json, void* Dest,
                                    FError& Error) const
{
    if (Json.Type != EJson::Array)
        return Fail(Error, Expected("an array", Json));
    if (!Property.Inner)
        return Fail(Error, FString("this array property has no element type"));
    const FJsonArray& Elements = Json.AsArray();
    // Sized once before any element is read, so the element addresses taken in the loop are not
    // moved by growth. An empty JSON array therefore sets the size to 0.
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

bool FJsonPropertyReader::ReadMap(const FProperty& Property, const FJsonValue& Json, void* Dest,
                                  FError& Error) const
{
    if (Json.Type != EJson::Object || !Json.AsObject())
        return Fail(Error, Expected("an object", Json));
    if (!Property.Inner || !Property.ValueProp)
        return Fail(Error, FString("this map property has no key or value type"));
    const auto& Entries = Json.AsObject()->Values;
    // One entry ready to be read: the key converted for the key property, its original text for
    // error messages, and the value. The list gives MapAssign entries it can ask for by index.
    struct FEntry
    {
        FString KeyText;
        TSharedPtr<FJsonValue> Key;
        TSharedPtr<FJsonValue> Value;
    };
    TArray<FEntry> List;
    for (const auto& [KeyText, Value] : Entries)
        List.Add({KeyText, KeyAsJson(*Property.Inner, KeyText), Value});
    // Every entry is checked with a null destination before the map is touched, so a fault found
    // here leaves the old contents in place. Entry.Key needs no null test because KeyAsJson
    // returns a value on every path.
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
    // The entries are read a second time, now into the key and value storage that MapAssign
    // supplies. Different texts can give equal keys: for an int key, "1" and "1.0" both read as 1.
    const bool bOk =
        Property.MapAssign(Dest, List.Num(),
                           [&](int32 Index, void* Key, void* Value)
                           {
                               return Read(*Property.Inner, *List[Index].Key, Key, Error) &&
                                      Read(*Property.ValueProp, *List[Index].Value, Value, Error);
                           });
    // If reading an entry failed, What already holds the reason and is kept. If it is empty, the
    // refusal came from MapAssign itself and gets a general message.
    return bOk || Fail(Error, Error.What.IsEmpty() ? FString("the map could not be filled") : Error.What);
}
