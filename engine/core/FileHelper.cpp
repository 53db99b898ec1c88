/*
 * Loads and saves whole files, and converts between their bytes and UTF-16 strings. A load reads
 * bytes through the default file manager and, for text, picks the encoding from a byte-order mark
 * or by trying UTF-8. A save turns text into bytes, writes them to a temporary file and renames
 * that over the target. The string functions go through the array functions, which report each
 * load or save once to the context's observer, failures included.
 */
#include "FileHelper.h"

#include "CoreContext.h"
#include "Paths.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{
// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF); false on the first bad sequence,
// whose offset goes to OutBad.
bool DecodeUtf8(const uint8* Bytes, size_t Count, std::u16string& Out, size_t* OutBad = nullptr)
{
    // Enough for any input: sequences of one to three bytes give one UTF-16 unit, and four bytes
    // give two.
    Out.reserve(Count);
    size_t Index = 0;
    auto Fail = [&]()
    {
        if (OutBad)
            *OutBad = Index;
        // Index still points at the sequence's lead byte, so that is the offset reported even when
        // a later byte is the bad one. Out keeps what was decoded before it.
        return false;
    };
    while (Index < Count)
    {
        const uint8 Lead = Bytes[Index];
        if (Lead < 0x80)
        {
            Out += static_cast<TCHAR>(Lead);
            ++Index;
            continue;
        }
        uint32 CodePoint;
        size_t Length;
        uint32 Smallest;
        // The lead byte's high bits give the length and its low bits start the code point.
        // Smallest is the lowest value that needs that length; anything below it is an overlong
        // form.
        if ((Lead & 0xE0) == 0xC0)
            CodePoint = Lead & 0x1F, Length = 2, Smallest = 0x80;
        else if ((Lead & 0xF0) == 0xE0)
            CodePoint = Lead & 0x0F, Length = 3, Smallest = 0x800;
        else if ((Lead & 0xF8) == 0xF0)
            CodePoint = Lead & 0x07, Length = 4, Smallest = 0x10000;
        else
            return Fail();
        // A sequence cut off by the end of the input fails here, before the loop can read past the
        // buffer.
        if (Count - Index < Length)
            return Fail();
        for (size_t Offset = 1; Offset < Length; ++Offset)
        {
            const uint8 Next = Bytes[Index + Offset];
            if ((Next & 0xC0) != 0x80)
                return Fail();
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            CodePoint = (CodePoint << 6) | (Next & 0x3F);
        }
        if (CodePoint < Smallest || CodePoint > 0x10FFFF || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF))
            return Fail();
        if (CodePoint >= 0x10000)
        {
            // Values above 0xFFFF become a surrogate pair: U+1F600 leaves 0xF600, whose top ten
            // bits give D83D and low ten DE00.
            CodePoint -= 0x10000;
            Out += static_cast<TCHAR>(0xD800 + (CodePoint >> 10));
            Out += static_cast<TCHAR>(0xDC00 + (CodePoint & 0x3FF));
        }
        else
        {
            Out += static_cast<TCHAR>(CodePoint);
        }
        Index += Length;
    }
    return true;
}

std::u16string DecodeUtf16(const uint8* Bytes, size_t Count, bool bBigEndian)
{
    // An odd last byte is dropped by the division. Surrogates are copied as they are, without
    // checking that they pair up.
    std::u16string Out(Count / 2, u'\0');
    for (size_t Index = 0; Index < Out.size(); ++Index)
    {
        const uint8 First = Bytes[2 * Index], Second = Bytes[2 * Index + 1];
        Out[Index] = static_cast<TCHAR>(bBigEndian ? (First << 8) | Second : (Second << 8) | First);
    }
    return Out;
}

void NotifyObserver(FFileAccess::EKind Kind, const TCHAR* Filename, int64 Size, bool bSucceeded)
{
    const FCoreContext::FFileObserver& Observer = FCoreContext::Get().GetFileObserver();
    if (Observer)
        Observer(FFileAccess{Kind, FString(Filename), Size, bSucceeded});
}

