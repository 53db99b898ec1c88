/*
 * Carries out file operations on the real file system and routes callers to them. IFileManager's
 * methods go through Platform(), which asks FPlatformFileManager for the current engine instance's
 * override and falls back to a shared IPlatformFile on the physical disk. IPlatformFile uses the
 * error-code forms of std::filesystem, so a missing file or refused access gives a plain result,
 * not an exception. WriteFile writes straight to the named file; replacing one in a single step
 * takes MoveFile's rename.
 */
#include "PlatformFile.h"

#include "CoreContext.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
std::string ToUtf8Path(const TCHAR* Path)
{
    return Path ? Utf16ToUtf8(Path) : std::string();
}
fs::path ToPath(const TCHAR* Path)
{
    return fs::path(ToUtf8Path(Path));
}

// Drops the result of fclose, which suits reading only; WriteFile closes by hand because a late
// write error can show up there.
struct FFileCloser
{
    void operator()(std::FILE* File) const { std::fclose(File); }
};
using FFilePtr = std::unique_ptr<std::FILE, FFileCloser>;
} // namespace

bool IPlatformFile::FileExists(const TCHAR* Filename)
{
    std::error_code Error;
    return fs::is_regular_file(ToPath(Filename), Error);
}

bool IPlatformFile::DirectoryExists(const TCHAR* Directory)
{
    std::error_code Error;
    return fs::is_directory(ToPath(Directory), Error);
}

// Gives -1 for a missing path, a directory or an error, so 0 means an empty file.
int64 IPlatformFile::FileSize(const TCHAR* Filename)
{
    std::error_code Error;
    const fs::path Path = ToPath(Filename);
    if (!fs::is_regular_file(Path, Error))
        return -1;
    const std::uintmax_t Size = fs::file_size(Path, Error);
    return Error ? -1 : static_cast<int64>(Size);
}

bool IPlatformFile::CreateDirectory(const TCHAR* Directory)
{
    const fs::path Path = ToPath(Directory);
    if (Path.empty())
        return false;
    std::error_code Error;
    fs::create_directory(Path, Error);
    // create_directory also returns false when the folder is already there, so success is judged
    // by whether a folder now exists.
    return fs::is_directory(Path, Error);
}

bool IPlatformFile::CreateDirectoryTree(const TCHAR* Directory)
{
    const fs::path Path = ToPath(Directory);
    if (Path.empty())
        return false;
    std::error_code Error;
    fs::create_directories(Path, Error);
    return fs::is_directory(Path, Error);
}

bool IPlatformFile::DeleteFile(const TCHAR* Filename)
{
    const fs::path Path = ToPath(Filename);
    std::error_code Error;
    // symlink_status looks at a link itself, so a link to a directory, or a dangling one, is
    // deleted as a link and its target stays.
    const fs::file_status Status = fs::symlink_status(Path, Error);
    if (Error || !fs::exists(Status) || fs::is_directory(Status))
        return false;
    return fs::remove(Path, Error);
}

bool IPlatformFile::DeleteDirectory(const TCHAR* Directory)
{
    const fs::path Path = ToPath(Directory);
    std::error_code Error;
    if (!fs::is_directory(Path, Error))
        return false;
    // Removes only an empty directory; fs::remove fails while it still has entries.
    return fs::remove(Path, Error);
}

bool IPlatformFile::DeleteDirectoryRecursively(const TCHAR* Directory)
{
    const fs::path Path = ToPath(Directory);
    std::error_code Error;
    if (!fs::is_directory(Path, Error))
        return false;
    // Nothing is undone on failure: entries removed before an error stay removed.
    fs::remove_all(Path, Error);
    return !Error;
}

bool IPlatformFile::MoveFile(const TCHAR* To, const TCHAR* From)
{
    std::error_code Error;
    // rename takes the source first, the reverse of this method's parameters. On POSIX it replaces
    // an existing file in one step, and it fails across file systems.
    fs::rename(ToPath(From), ToPath(To), Error);
    return !Error;
}

bool IPlatformFile::ReadFile(const TCHAR* Filename, TArray<uint8>& OutBytes)
{
    const std::string Path = ToUtf8Path(Filename);
    FFilePtr File(std::fopen(Path.c_str(), "rb"));
    if (!File)
        return false;
    struct stat Info;
    // Asks the open file, not the path, so the answer belongs to what will be read. Directories
    // are refused here, as fopen may open one for reading.
    if (::fstat(::fileno(File.get()), &Info) != 0 || !S_ISREG(Info.st_mode))
        return false;
    std::vector<uint8> Bytes(static_cast<size_t>(Info.st_size));
    const size_t Read = Bytes.empty() ? 0 : std::fread(Bytes.data(), 1, Bytes.size(), File.get());
    Bytes.resize(Read);
    // The file may have grown since it was measured.
    uint8 Chunk[4096];
    while (size_t More = std::fread(Chunk, 1, sizeof(Chunk), File.get()))
        Bytes.insert(Bytes.end(), Chunk, Chunk + More);
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart.
    // OutBytes is still untouched here, so a failure leaves it as it was.
    if (std::ferror(File.get()))
        return false;
    OutBytes = TArray<uint8>(std::move(Bytes));
    return true;
}

