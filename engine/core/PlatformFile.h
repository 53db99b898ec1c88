#pragma once

#include "Array.h"
#include "UnrealString.h"

// The file system as the engine sees it, over std::filesystem. Nothing here throws: every failure is a
// false (or -1) answer. Paths are UTF-16 and reach the system as UTF-8.
class IPlatformFile
{
public:
    virtual ~IPlatformFile() = default;

    virtual bool FileExists(const TCHAR* Filename);
    virtual bool DirectoryExists(const TCHAR* Directory);
    // Size in bytes, -1 when Filename is not a file.
    virtual int64 FileSize(const TCHAR* Filename);
    // Makes one folder level: true when it exists afterwards, false when its parent is missing.
    virtual bool CreateDirectory(const TCHAR* Directory);
    // Makes the folder and every missing parent.
    virtual bool CreateDirectoryTree(const TCHAR* Directory);
    // Files only; false when Filename is missing or a directory.
    virtual bool DeleteFile(const TCHAR* Filename);
    // Empty directories only.
    virtual bool DeleteDirectory(const TCHAR* Directory);
    virtual bool DeleteDirectoryRecursively(const TCHAR* Directory);
    // Renames From to To, replacing a file at To in one step.
    virtual bool MoveFile(const TCHAR* To, const TCHAR* From);

    // Whole-file reads and writes. A write is flushed to the disk before it reports success; with
    // bMustNotExist it fails rather than open an existing file.
    virtual bool ReadFile(const TCHAR* Filename, TArray<uint8>& OutBytes);
    virtual bool WriteFile(const TCHAR* Filename, const uint8* Data, int64 Size, bool bMustNotExist = false);

    // Names (not paths) of the files directly in Directory, sorted.
    virtual void FindFiles(TArray<FString>& OutNames, const TCHAR* Directory);
};

class FPlatformFileManager
{
public:
    static FPlatformFileManager& Get();
    // The disk, unless the current engine instance replaced it (FCoreContext::SetPlatformFileOverride).
    IPlatformFile& GetPlatformFile();
};

// Write flags of IFileManager and FFileHelper.
enum EFileWrite : uint32
{
    FILEWRITE_None = 0x00,
    FILEWRITE_NoFail = 0x01,
    // Fail when the file already exists.
    FILEWRITE_NoReplaceExisting = 0x02,
    FILEWRITE_EvenIfReadOnly = 0x04,
    // Add to the end of the existing file's bytes.
    FILEWRITE_Append = 0x08,
    FILEWRITE_AllowRead = 0x10,
    FILEWRITE_Silent = 0x20,
};

// The engine's file manager, with the operations that the file helper needs. Every call goes to the
// platform file; a test can derive from it to make chosen operations fail.
class IFileManager
{
public:
    virtual ~IFileManager() = default;
    static IFileManager& Get();

    virtual bool FileExists(const TCHAR* Filename);
    virtual bool DirectoryExists(const TCHAR* Directory);
    virtual int64 FileSize(const TCHAR* Filename);
    virtual bool MakeDirectory(const TCHAR* Path, bool bTree = false);
    virtual bool Delete(const TCHAR* Filename);
    virtual bool DeleteDirectory(const TCHAR* Path, bool bRequireExists = false, bool bTree = false);
    virtual bool Move(const TCHAR* Dest, const TCHAR* Src, bool bReplace = true);
    virtual bool LoadFile(const TCHAR* Filename, TArray<uint8>& OutBytes);
    virtual bool WriteFile(const TCHAR* Filename, const uint8* Data, int64 Size, bool bMustNotExist = false);
    // Names of the files directly in Directory whose extension is Extension ("json", ".json" or "*.json";
    // null or empty: every file). OutNames is emptied first.
    virtual void FindFiles(TArray<FString>& OutNames, const TCHAR* Directory, const TCHAR* Extension);
};
