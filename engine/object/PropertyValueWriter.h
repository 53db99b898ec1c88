#pragma once

#include "Property.h"

class UClass;
class UObject;

// Stores a designer's value into a reflected property, checked the way the editor checks it: integers
// within the property's range, enumeration values and enumerator names of its enumeration, finite numbers
// within a float's range, objects of the property's class, classes that are children of its meta class and
// not abstract. Both ways content sets values by property name go through it: level files (through
// FJsonPropertyReader) and Blueprint defaults (FBlueprintBuilder).
//
// Dest is the property's value (not its container). With a null Dest the value is only checked. A refused
// value leaves Dest as it was, with OutError saying why ("number 300 is out of range 0..255").
struct FPropertyValueWriter
{
    static bool SetBool(const FProperty& Property, void* Dest, bool bValue, FString& OutError);
    // Bool (0 or 1), byte, enum and int properties, and float and double ones.
    static bool SetInteger(const FProperty& Property, void* Dest, int64 Value, FString& OutError);
    // Float and double properties, and the integer ones for a whole number.
    static bool SetNumber(const FProperty& Property, void* Dest, double Value, FString& OutError);
    // Byte and enum properties with an enumeration: "Walk", or "EMode::Walk".
    static bool SetEnumerator(const FProperty& Property, void* Dest, const FString& Name, FString& OutError);
    // Name, string and text properties.
    static bool SetString(const FProperty& Property, void* Dest, const FString& Text, FString& OutError);
    // Object and weak object properties; null clears.
    static bool SetObject(const FProperty& Property, void* Dest, UObject* Object, FString& OutError);
    // Class (TSubclassOf) properties; null clears.
    static bool SetClass(const FProperty& Property, void* Dest, UClass* Class, FString& OutError);

    // Whether an object of Class may go into an object property, before the object exists; OutError
    // completes a sentence naming the object: "is of class Actor, not Door".
    static bool AcceptsObjectClass(const FProperty& Property, const UClass* Class, FString& OutError);
    // Shortest text that reads back as Number, for messages ("1.5", "3000000000").
    static FString NumberText(double Number);
};