bool SaveBytes(const uint8* Data, size_t Size, const TCHAR* Filename, IFileManager* FileManager,
               uint32 WriteFlags)
{
    if (!FileManager || !Filename)
        return false;
    const FString Target(Filename);
    const FString CleanName = FPaths::GetCleanFilename(Target);
    if (CleanName.IsEmpty())
        return false;
    // Checked before anything is written, so a refused save leaves the disk as it was.
    if ((WriteFlags & FILEWRITE_NoReplaceExisting) && FileManager->FileExists(Filename))
        return false;

    std::vector<uint8> Appended;
    // Appending reads the old content and writes old and new together, so it goes through the same
    // temporary file and rename as a plain save. If the old content cannot be read, the save fails
    // rather than replace it.
    if ((WriteFlags & FILEWRITE_Append) && FileManager->FileExists(Filename))
    {
        TArray<uint8> Existing;
        if (!FileManager->LoadFile(Filename, Existing))
            return false;
        Appended = std::move(Existing.GetVector());
        Appended.insert(Appended.end(), Data, Data + Size);
        // Data now points into Appended, which is declared outside this block so that it lives
        // until the write below.
        Data = Appended.data();
        Size = Appended.size();
    }

    const FString Directory = FPaths::GetPath(Target);
    if (!Directory.IsEmpty() && !FileManager->DirectoryExists(*Directory) &&
        !FileManager->MakeDirectory(*Directory, true))
        return false;

    // The temporary file sits beside the target, so the final rename never crosses file systems.
    const FString Prefix = Target.Left(Target.Len() - CleanName.Len()) + u"." + CleanName + u".";
    FString TempName;
    // For "Saved/a.txt" the name is "Saved/.a.txt.<pid>-<stamp>.tmp". The process id keeps
    // processes apart, and adding Attempt changes the name even if the clock has not moved.
    for (int32 Attempt = 0; Attempt < 8; ++Attempt)
    {
        const uint64 Stamp = static_cast<uint64>(std::chrono::steady_clock::now().time_since_epoch().count());
        TempName = Prefix +
                   FString::FromUtf8(std::to_string(::getpid()) + "-" + std::to_string(Stamp + Attempt)) +
                   u".tmp";
        if (!FileManager->FileExists(*TempName))
            break;
    }
    // Until the move below the target has not been touched, so a failed write costs only the
    // temporary file.
    if (!FileManager->WriteFile(*TempName, Data, static_cast<int64>(Size), true))
    {
        FileManager->Delete(*TempName);
        return false;
    }
    // The destination comes first in this call.
    if (!FileManager->Move(Filename, *TempName, true))
    {
        FileManager->Delete(*TempName);
        return false;
    }
    return true;
}
} // namespace

void FFileHelper::BufferToString(FString& Result, const uint8* Buffer, int32 Size)
{
    if (!Buffer || Size <= 0)
    {
        Result.Empty();
        return;
    }
    const size_t Count = static_cast<size_t>(Size);
    // Marks are tested before UTF-8 because FF and FE can never occur in valid UTF-8. The mark
    // itself is not part of the result.
    if (Count >= 2 && Buffer[0] == 0xFF && Buffer[1] == 0xFE)
    {
        Result = FString(DecodeUtf16(Buffer + 2, Count - 2, false));
        return;
    }
    if (Count >= 2 && Buffer[0] == 0xFE && Buffer[1] == 0xFF)
    {
        Result = FString(DecodeUtf16(Buffer + 2, Count - 2, true));
        return;
    }
    const size_t Skip = Count >= 3 && Buffer[0] == 0xEF && Buffer[1] == 0xBB && Buffer[2] == 0xBF ? 3 : 0;
    std::u16string Text;
    // This function never fails: a lone E9, which is not UTF-8, reads as U+00E9. Assigning also
    // discards whatever the failed attempt had decoded.
    if (!DecodeUtf8(Buffer + Skip, Count - Skip, Text))
        Text.assign(Buffer + Skip, Buffer + Count); // Latin-1: each byte is its own code point
    Result = FString(std::move(Text));
}

