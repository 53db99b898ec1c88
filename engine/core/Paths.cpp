/*
 * Splits, joins and tidies path text by scanning for separators and dots; existence checks go to
 * the current platform file, and the content directory comes from the current engine instance. The
 * splitting functions share two helpers: FilenameStart finds where the file name begins, and
 * ExtensionDot looks for a dot only from there on.
 */
#include "Paths.h"

#include "CoreContext.h"
#include "PlatformFile.h"

namespace
{
bool IsSeparator(TCHAR C)
{
    return C == u'/' || C == u'\\';
}

// Index just past the last separator, 0 when there is none.
int32 FilenameStart(const FString& Path)
{
    // For "a/b/c.txt" the scan stops at Index 4, since the character at 3 is the last "/". A path
    // ending in a separator gives its full length, which means an empty file name.
    for (int32 Index = Path.Len(); Index > 0; --Index)
        if (IsSeparator(Path[Index - 1]))
            return Index;
    return 0;
}

// Index of the extension's dot inside the file name, INDEX_NONE when it has none.
int32 ExtensionDot(const FString& Path)
{
    const int32 Start = FilenameStart(Path);
    // Runs backwards so the last dot wins: "a.tar.gz" gives 5, and "a.b/c" gives none because its
    // dot lies before Start.
    for (int32 Index = Path.Len() - 1; Index >= Start; --Index)
        if (Path[Index] == u'.')
            return Index;
    return INDEX_NONE;
}
} // namespace

FString FPaths::ProjectContentDir()
{
    return FCoreContext::Get().GetProjectContentDir();
}

bool FPaths::FileExists(const FString& Filename)
{
    return FPlatformFileManager::Get().GetPlatformFile().FileExists(*Filename);
}

bool FPaths::DirectoryExists(const FString& Directory)
{
    return FPlatformFileManager::Get().GetPlatformFile().DirectoryExists(*Directory);
}

FString FPaths::Combine(const FString& A, const FString& B)
{
    int32 Skip = 0;
    while (Skip < B.Len() && IsSeparator(B[Skip]))
        ++Skip;
    // B keeps its leading separators here, so an empty A leaves "/x" absolute.
    if (A.IsEmpty())
        return B;
    if (B.IsEmpty())
        return A;
    FString Result = A;
    if (!IsSeparator(Result[Result.Len() - 1]))
        Result += u'/';
    // Skip is at most B's length, so the append position is valid; "a/" and "/b" give "a/b".
    Result.GetCharArray().append(B.GetCharArray(), static_cast<size_t>(Skip));
    return Result;
}

FString FPaths::GetPath(const FString& Path)
{
    const int32 Start = FilenameStart(Path);
    return Start > 0 ? Path.Left(Start - 1) : FString();
}

FString FPaths::GetCleanFilename(const FString& Path)
{
    return Path.Mid(FilenameStart(Path));
}

FString FPaths::GetBaseFilename(const FString& Path, bool bRemovePath)
{
    // The dot's index counts from the start of the full path, so the extension is cut before the
    // folders are.
    const int32 Dot = ExtensionDot(Path);
    const FString WithoutExtension = Dot == INDEX_NONE ? Path : Path.Left(Dot);
    return bRemovePath ? GetCleanFilename(WithoutExtension) : WithoutExtension;
}

FString FPaths::GetExtension(const FString& Path, bool bIncludeDot)
{
    const int32 Dot = ExtensionDot(Path);
    if (Dot == INDEX_NONE)
        return FString();
    return Path.Mid(bIncludeDot ? Dot : Dot + 1);
}

bool FPaths::IsRelative(const FString& Path)
{
    if (Path.IsEmpty())
        return true;
    if (IsSeparator(Path[0]))
        return false;
    // Any character before the colon counts as a drive, so "C:x" is not relative either.
    return !(Path.Len() >= 2 && Path[1] == u':');
}

void FPaths::NormalizeFilename(FString& InOutPath)
{
    for (TCHAR& C : InOutPath)
        if (C == u'\\')
            C = u'/';
}

void FPaths::NormalizeDirectoryName(FString& InOutPath)
{
    // Must come first, as the trim below looks only for "/": "a\b\" becomes "a/b/" and then "a/b".
    NormalizeFilename(InOutPath);
    while (InOutPath.Len() > 1 && InOutPath[InOutPath.Len() - 1] == u'/')
        InOutPath.GetCharArray().pop_back();
}
