#pragma once

#include "JsonValue.h"
#include "NameTypes.h"

class FEngine;
class FProperty;
class UClass;
class UObject;
class UScriptStruct;

// The objects that object values name instead of giving an asset path: a level's actors.
class IJsonObjectNames
{
public:
    virtual ~IJsonObjectNames() = default;
    // Object properties of this class or below take names, the others asset paths (null: none take names).
    virtual UClass* GetNamedBase() const = 0;
    // While checking (no destination): whether the name is known, and the class its object will have (null
    // when that class is not known).
    virtual bool FindNamedClass(FName Name, UClass*& OutClass) const = 0;
    // While setting: the object of that name, or null.
    virtual UObject* FindNamedObject(FName Name) const = 0;
    // What a name value is, for messages: "the name of an actor of the level".
    virtual FString DescribeName() const = 0;
    // What a named object is, for messages: "actor".
    virtual FString GetNoun() const = 0;
};

// Reads JSON values into reflected properties, by property kind:
//   bool: true/false; int, byte: integral numbers in range; float, double: numbers;
//   byte/enum with an enumeration: one of its values, or an enumerator name ("Walk" or "EMode::Walk");
//   name, string, text: strings;
//   FVector, FRotator, FQuat, FVector2D: arrays of their members in order; FColor and FLinearColor
//   [r, g, b, a], alpha optional (opaque); any reflected structure also as an object of member values
//   (members not named keep their value);
//   object and weak object pointers: a name (IJsonObjectNames) or an asset path; null clears;
//   TSubclassOf: a class path of a child of the meta class, not abstract; null clears;
//   arrays: JSON arrays (replacing the elements); maps: JSON objects whose keys are read as the key kind.
// Values are stored through FPropertyValueWriter, which also sets Blueprint defaults, so both check alike.
class FJsonPropertyReader
{
public:
    // Where inside the value it went wrong ("[2]", ": member \"X\"", "[\"Key\"]") and what.
    struct FError
    {
        FString Where;
        FString What;
    };

    explicit FJsonPropertyReader(FEngine& InEngine, const IJsonObjectNames* InNames = nullptr);

    // Reads Json into the property's value at Dest; with a null Dest only checks that it could.
    bool Read(const FProperty& Property, const FJsonValue& Json, void* Dest, FError& Error) const;
    // Whether values of the property can hold names, so they can only be set once every named object is
    // there.
    bool TakesNames(const FProperty& Property) const;

    // For messages: "a string", "an array", "null".
    static const char* JsonTypeName(EJson Type);
    // "expected <What>, got a string".
    static FString Expected(const char* What, const FJsonValue& Got);

private:
    bool ReadString(const FProperty& Property, const FJsonValue& Json, void* Dest, FError& Error) const;
    bool ReadByte(const FProperty& Property, const FJsonValue& Json, void* Dest, FError& Error) const;
    bool ReadStruct(const UScriptStruct* Struct, const FJsonValue& Json, void* Dest, FError& Error) const;
    bool ReadObject(const FProperty& Property, const FJsonValue& Json, void* Dest, FError& Error) const;
    bool ReadClass(const FProperty& Property, const FJsonValue& Json, void* Dest, FError& Error) const;
    bool ReadArray(const FProperty& Property, const FJsonValue& Json, void* Dest, FError& Error) const;
    bool ReadMap(const FProperty& Property, const FJsonValue& Json, void* Dest, FError& Error) const;

    FEngine& Engine;
    const IJsonObjectNames* Names;
};
