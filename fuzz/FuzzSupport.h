#pragma once

#include "Engine.h"
#include "PlatformFile.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// What every fuzz target shares: the input decoded as a file's text, one engine instance, and a disk in
// memory so that file readers can be fed the input without touching the real one.
namespace QuobelFuzz
{
// The bytes as the engine reads a text file (byte-order marks, UTF-8, else Latin-1).
FString TextOf(const uint8_t* Data, size_t Size);

// One engine with the sample content for the whole run; content directory "/fuzz/Content/".
FEngine& GetEngine();
// An object of that class made once per engine and kept across runs (making and collecting one per run
// would cost more than the run). Only for objects whose calls do not depend on what earlier runs did.
UObject* GetKeptObject(UClass* Class, const char* Name);
template <typename T> T* GetKeptObject(const char* Name)
{
    return static_cast<T*>(GetKeptObject(T::StaticClass(), Name));
}

// Frees what a run left (objects marked pending kill) and empties the log, so memory stays flat.
void EndRun();

// A property the target checks is false: stop with a crash, so the fuzzer keeps the input.
[[noreturn]] void Fail(const char* What);
} // namespace QuobelFuzz

// A disk in memory: files by path, every folder taken as existing. Records the paths written to.
class FMemoryDisk : public IPlatformFile
{
public:
    std::map<std::u16string, std::vector<uint8>> Files;
    std::vector<std::u16string> Written;
    // Reads fail (the file is there but cannot be read).
    bool bFailReads = false;

    bool FileExists(const TCHAR* Filename) override;
    bool DirectoryExists(const TCHAR* Directory) override;
    int64 FileSize(const TCHAR* Filename) override;
    bool CreateDirectory(const TCHAR* Directory) override;
    bool CreateDirectoryTree(const TCHAR* Directory) override;
    bool DeleteFile(const TCHAR* Filename) override;
    bool DeleteDirectory(const TCHAR* Directory) override;
    bool DeleteDirectoryRecursively(const TCHAR* Directory) override;
    bool MoveFile(const TCHAR* To, const TCHAR* From) override;
    bool ReadFile(const TCHAR* Filename, TArray<uint8>& OutBytes) override;
    bool WriteFile(const TCHAR* Filename, const uint8* Data, int64 Size, bool bMustNotExist) override;
    void FindFiles(TArray<FString>& OutNames, const TCHAR* Directory) override;

    void Put(const FString& Path, const uint8_t* Data, size_t Size);
};

// Puts a memory disk in place of the real one for the engine instance while it lives.
class FScopedMemoryDisk
{
public:
    FScopedMemoryDisk();
    ~FScopedMemoryDisk();
    FMemoryDisk Disk;
};
