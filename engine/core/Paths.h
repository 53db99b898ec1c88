#pragma once

#include "UnrealString.h"

// Path text helpers. Paths use "/" as the separator; "\" is accepted on input wherever a path is split.
class FPaths
{
public:
    // The current engine instance's content directory, ending in "/".
    static FString ProjectContentDir();

    static bool FileExists(const FString& Filename);
    static bool DirectoryExists(const FString& Directory);

    // Joins the parts with exactly one "/" between them; empty parts are skipped.
    static FString Combine(const FString& A, const FString& B);
    template <typename... RestType>
    static FString Combine(const FString& A, const FString& B, const FString& C, const RestType&... Rest)
    {
        return Combine(Combine(A, B), C, Rest...);
    }

    // "a/b/c.txt" -> "a/b" (no trailing separator; "" when there is no directory part).
    static FString GetPath(const FString& Path);
    // "a/b/c.txt" -> "c.txt".
    static FString GetCleanFilename(const FString& Path);
    // "a/b/c.txt" -> "c" (or "a/b/c" when bRemovePath is false).
    static FString GetBaseFilename(const FString& Path, bool bRemovePath = true);
    // "a/b/c.txt" -> "txt" (".txt" with bIncludeDot); "" when the file name has no dot.
    static FString GetExtension(const FString& Path, bool bIncludeDot = false);

    // False for "/x", "\x" and drive paths such as "C:/x".
    static bool IsRelative(const FString& Path);
    // Backslashes become "/".
    static void NormalizeFilename(FString& InOutPath);
    // As NormalizeFilename, and without a trailing "/" (except a lone root "/").
    static void NormalizeDirectoryName(FString& InOutPath);
};
