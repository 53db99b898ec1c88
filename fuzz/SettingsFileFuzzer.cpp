// The profile and volume readers on any file bytes, and the options volume files on any suffix. The
// first byte: bits 0-4 the suffix length, bit 5 reads fail; then the suffix, then the files' content.
// Readers give the file's text (or its number), the default when it cannot be read, and never write
// outside the "UI" and "Files" folders or over an unreadable file.
#include "FuzzSupport.h"
#include "Options.h"
#include "Paths.h"

namespace
{
// "UI/<name>" or "Files/<name>" under the content directory, the name a plain file name.
bool InSettingsFolder(const std::u16string& Path)
{
    const std::u16string Content = FPaths::ProjectContentDir().GetCharArray();
    if (Path.compare(0, Content.size(), Content) != 0)
        return false;
    std::u16string Rest = Path.substr(Content.size());
    for (const std::u16string Folder : {u"UI/", u"Files/"})
        if (Rest.compare(0, Folder.size(), Folder) == 0)
        {
            const std::u16string Name = Rest.substr(Folder.size());
            return !Name.empty() && Name != u"." && Name != u".." &&
                   Name.find_first_of(u"/\\") == std::u16string::npos &&
                   Name.find(u'\0') == std::u16string::npos;
        }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size == 0)
        return 0;
    QuobelFuzz::GetEngine();
    const size_t SuffixLength = std::min<size_t>(Data[0] & 31, Size - 1);
    const bool bUnreadable = (Data[0] & 32) != 0;
    const FString Suffix = QuobelFuzz::TextOf(Data + 1, SuffixLength);
    const uint8_t* Content = Data + 1 + SuffixLength;
    const size_t ContentSize = Size - 1 - SuffixLength;
    const FString Text = QuobelFuzz::TextOf(Content, ContentSize);
    {
        FScopedMemoryDisk Memory;
        const FString Dir = FPaths::ProjectContentDir();
        Memory.Disk.Put(Dir + u"UI/profile", Content, ContentSize);
        Memory.Disk.Put(Dir + u"UI/volume", Content, ContentSize);
        Memory.Disk.Put(Dir + u"Files/volume" + Suffix, Content, ContentSize);
        Memory.Disk.bFailReads = bUnreadable;

        // The menus hold nothing between calls.
        UOptions* Menu = QuobelFuzz::GetKeptObject<UOptions>("FuzzMenu");
        const FString Profile = Menu->CallFunctionByName<FString>(FName("GetCurrentProfile"));
        const float Volume = Menu->CallFunctionByName<float>(FName("GetCurrentVolume"));
        const FString Loaded = Menu->CallFunctionByName<FString>(FName("LoadVolume"), Suffix);
        if (bUnreadable)
        {
            if (!Profile.Equals(FString(u"AZERTY"), ESearchCase::CaseSensitive) || Volume != 1.f ||
                !Loaded.Equals(FString(u"1.0"), ESearchCase::CaseSensitive) || !Memory.Disk.Written.empty())
                QuobelFuzz::Fail("an unreadable settings file did not give the default, or was written");
        }
        else
        {
            if (!Profile.Equals(Text, ESearchCase::CaseSensitive))
                QuobelFuzz::Fail("the profile is not the file's text");
            const float Expected = static_cast<float>(_wtof(*Text));
            if (Volume != Expected && !(Volume != Volume && Expected != Expected))
                QuobelFuzz::Fail("the volume is not the file's number");
        }

        Menu->CallFunctionByName<void>(FName("SaveVolume"), Text, Suffix);
        Menu->CallFunctionByName<void>(FName("SetCurrentVolume"), Volume);
        Menu->CallFunctionByName<void>(FName("SetCurrentProfile"), Text);
        for (const std::u16string& Path : Memory.Disk.Written)
            if (!InSettingsFolder(Path))
                QuobelFuzz::Fail("a settings file was written outside its folder");
    }
    QuobelFuzz::EndRun();
    return 0;
}