bool IPlatformFile::WriteFile(const TCHAR* Filename, const uint8* Data, int64 Size, bool bMustNotExist)
{
    if (Size < 0 || (Size > 0 && !Data))
        return false;
    const std::string Path = ToUtf8Path(Filename);
    if (Path.empty())
        return false;
    // "x" makes the open fail if the file exists, so check and creation are one step; plain "wb"
    // empties an existing file at once.
    std::FILE* Raw = std::fopen(Path.c_str(), bMustNotExist ? "wbx" : "wb");
    if (!Raw)
        return false;
    bool bOk = Size == 0 || std::fwrite(Data, 1, static_cast<size_t>(Size), Raw) == static_cast<size_t>(Size);
    // fflush hands the stdio buffer to the system and fsync then sends it to the disk; in the
    // other order the buffered bytes would miss the sync. bOk stands last in these lines so that
    // each step runs, and the file is closed, even after a failed write.
    bOk = std::fflush(Raw) == 0 && bOk;
    bOk = ::fsync(::fileno(Raw)) == 0 && bOk;
    bOk = std::fclose(Raw) == 0 && bOk;
    return bOk;
}

void IPlatformFile::FindFiles(TArray<FString>& OutNames, const TCHAR* Directory)
{
    OutNames.Empty();
    std::error_code Error;
    // increment sets Error afresh before the loop tests it, so an entry whose type cannot be read
    // is skipped without ending the listing.
    for (fs::directory_iterator It(ToPath(Directory), Error), End; !Error && It != End; It.increment(Error))
        if (It->is_regular_file(Error))
            OutNames.Add(FString::FromUtf8(It->path().filename().string()));
    // Directory order is unspecified, so sorting makes results repeatable; comparing with case
    // gives "A" and "a" a fixed order too.
    OutNames.Sort([](const FString& A, const FString& B)
                  { return A.Compare(B, ESearchCase::CaseSensitive) < 0; });
}

FPlatformFileManager& FPlatformFileManager::Get()
{
    // Stateless: the file system itself is the only state.
    static FPlatformFileManager Manager;
    return Manager;
}

IPlatformFile& FPlatformFileManager::GetPlatformFile()
{
    // Looked up on each call, so a reference kept across a change of engine instance or override
    // may be the wrong one.
    if (IPlatformFile* Override = FCoreContext::Get().GetPlatformFileOverride())
        return *Override;
    static IPlatformFile PhysicalFile;
    return PhysicalFile;
}

IFileManager& IFileManager::Get()
{
    static IFileManager Manager;
    return Manager;
}

namespace
{
IPlatformFile& Platform()
{
    return FPlatformFileManager::Get().GetPlatformFile();
}
} // namespace

bool IFileManager::FileExists(const TCHAR* Filename)
{
    return Platform().FileExists(Filename);
}
bool IFileManager::DirectoryExists(const TCHAR* Directory)
{
    return Platform().DirectoryExists(Directory);
}
int64 IFileManager::FileSize(const TCHAR* Filename)
{
    return Platform().FileSize(Filename);
}

bool IFileManager::MakeDirectory(const TCHAR* Path, bool bTree)
{
    return bTree ? Platform().CreateDirectoryTree(Path) : Platform().CreateDirectory(Path);
}

bool IFileManager::Delete(const TCHAR* Filename)
{
    return Platform().DeleteFile(Filename);
}

bool IFileManager::DeleteDirectory(const TCHAR* Path, bool bRequireExists, bool bTree)
{
    // A directory that is already gone counts as success unless bRequireExists is set.
    if (!Platform().DirectoryExists(Path))
        return !bRequireExists;
    return bTree ? Platform().DeleteDirectoryRecursively(Path) : Platform().DeleteDirectory(Path);
}

bool IFileManager::Move(const TCHAR* Dest, const TCHAR* Src, bool bReplace)
{
    if (!bReplace && Platform().FileExists(Dest))
        return false;
    return Platform().MoveFile(Dest, Src);
}

bool IFileManager::LoadFile(const TCHAR* Filename, TArray<uint8>& OutBytes)
{
    return Platform().ReadFile(Filename, OutBytes);
}

bool IFileManager::WriteFile(const TCHAR* Filename, const uint8* Data, int64 Size, bool bMustNotExist)
{
    return Platform().WriteFile(Filename, Data, Size, bMustNotExist);
}

void IFileManager::FindFiles(TArray<FString>& OutNames, const TCHAR* Directory, const TCHAR* Extension)
{
    Platform().FindFiles(OutNames, Directory);
    // "*.txt", ".txt" and "txt" all end up as ".txt"; a null Extension, "*", "*.*" and ".*" keep
    // every name.
    FString Wanted = Extension ? FString(Extension) : FString();
    if (Wanted.StartsWith(FString(u"*")))
        Wanted = Wanted.Mid(1);
    if (Wanted.IsEmpty() || Wanted == FString(u".*"))
        return;
    if (!Wanted.StartsWith(FString(u".")))
        Wanted = FString(u".") + Wanted;
    // The length test drops a file named just ".txt", which has nothing before the extension.
    OutNames.RemoveAll([&Wanted](const FString& Name)
                       { return Name.Len() <= Wanted.Len() || !Name.EndsWith(Wanted); });
}