// The strict counterpart of BufferToString: it accepts UTF-8, or UTF-16 with a mark, and explains
// a refusal in OutProblem. Result changes only on success and OutProblem only on failure. Empty
// input succeeds with an empty string.
bool FFileHelper::DecodeUnicodeText(FString& Result, const uint8* Buffer, int32 Size, FString& OutProblem)
{
    const size_t Count = Buffer && Size > 0 ? static_cast<size_t>(Size) : 0;
    auto Starts = [&](std::initializer_list<int> Pattern)
    {
        // -1: any byte but zero.
        size_t Index = 0;
        for (const int Expected : Pattern)
        {
            // Running out of bytes is a mismatch, so short input never matches a longer pattern.
            if (Index >= Count || (Expected < 0 ? Buffer[Index] == 0 : Buffer[Index] != Expected))
                return false;
            ++Index;
        }
        return true;
    };
    auto Refuse = [&](const std::string& What)
    {
        OutProblem = FString::FromUtf8(What);
        return false;
    };
    // Must come before the UTF-16 test: FF FE 00 00 also begins with the UTF-16 mark FF FE.
    if (Starts({0xFF, 0xFE, 0, 0}) || Starts({0, 0, 0xFE, 0xFF}))
        return Refuse("the text is UTF-32; it must be UTF-8");
    FString Text;
    if (Starts({0xFF, 0xFE}) || Starts({0xFE, 0xFF}))
        BufferToString(Text, Buffer, Size);
    else
    {
        // Such text starts with an ASCII character, so the zero bytes of a wider encoding give it away.
        if (Starts({-1, 0, 0, 0}) || Starts({0, 0, 0, -1}))
            return Refuse("the text is UTF-32 without a byte-order mark; it must be UTF-8");
        // Tested after the four-byte patterns, which would match here too: "A" is 41 00 in UTF-16
        // and 41 00 00 00 in UTF-32, both little-endian.
        if (Starts({-1, 0}) || Starts({0, -1}))
            return Refuse("the text is UTF-16 without a byte-order mark; it must be UTF-8");
        const size_t Skip = Starts({0xEF, 0xBB, 0xBF}) ? 3 : 0;
        for (size_t Index = Skip; Index < Count; ++Index)
            if (Buffer[Index] == 0)
                return Refuse("the text holds a NUL byte (byte " + std::to_string(Index) + ")");
        std::u16string Chars;
        size_t Bad = 0;
        if (!DecodeUtf8(Buffer + Skip, Count - Skip, Chars, &Bad))
        {
            char Hex[8];
            std::snprintf(Hex, sizeof(Hex), "0x%02X", Buffer[Skip + Bad]);
            // Bad counts from after the mark, so Skip is added to give the position in the whole
            // buffer: with a mark, Bad 2 is byte 5.
            return Refuse("the text is not UTF-8 (byte " + std::to_string(Skip + Bad) + " is " + Hex + ")");
        }
        Text = FString(std::move(Chars));
    }
    // Catches zeros in UTF-16 text; the UTF-8 path has already refused them byte by byte.
    if (const size_t Nul = Text.GetCharArray().find(u'\0'); Nul != std::u16string::npos)
        return Refuse("the text holds a NUL character (character " + std::to_string(Nul) + ")");
    Result = std::move(Text);
    return true;
}

