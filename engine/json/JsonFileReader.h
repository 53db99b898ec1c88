#pragma once

#include "JsonValue.h"

// Reads one JSON document for a loader that must report every fault of its file clearly: the bytes must be
// Unicode text (FFileHelper::DecodeUnicodeText), and no object may repeat a key, keys that differ only in
// case included (TJsonReader's bUniqueKeys). FJsonSerializer::Deserialize stays as lenient as the engine's
// for callers that want that. Messages say what is wrong and where, without the file's name:
//   malformed JSON at byte 40 (line 2, column 5): duplicate key "name"
struct FJsonFileReader
{
    enum class EResult : uint8
    {
        Ok,
        CannotRead, // missing, a folder, or unreadable
        Invalid,    // not text, or not one well-formed JSON value
    };

    // Filename as the platform file takes it (relative to the working directory, or absolute).
    static EResult ReadFile(const FString& Filename, TSharedPtr<FJsonValue>& OutValue, FString& OutError);
    static bool ReadBytes(const uint8* Bytes, int32 Size, TSharedPtr<FJsonValue>& OutValue,
                          FString& OutError);
    static bool ReadText(const FString& Text, TSharedPtr<FJsonValue>& OutValue, FString& OutError);
};
