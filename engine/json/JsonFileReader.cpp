/*
 * Turns a file, raw bytes or decoded text into one JSON value, each entry point handing on to the
 * next: ReadFile loads, ReadBytes decodes, ReadText parses. OutValue is assigned only on success;
 * after a failure OutError holds the message.
 */
#include "JsonFileReader.h"

#include "FileHelper.h"
#include "JsonReader.h"
#include "Paths.h"

FJsonFileReader::EResult FJsonFileReader::ReadFile(const FString& Filename, TSharedPtr<FJsonValue>& OutValue,
                                                   FString& OutError)
{
    TArray<uint8> Bytes;
    // An empty name or a folder is refused before loading, so both give CannotRead whatever the
    // loader would make of them.
    if (Filename.IsEmpty() || FPaths::DirectoryExists(Filename) ||
        !FFileHelper::LoadFileToArray(Bytes, *Filename))
    {
        OutError = FString("cannot read the file");
        return EResult::CannotRead;
    }
    return ReadBytes(Bytes.GetData(), Bytes.Num(), OutValue, OutError) ? EResult::Ok : EResult::Invalid;
}

bool FJsonFileReader::ReadBytes(const uint8* Bytes, int32 Size, TSharedPtr<FJsonValue>& OutValue,
                                FString& OutError)
{
    FString Text;
    if (!FFileHelper::DecodeUnicodeText(Text, Bytes, Size, OutError))
        return false;
    return ReadText(Text, OutValue, OutError);
}

bool FJsonFileReader::ReadText(const FString& Text, TSharedPtr<FJsonValue>& OutValue, FString& OutError)
{
    TSharedPtr<FJsonValue> Value;
    TSharedRef<TJsonReader<TCHAR>> Reader = TJsonReaderFactory<TCHAR>::CreateWithUniqueKeys(Text);
    if (Reader->ReadDocument(Value) && Value)
    {
        OutValue = std::move(Value);
        return true;
    }
    const FString& Message = Reader->GetErrorMessage();
    // The prefix is 13 characters long, so "Invalid JSON at byte 40" becomes "malformed JSON at
    // byte 40".
    if (Message.StartsWith(FString("Invalid JSON "), ESearchCase::CaseSensitive))
        OutError = FString("malformed JSON ") + Message.Mid(13);
    else
        OutError = FString("malformed JSON: ") + Message;
    return false;
}
