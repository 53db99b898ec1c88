#pragma once

#include "JsonValue.h"

#include <string>

template <typename CharType = TCHAR> class TJsonReader;

// Reads one JSON document from text. FJsonSerializer::Deserialize drives it; after a failure
// GetErrorMessage() tells what is wrong and at which byte of the UTF-8 text.
template <> class TJsonReader<TCHAR>
{
public:
    // Containers may nest this deep; deeper input is refused rather than parsed.
    static constexpr int32 MaxDepth = 64;

    // bUniqueKeys refuses text that the default reading takes: an object repeating a key (keys differing
    // only in case included, as field lookups ignore case; by default the last one wins) and a NUL
    // character anywhere.
    explicit TJsonReader(const FString& Text, bool bInUniqueKeys = false);

    // Strict: exactly one value, then nothing but whitespace. Never throws.
    bool ReadDocument(TSharedPtr<FJsonValue>& OutValue);
    const FString& GetErrorMessage() const { return ErrorMessage; }

private:
    friend class FJsonSerializer;
    std::string Utf8;
    FString ErrorMessage;
    bool bUniqueKeys = false;
};

template <typename CharType = TCHAR> class TJsonReaderFactory
{
public:
    static TSharedRef<TJsonReader<CharType>> Create(const FString& Text)
    {
        return MakeShared<TJsonReader<CharType>>(Text);
    }
    // For files that must say every key once: see TJsonReader's bUniqueKeys.
    static TSharedRef<TJsonReader<CharType>> CreateWithUniqueKeys(const FString& Text)
    {
        return MakeShared<TJsonReader<CharType>>(Text, true);
    }
};
