#pragma once

#include "JsonObject.h"
#include "MyWidgetMenu.h"
#include "QuobelDelegates.h"

// Native base of the key-remapping menu. It holds the key-mapping text of "UI/CustomKey.json" under the
// content directory: OpenJsonFile loads it and reads the actions' keys, ModifyJsonKey renames one key in
// the held text, WriteJsonKey saves the held text back.
//
// The layout read and written: one object whose field named by the caller (the profile) holds the
// action names and the keys' engine names as two arrays of the same order:
//   {"Custom": {"KeyName": ["Jump", "Interact"], "Key": ["SpaceBar", "E"]}}
class UKeyMapping : public UMyWidgetMenu
{
    DECLARE_CLASS(UKeyMapping, UMyWidgetMenu)
public:
    UKeyMapping() = default;

    // For the Blueprint layer only: no native code binds or broadcasts it.
    FVolume FVolumeDelegate;

private:
    TMap<FString, FKey> OpenJsonFile(FString name, TMap<FString, FKey> referenceMap);
    void ModifyJsonKey(FString oldKey, FString newKey);
    void WriteJsonKey();

    // The text of a new mapping for the profile `name`, from the caller's map (in its order); it reads
    // back as that map.
    static FString BuildDefaultKeyJson(const FString& name, const TMap<FString, FKey>& referenceMap);
    static TArray<FString> ReadKeyNames(const TSharedPtr<FJsonObject>& Profile);
    // One key per element, EKeys::Invalid for a text that names none, so keys stay at their names' index.
    static TArray<FKey> ReadKeys(const TSharedPtr<FJsonObject>& Profile);
    static FString KeyMappingPath();

    FString JsonText;
};
