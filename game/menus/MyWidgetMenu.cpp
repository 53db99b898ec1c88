#include "MyWidgetMenu.h"

#include "FileHelper.h"
#include "Paths.h"
#include "PlatformFile.h"
#include "Quobel.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UMyWidgetMenu, Quobel::PackageName)
void UMyWidgetMenu::RegisterClass(TClassBuilder<UMyWidgetMenu>& C)
{
    C.Flags(CLASS_RequiredAPI);
    C.Function(MEMBER(GetCurrentProfile), FUNC_BlueprintCallable | FUNC_Private);
    C.Function(MEMBER(SetCurrentProfile), FUNC_BlueprintCallable | FUNC_Private, {"profile"});
    C.Function(MEMBER(GetCurrentVolume), FUNC_BlueprintCallable | FUNC_Private);
    C.Function(MEMBER(SetCurrentVolume), FUNC_BlueprintCallable | FUNC_Private, {"_volume"});
    C.Function(MEMBER(GetKeyByName), FUNC_BlueprintCallable | FUNC_Private, {"name"});
    C.Event(EVENT(ReapperMenu), FUNC_BlueprintCallable);
}

namespace
{
const TCHAR* const ProfileFile = u"/profile";
const TCHAR* const VolumeFile = u"/volume";
const TCHAR* const DefaultProfile = u"AZERTY";
constexpr float DefaultVolume = 1.f;

// Fixed-point with six decimals, trailing zeros trimmed down to one ("1.0", "0.5", "0.333333"): the
// volume file's format. The engine's SanitizeFloat gives the shortest round-trip form instead, which
// would write one third as "0.33333334".
FString FormatVolume(double Value)
{
    FString Text = FString::Printf(u"%f", Value == 0.0 ? 0.0 : Value);
    const int32 Dot = Text.FindChar(u'.');
    if (Dot != INDEX_NONE)
        while (Text.Len() > Dot + 2 && Text[Text.Len() - 1] == u'0')
            Text.GetCharArray().pop_back();
    // A tiny negative value prints as "-0.0": that is a zero too.
    if (Text == FString(u"-0.0"))
        Text = FString(u"0.0");
    return Text;
}
} // namespace

bool UMyWidgetMenu::MakeSettingsFolder(const TCHAR* Name, FString& OutFolder)
{
    OutFolder = FPaths::ProjectContentDir() + Name;
    return FPlatformFileManager::Get().GetPlatformFile().CreateDirectory(*OutFolder);
}

bool UMyWidgetMenu::ReadSettingsFile(const FString& Path, FString& OutText)
{
    FString Text;
    if (!FFileHelper::LoadFileToString(Text, *Path))
        return false;
    OutText = std::move(Text);
    return true;
}

bool UMyWidgetMenu::WriteSettingsFile(const FString& Path, const FString& Text)
{
    return FFileHelper::SaveStringToFile(Text, *Path, FFileHelper::EEncodingOptions::AutoDetect,
                                         &IFileManager::Get(), FILEWRITE_None);
}

FKey UMyWidgetMenu::FindKeyNamed(const FString& Name)
{
    // Compared as text rather than made into a name, so file contents do not grow the name table.
    TArray<FKey> Keys;
    EKeys::GetAllKeys(Keys);
    for (const FKey& Key : Keys)
        if (Key.ToString().Equals(Name))
            return Key;
    return EKeys::Invalid;
}

void UMyWidgetMenu::SetCurrentProfile(FString profile)
{
    FString Folder;
    if (MakeSettingsFolder(u"UI", Folder))
        WriteSettingsFile(Folder + ProfileFile, profile);
}

FString UMyWidgetMenu::GetCurrentProfile()
{
    FString Folder;
    if (!MakeSettingsFolder(u"UI", Folder))
        return DefaultProfile;
    const FString Path = Folder + ProfileFile;
    if (!FPaths::FileExists(Path))
    {
        SetCurrentProfile(DefaultProfile);
        return DefaultProfile;
    }
    // A file that is there but cannot be read is left alone: it may well be readable next time.
    FString Profile;
    return ReadSettingsFile(Path, Profile) ? Profile : FString(DefaultProfile);
}

void UMyWidgetMenu::SetCurrentVolume(float _volume)
{
    FString Folder;
    if (MakeSettingsFolder(u"UI", Folder))
        WriteSettingsFile(Folder + VolumeFile, FormatVolume(static_cast<double>(_volume)));
}

float UMyWidgetMenu::GetCurrentVolume()
{
    FString Folder;
    if (!MakeSettingsFolder(u"UI", Folder))
        return DefaultVolume;
    const FString Path = Folder + VolumeFile;
    if (!FPaths::FileExists(Path))
    {
        SetCurrentVolume(DefaultVolume);
        return DefaultVolume;
    }
    FString Text;
    if (!ReadSettingsFile(Path, Text))
        return DefaultVolume;
    return static_cast<float>(_wtof(*Text));
}

FKey UMyWidgetMenu::GetKeyByName(FName name)
{
    FString Text = name.ToString();
    Text.RemoveSpacesInline();
    return FindKeyNamed(Text);
}
