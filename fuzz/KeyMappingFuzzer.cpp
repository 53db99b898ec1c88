// OpenJsonFile on any file bytes, and the default key mapping on any map. Odd first byte: the input is
// the key-mapping file; what parses is written back and reads back as the same map. Even first byte:
// the file is empty and the input lists the profile name then "action<TAB>key" lines; the default text
// built from that map reads back as the map.
#include "FuzzSupport.h"
#include "KeyMapping.h"
#include "Paths.h"

namespace
{
using FKeyMap = TMap<FString, FKey>;

bool SameMaps(const FKeyMap& A, const FKeyMap& B)
{
    if (A.Num() != B.Num())
        return false;
    auto It = B.begin();
    for (const auto& Pair : A)
    {
        if (!Pair.Key.Equals(It->Key, ESearchCase::CaseSensitive) || Pair.Value != It->Value)
            return false;
        ++It;
    }
    return true;
}

// UTF-8 cannot carry a lone surrogate, so such names cannot come back from the JSON text unchanged.
bool HasLoneSurrogate(const FString& Text)
{
    const std::u16string& Units = Text.GetCharArray();
    for (size_t Index = 0; Index < Units.size(); ++Index)
    {
        const char16_t Unit = Units[Index];
        if (Unit >= 0xD800 && Unit <= 0xDBFF && Index + 1 < Units.size() && Units[Index + 1] >= 0xDC00 &&
            Units[Index + 1] <= 0xDFFF)
            ++Index;
        else if (Unit >= 0xD800 && Unit <= 0xDFFF)
            return true;
    }
    return false;
}

// By text, so that the input's key names do not grow the name table run after run.
FKey KeyNamed(const FString& Name)
{
    TArray<FKey> Keys;
    EKeys::GetAllKeys(Keys);
    for (const FKey& Key : Keys)
        if (Key.ToString().Equals(Name))
            return Key;
    return EKeys::Invalid;
}

FKeyMap Open(UKeyMapping* Menu, const FString& Name, const FKeyMap& Reference)
{
    return Menu->CallFunctionByName<FKeyMap>(FName("OpenJsonFile"), Name, Reference);
}

void FileInput(FEngine& Engine, FMemoryDisk& Disk, const uint8_t* Data, size_t Size)
{
    const FString Path = FPaths::ProjectContentDir() + u"UI/CustomKey.json";
    Disk.Put(Path, Data, Size);
    // Every call below starts by loading the file, which replaces what the menu held.
    UKeyMapping* Menu = QuobelFuzz::GetKeptObject<UKeyMapping>("FuzzMenu");
    const FKeyMap First = Open(Menu, FString(u"Custom"), {});
    const bool bParsed = !Engine.GetCore().GetLog().Contains(FString(u"couldn't deserialize"));
    Menu->CallFunctionByName<void>(FName("WriteJsonKey"));
    if (bParsed)
    {
        UKeyMapping* Reader = QuobelFuzz::GetKeptObject<UKeyMapping>("FuzzReader");
        if (!SameMaps(Open(Reader, FString(u"Custom"), {}), First))
            QuobelFuzz::Fail("a written key mapping reads back as another map");
    }
    // Renaming whatever the file holds must not crash either.
    for (const auto& Pair : First)
        Menu->CallFunctionByName<void>(FName("ModifyJsonKey"), Pair.Key, Pair.Value.ToString());
    Menu->CallFunctionByName<void>(FName("WriteJsonKey"));
}

void MapInput(FEngine& Engine, FMemoryDisk& Disk, const uint8_t* Data, size_t Size)
{
    TArray<FString> Lines;
    QuobelFuzz::TextOf(Data, Size).ParseIntoArray(Lines, u"\n", false);
    if (Lines.IsEmpty())
        return;
    const FString Profile = Lines[0];
    FKeyMap Reference;
    for (int32 Index = 1; Index < Lines.Num(); ++Index)
    {
        FString Action, KeyName;
        if (!Lines[Index].Split(FString(u"\t"), &Action, &KeyName))
            Action = Lines[Index];
        if (HasLoneSurrogate(Action))
            return;
        Reference.Add(Action, KeyNamed(KeyName));
    }
    if (HasLoneSurrogate(Profile))
        return;
    // An empty file empties the held text, as a new menu's is, so the default text is built.
    Disk.Put(FPaths::ProjectContentDir() + u"UI/CustomKey.json", nullptr, 0);
    UKeyMapping* Menu = QuobelFuzz::GetKeptObject<UKeyMapping>("FuzzMenu");
    if (!SameMaps(Open(Menu, Profile, Reference), Reference))
        QuobelFuzz::Fail("the default key mapping does not read back as its map");
    if (Engine.GetCore().GetLog().Contains(FString(u"couldn't deserialize")))
        QuobelFuzz::Fail("the default key mapping is not valid JSON");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size == 0)
        return 0;
    FEngine& Engine = QuobelFuzz::GetEngine();
    {
        FScopedMemoryDisk Memory;
        if (Data[0] & 1)
            FileInput(Engine, Memory.Disk, Data + 1, Size - 1);
        else
            MapInput(Engine, Memory.Disk, Data + 1, Size - 1);
    }
    QuobelFuzz::EndRun();
    return 0;
}
