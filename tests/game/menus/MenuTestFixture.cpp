/*
 * Implements the fixture's file access and its calls into the menus. The file helpers use the
 * standard library and not the engine's disk, so they still see the real files after
 * UseFaultyDisk. The menu wrappers look a function up by name and pass the arguments on, which
 * reaches functions that C++ callers cannot name because they are private.
 */
#include "MenuTestFixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>

std::string FMenuTest::ReadBytes(const std::string& Relative) const
{
    // An absent file reads as an empty string, so Exists is needed to tell it from an empty one.
    // Binary mode keeps line ends and byte order marks as stored.
    std::ifstream File(At(Relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
}

void FMenuTest::WriteBytes(const std::string& Relative, const std::string& Bytes) const
{
    // The stream does not create folders itself and would fail silently without them.
    std::filesystem::create_directories(At(Relative).parent_path());
    std::ofstream(At(Relative), std::ios::binary) << Bytes;
}

std::vector<std::string> FMenuTest::ListFiles() const
{
    std::vector<std::string> Files;
    for (const auto& Entry : std::filesystem::recursive_directory_iterator(ContentDir.Path()))
        if (Entry.is_regular_file())
            Files.push_back(std::filesystem::relative(Entry.path(), ContentDir.Path()).string());
    // Directory iteration has no fixed order; sorting lets tests compare the list with
    // ElementsAre.
    std::sort(Files.begin(), Files.end());
    return Files;
}

FString FMenuTest::GetProfile(UMyWidgetMenu* Menu)
{
    // The template argument has to be the function's return type, and the arguments must follow
    // its parameter order.
    return Menu->CallFunctionByName<FString>(FName("GetCurrentProfile"));
}

void FMenuTest::SetProfile(UMyWidgetMenu* Menu, const FString& Profile)
{
    Menu->CallFunctionByName<void>(FName("SetCurrentProfile"), Profile);
}

float FMenuTest::GetVolume(UMyWidgetMenu* Menu)
{
    return Menu->CallFunctionByName<float>(FName("GetCurrentVolume"));
}

void FMenuTest::SetVolume(UMyWidgetMenu* Menu, float Volume)
{
    Menu->CallFunctionByName<void>(FName("SetCurrentVolume"), Volume);
}

FKey FMenuTest::GetKeyByName(UMyWidgetMenu* Menu, const FName& Name)
{
    return Menu->CallFunctionByName<FKey>(FName("GetKeyByName"), Name);
}

TMap<FString, FKey> FMenuTest::OpenJsonFile(UKeyMapping* Menu, const FString& Name,
                                            const TMap<FString, FKey>& ReferenceMap)
{
    return Menu->CallFunctionByName<TMap<FString, FKey>>(FName("OpenJsonFile"), Name, ReferenceMap);
}

void FMenuTest::ModifyJsonKey(UKeyMapping* Menu, const FString& OldKey, const FString& NewKey)
{
    Menu->CallFunctionByName<void>(FName("ModifyJsonKey"), OldKey, NewKey);
}

void FMenuTest::WriteJsonKey(UKeyMapping* Menu)
{
    Menu->CallFunctionByName<void>(FName("WriteJsonKey"));
}

FString FMenuTest::LoadVolume(UOptions* Menu, const FString& Suffix)
{
    return Menu->CallFunctionByName<FString>(FName("LoadVolume"), Suffix);
}

void FMenuTest::SaveVolume(UOptions* Menu, const FString& Volume, const FString& Suffix)
{
    Menu->CallFunctionByName<void>(FName("SaveVolume"), Volume, Suffix);
}