TArray<uint8> FFileHelper::StringToBuffer(const FString& String, EEncodingOptions EncodingOptions)
{
    const std::u16string& Text = String.GetCharArray();
    if (EncodingOptions == EEncodingOptions::AutoDetect)
    {
        bool bAscii = true;
        for (TCHAR C : Text)
            bAscii = bAscii && C < 128;
        // Pure ASCII is written one byte per character without a mark; a single character beyond
        // it switches the whole text to UTF-16.
        EncodingOptions = bAscii ? EEncodingOptions::ForceAnsi : EEncodingOptions::ForceUnicode;
    }
    std::vector<uint8> Bytes;
    switch (EncodingOptions)
    {
    // AutoDetect has been replaced by now; the label only completes the switch.
    case EEncodingOptions::AutoDetect:
    case EEncodingOptions::ForceAnsi:
        Bytes.reserve(Text.size());
        // Units from 256 up cannot be held in one byte and become '?', so a surrogate pair turns
        // into two of them.
        for (TCHAR C : Text)
            Bytes.push_back(C < 256 ? static_cast<uint8>(C) : static_cast<uint8>('?'));
        break;
    case EEncodingOptions::ForceUnicode:
        Bytes.reserve(2 + 2 * Text.size());
        // The mark FF FE announces low byte first, matching the loop: U+20AC is written AC 20.
        // BufferToString recognises it when reading back.
        Bytes.push_back(0xFF);
        Bytes.push_back(0xFE);
        for (TCHAR C : Text)
        {
            Bytes.push_back(static_cast<uint8>(C & 0xFF));
            Bytes.push_back(static_cast<uint8>(C >> 8));
        }
        break;
    case EEncodingOptions::ForceUTF8:
    case EEncodingOptions::ForceUTF8WithoutBOM:
    {
        if (EncodingOptions == EEncodingOptions::ForceUTF8)
            Bytes = {0xEF, 0xBB, 0xBF};
        const std::string Utf8 = Utf16ToUtf8(Text);
        Bytes.insert(Bytes.end(), Utf8.begin(), Utf8.end());
        break;
    }
    }
    return TArray<uint8>(std::move(Bytes));
}

bool FFileHelper::LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32 /*Flags*/)
{
    const bool bLoaded = Filename && IFileManager::Get().LoadFile(Filename, Result);
    // A failed load reports size 0, whatever Result holds.
    NotifyObserver(FFileAccess::EKind::Load, Filename, bLoaded ? Result.Num() : 0, bLoaded);
    return bLoaded;
}

bool FFileHelper::LoadFileToString(FString& Result, const TCHAR* Filename)
{
    TArray<uint8> Bytes;
    if (!LoadFileToArray(Bytes, Filename))
        return false;
    // Reached only after a successful read, so Result keeps its old text when the file cannot be
    // loaded.
    BufferToString(Result, Bytes.GetData(), Bytes.Num());
    return true;
}

bool FFileHelper::LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename)
{
    FString Text;
    if (!LoadFileToString(Text, Filename))
        return false;
    Result.Empty();
    const std::u16string& Chars = Text.GetCharArray();
    size_t Start = 0;
    // "a\r\n\nb\n" gives "a", "" and "b": blank lines are kept, but a final newline adds no empty
    // line after it. A lone \r does not end a line.
    while (Start < Chars.size())
    {
        size_t End = Chars.find(u'\n', Start);
        if (End == std::u16string::npos)
            End = Chars.size();
        size_t LineEnd = End;
        // The LineEnd > Start test keeps an empty first line from looking at the character before
        // the text.
        if (LineEnd > Start && Chars[LineEnd - 1] == u'\r')
            --LineEnd;
        Result.Add(FString(std::u16string(Chars, Start, LineEnd - Start)));
        Start = End + 1;
    }
    return true;
}

bool FFileHelper::SaveArrayToFile(const TArray<uint8>& Array, const TCHAR* Filename,
                                  IFileManager* FileManager, uint32 WriteFlags)
{
    const bool bSaved =
        SaveBytes(Array.GetData(), static_cast<size_t>(Array.Num()), Filename, FileManager, WriteFlags);
    // The size is that of Array alone, even when appending made the file larger, and it is
    // reported for a failed save as well.
    NotifyObserver(FFileAccess::EKind::Save, Filename, Array.Num(), bSaved);
    return bSaved;
}

bool FFileHelper::SaveStringToFile(const FString& String, const TCHAR* Filename,
                                   EEncodingOptions EncodingOptions, IFileManager* FileManager,
                                   uint32 WriteFlags)
{
    // Encodes first and leaves the rest to SaveArrayToFile, so the observer hears of one save,
    // sized in encoded bytes. Under FILEWRITE_Append, an encoding with a mark puts another mark
    // where the new text begins.
    return SaveArrayToFile(StringToBuffer(String, EncodingOptions), Filename, FileManager, WriteFlags);
}
