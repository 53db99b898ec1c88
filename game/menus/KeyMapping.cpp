#include "KeyMapping.h"

#include "FileHelper.h"
#include "JsonSerializer.h"
#include "Logging.h"
#include "Paths.h"
#include "Quobel.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UKeyMapping, Quobel::PackageName)
void UKeyMapping::RegisterClass(TClassBuilder<UKeyMapping>& C)
{
    C.Flags(CLASS_RequiredAPI);
    C.Property(MEMBER(FVolumeDelegate), CPF_BlueprintReadWrite);
    C.Function(MEMBER(OpenJsonFile), FUNC_BlueprintCallable | FUNC_Private, {"name", "referenceMap"});
    C.Function(MEMBER(ModifyJsonKey), FUNC_BlueprintCallable | FUNC_Private, {"oldKey", "newKey"});
    C.Function(MEMBER(WriteJsonKey), FUNC_BlueprintCallable | FUNC_Private);
}

namespace
{
// A JSON string literal, quotes and escapes included.
FString Quoted(const FString& Text)
{
    FString Out;
    FJsonSerializer::Serialize(TSharedPtr<FJsonValue>(MakeShared<FJsonValueString>(Text)), Out);
    return Out;
}

// Characters that would end the quoted name early or break the file's JSON.
bool BreaksJsonString(const FString& Text)
{
    for (const TCHAR C : Text)
        if (C == u'"' || C == u'\\' || C < 0x20 || C == 0x7F)
            return true;
    return false;
}
} // namespace

FString UKeyMapping::KeyMappingPath()
{
    return FPaths::ProjectContentDir() + u"UI/CustomKey.json";
}

FString UKeyMapping::BuildDefaultKeyJson(const FString& name, const TMap<FString, FKey>& referenceMap)
{
    // Line per element, as a player editing the file by hand would expect; the last element has no comma.
    auto List = [](FString& Out, const TArray<FString>& Items)
    {
        for (int32 Index = 0; Index < Items.Num(); ++Index)
            Out += Quoted(Items[Index]) + (Index + 1 < Items.Num() ? u",\n" : u"\n");
    };
    TArray<FString> Names, Keys;
    for (const auto& Pair : referenceMap)
    {
        Names.Add(Pair.Key);
        // An unknown key is written empty, and reads back as the invalid key.
        Keys.Add(Pair.Value.IsValid() ? Pair.Value.ToString() : FString());
    }
    FString Text = u"{\n" + Quoted(name) + u": {\n\"KeyName\": [\n";
    List(Text, Names);
    Text += u"],\n\"Key\": [\n";
    List(Text, Keys);
    Text += u"]\n}\n}\n";
    return Text;
}

TArray<FString> UKeyMapping::ReadKeyNames(const TSharedPtr<FJsonObject>& Profile)
{
    TArray<FString> Names;
    if (!Profile)
        return Names;
    for (const TSharedPtr<FJsonValue>& Element : Profile->GetArrayField(u"KeyName"))
        Names.Add(Element ? Element->AsString() : FString());
    return Names;
}

TArray<FKey> UKeyMapping::ReadKeys(const TSharedPtr<FJsonObject>& Profile)
{
    TArray<FKey> Keys;
    if (!Profile)
        return Keys;
    for (const TSharedPtr<FJsonValue>& Element : Profile->GetArrayField(u"Key"))
        Keys.Add(FindKeyNamed(Element ? Element->AsString() : FString()));
    return Keys;
}

TMap<FString, FKey> UKeyMapping::OpenJsonFile(FString name, TMap<FString, FKey> referenceMap)
{
    // A file that cannot be opened leaves the held text as it is.
    FFileHelper::LoadFileToString(JsonText, *KeyMappingPath());
    if (JsonText.Len() <= 1)
        JsonText = BuildDefaultKeyJson(name, referenceMap);

    TArray<FString> Names;
    TArray<FKey> Keys;
    TSharedPtr<FJsonObject> Root;
    if (FJsonSerializer::Deserialize(TJsonReaderFactory<TCHAR>::Create(JsonText), Root) && Root)
    {
        const TSharedPtr<FJsonObject>& Profile = Root->GetObjectField(name);
        Names = ReadKeyNames(Profile);
        Keys = ReadKeys(Profile);
    }
    else
    {
        GLog->Log(u"couldn't deserialize");
    }

    TMap<FString, FKey> Result;
    for (int32 Index = 0; Index < Names.Num() && Index < Keys.Num(); ++Index)
    {
        if (!Result.Contains(Names[Index]))
        {
            Result.Add(Names[Index], Keys[Index]);
            continue;
        }
        // Names that differ only in case are one action: the later pair wins, spelling included.
        for (auto& Pair : Result)
            if (Pair.Key == Names[Index])
            {
                Pair.Key = Names[Index];
                Pair.Value = Keys[Index];
            }
    }
    return Result;
}

void UKeyMapping::ModifyJsonKey(FString oldKey, FString newKey)
{
    oldKey.RemoveSpacesInline();
    newKey.RemoveSpacesInline();
    // An empty old key would match the first empty string anywhere; a new key with a quote, a backslash
    // or a control character would leave a file that no longer parses.
    if (oldKey.IsEmpty() || BreaksJsonString(newKey))
        return;
    const int32 Quote = JsonText.Find(u"\"" + oldKey + u"\"");
    if (Quote == INDEX_NONE)
        return;
    JsonText.RemoveAt(Quote + 1, oldKey.Len());
    JsonText.InsertAt(Quote + 1, newKey);
}

void UKeyMapping::WriteJsonKey()
{
    // Nothing held yet (no OpenJsonFile): saving would wipe the player's mapping.
    if (JsonText.IsEmpty())
        return;
    FFileHelper::SaveStringToFile(JsonText, *KeyMappingPath(), FFileHelper::EEncodingOptions::AutoDetect,
                                  &IFileManager::Get(), FILEWRITE_None);
}
