/*
 * Loads and saves volume texts, one file per suffix. Both calls check the suffix before they build
 * a path from it, and loading creates a missing file with the default text.
 */
#include "Options.h"

#include "Paths.h"
#include "Quobel.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UOptions, Quobel::PackageName)
void UOptions::RegisterClass(TClassBuilder<UOptions>& C)
{
    C.Flags(CLASS_RequiredAPI);
    C.Function(MEMBER(LoadVolume), FUNC_BlueprintCallable | FUNC_Private, {"data"});
    C.Function(MEMBER(SaveVolume), FUNC_BlueprintCallable | FUNC_Private, {"_vol", "data"});
}

namespace
{
const TCHAR* const DefaultVolumeText = u"1.0";
} // namespace

bool UOptions::IsSafeVolumeSuffix(const FString& Suffix)
{
    if (Suffix.Contains(u".."))
        return false;
    for (const TCHAR C : Suffix)
        if (C < 0x20 || C == 0x7F || FString(u"/\\:<>\"|?*").FindChar(C) != INDEX_NONE)
            return false;
    // The empty test must come first, since an empty suffix has no last character to index. An
    // empty suffix is accepted and gives the file name "volume"; "Music." is refused for its last
    // dot.
    return Suffix.IsEmpty() || (Suffix[Suffix.Len() - 1] != u'.' && Suffix[Suffix.Len() - 1] != u' ');
}

void UOptions::SaveVolume(FString _vol, FString data)
{
    FString Folder;
    // The suffix is tested first, so a refused one creates no folder.
    if (IsSafeVolumeSuffix(data) && MakeSettingsFolder(u"Files", Folder))
        WriteSettingsFile(Folder + u"/volume" + data, _vol);
}

FString UOptions::LoadVolume(FString data)
{
    FString Folder;
    if (!IsSafeVolumeSuffix(data) || !MakeSettingsFolder(u"Files", Folder))
        return DefaultVolumeText;
    const FString Path = Folder + u"/volume" + data;
    if (!FPaths::FileExists(Path))
    {
        // The default is returned below even if this save fails.
        SaveVolume(DefaultVolumeText, data);
        return DefaultVolumeText;
    }
    // Unreadable but there: the default, and the file is left for a later, luckier read.
    FString Text;
    return ReadSettingsFile(Path, Text) ? Text : FString(DefaultVolumeText);
}
