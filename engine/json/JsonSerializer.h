#pragma once

#include "JsonObject.h"
#include "JsonReader.h"

template <typename CharType = TCHAR> struct TCondensedJsonPrintPolicy
{
    static constexpr bool bPretty = false;
};
template <typename CharType = TCHAR> struct TPrettyJsonPrintPolicy
{
    static constexpr bool bPretty = true;
};

// Writes JSON text to the end of a string. Pretty output indents with tabs, one field or element a line.
template <typename CharType = TCHAR, typename PrintPolicy = TPrettyJsonPrintPolicy<CharType>>
class TJsonWriter
{
public:
    explicit TJsonWriter(FString* InOutput) : Output(InOutput) {}
    bool Close() { return Output != nullptr; }
    FString* GetOutput() const { return Output; }

private:
    FString* Output;
};

template <typename CharType = TCHAR, typename PrintPolicy = TPrettyJsonPrintPolicy<CharType>>
class TJsonWriterFactory
{
public:
    static TSharedRef<TJsonWriter<CharType, PrintPolicy>> Create(FString* Output)
    {
        return MakeShared<TJsonWriter<CharType, PrintPolicy>>(Output);
    }
};

class FJsonSerializer
{
public:
    // False, with the reader's error message set, unless the text is exactly one JSON value (an object for
    // the first form). The output is left as it was on failure.
    static bool Deserialize(const TSharedRef<TJsonReader<TCHAR>>& Reader, TSharedPtr<FJsonObject>& OutObject);
    static bool Deserialize(const TSharedRef<TJsonReader<TCHAR>>& Reader, TSharedPtr<FJsonValue>& OutValue);
    static bool Deserialize(const TSharedRef<TJsonReader<TCHAR>>& Reader,
                            TArray<TSharedPtr<FJsonValue>>& OutArray);

    // Compact text into Out (replacing what it held). False for a null object or value.
    static bool Serialize(const TSharedPtr<FJsonObject>& Object, FString& Out);
    static bool Serialize(const TSharedPtr<FJsonValue>& Value, FString& Out);
    static bool Serialize(const TArray<TSharedPtr<FJsonValue>>& Array, FString& Out);

    template <typename CharType, typename PrintPolicy>
    static bool Serialize(const TSharedPtr<FJsonObject>& Object,
                          const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer)
    {
        if (!Object || !Writer || !Writer->GetOutput())
            return false;
        WriteObject(*Object, *Writer->GetOutput(), PrintPolicy::bPretty);
        return true;
    }
    template <typename CharType, typename PrintPolicy>
    static bool Serialize(const TArray<TSharedPtr<FJsonValue>>& Array,
                          const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer)
    {
        if (!Writer || !Writer->GetOutput())
            return false;
        WriteArray(Array, *Writer->GetOutput(), PrintPolicy::bPretty);
        return true;
    }

private:
    // Append the text to Out.
    static void WriteObject(const FJsonObject& Object, FString& Out, bool bPretty);
    static void WriteArray(const TArray<TSharedPtr<FJsonValue>>& Array, FString& Out, bool bPretty);
};
