#pragma once

#include "EngineTestFixture.h"
#include "KeyMapping.h"
#include "Options.h"
#include "PlatformFile.h"

#include <string>

// A disk that fails on purpose: reads or writes of paths holding a chosen text, or every folder
// creation. A failing write leaves half of its bytes behind, as a disk that fills up does.
class FFaultyPlatformFile : public IPlatformFile
{
public:
    std::u16string FailReadsOf;
    std::u16string FailWritesOf;
    bool bFailFolders = false;

    bool ReadFile(const TCHAR* Filename, TArray<uint8>& OutBytes) override
    {
        if (Matches(Filename, FailReadsOf))
            return false;
        return IPlatformFile::ReadFile(Filename, OutBytes);
    }
    bool WriteFile(const TCHAR* Filename, const uint8* Data, int64 Size, bool bMustNotExist) override
    {
        if (!Matches(Filename, FailWritesOf))
            return IPlatformFile::WriteFile(Filename, Data, Size, bMustNotExist);
        IPlatformFile::WriteFile(Filename, Data, Size / 2, bMustNotExist);
        return false;
    }
    bool CreateDirectory(const TCHAR* Directory) override
    {
        return !bFailFolders && IPlatformFile::CreateDirectory(Directory);
    }

private:
    static bool Matches(const TCHAR* Filename, const std::u16string& Part)
    {
        return !Part.empty() && std::u16string(Filename).find(Part) != std::u16string::npos;
    }
};

// An engine with a temporary content directory and the menus' calls made as Blueprints make them:
// through the reflection system, by name.
class FMenuTest : public FEngineTest
{
protected:
    template <typename T> T* NewMenu() { return NewObject<T>(Engine->GetTransientPackage()); }

    // Replaces the disk with Faulty for the rest of the test.
    void UseFaultyDisk() { Engine->GetCore().SetPlatformFileOverride(&Faulty); }

    std::filesystem::path At(const std::string& Relative) const { return ContentDir.Path() / Relative; }
    bool Exists(const std::string& Relative) const { return std::filesystem::exists(At(Relative)); }
    std::string ReadBytes(const std::string& Relative) const;
    void WriteBytes(const std::string& Relative, const std::string& Bytes) const;
    // Every regular file under the content directory, relative to it, sorted.
    std::vector<std::string> ListFiles() const;

    static FString GetProfile(UMyWidgetMenu* Menu);
    static void SetProfile(UMyWidgetMenu* Menu, const FString& Profile);
    static float GetVolume(UMyWidgetMenu* Menu);
    static void SetVolume(UMyWidgetMenu* Menu, float Volume);
    static FKey GetKeyByName(UMyWidgetMenu* Menu, const FName& Name);
    static TMap<FString, FKey> OpenJsonFile(UKeyMapping* Menu, const FString& Name,
                                            const TMap<FString, FKey>& ReferenceMap = {});
    static void ModifyJsonKey(UKeyMapping* Menu, const FString& OldKey, const FString& NewKey);
    static void WriteJsonKey(UKeyMapping* Menu);
    static FString LoadVolume(UOptions* Menu, const FString& Suffix);
    static void SaveVolume(UOptions* Menu, const FString& Volume, const FString& Suffix);

    FFaultyPlatformFile Faulty;
};
