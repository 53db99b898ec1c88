#pragma once

#include "Array.h"
#include "PlatformFile.h"
#include "UnrealString.h"

// One whole-file load or save, as the engine instance's file observer hears of it (FCoreContext).
struct FFileAccess
{
    enum class EKind : uint8
    {
        Load,
        Save
    };
    EKind Kind = EKind::Load;
    FString Filename;
    // Bytes read, or bytes the save was to write.
    int64 Size = 0;
    bool bSucceeded = false;
};

// Whole-file loads and saves with the platform's text encodings.
//
// Saving: AutoDetect writes one byte per character when every character is below 128, otherwise UTF-16LE
// with a byte-order mark; ForceAnsi writes one byte per character ("?" above 255); ForceUnicode writes
// UTF-16LE with a byte-order mark; ForceUTF8 writes UTF-8 with a byte-order mark. Saves create missing
// folders and are atomic (a temporary file in the same folder, flushed, then renamed over the target), so
// a failed save leaves the old file as it was.
//
// Loading: UTF-16LE or UTF-16BE or UTF-8 with a byte-order mark; without one, UTF-8, or Latin-1 when the
// bytes are not valid UTF-8. A file that cannot be read gives false and leaves the result unchanged.
struct FFileHelper
{
    enum class EEncodingOptions
    {
        AutoDetect,
        ForceAnsi,
        ForceUnicode,
        ForceUTF8,
        ForceUTF8WithoutBOM
    };

    static bool LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32 Flags = 0);
    static bool LoadFileToString(FString& Result, const TCHAR* Filename);
    // One entry per line, without the line ends ("\n" or "\r\n"); a final line end adds no empty line.
    static bool LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename);

    // Honours FILEWRITE_NoReplaceExisting and FILEWRITE_Append; other flags are accepted and ignored.
    static bool SaveArrayToFile(const TArray<uint8>& Array, const TCHAR* Filename,
                                IFileManager* FileManager = &IFileManager::Get(), uint32 WriteFlags = 0);
    static bool SaveStringToFile(const FString& String, const TCHAR* Filename,
                                 EEncodingOptions EncodingOptions = EEncodingOptions::AutoDetect,
                                 IFileManager* FileManager = &IFileManager::Get(), uint32 WriteFlags = 0);

    // The decoding and encoding that loads and saves use.
    static void BufferToString(FString& Result, const uint8* Buffer, int32 Size);
    // Strict decoding for formats that must be Unicode text (JSON): UTF-8, with or without a byte-order
    // mark, or UTF-16 with one. Anything else is refused with OutProblem saying what the bytes are instead:
    // UTF-16 or UTF-32 without a mark, UTF-32, a NUL byte, bytes that are not UTF-8. Result is left as it
    // was then.
    static bool DecodeUnicodeText(FString& Result, const uint8* Buffer, int32 Size, FString& OutProblem);
    static TArray<uint8> StringToBuffer(const FString& String, EEncodingOptions EncodingOptions);
};
