/*
 * Checks that a core context can watch whole-file access and replace the disk for it. A context
 * counts as the current one from its construction to the end of its scope, so the tests open
 * nested scopes rather than hand a context to the file helpers.
 */
#include "CoreContext.h"
#include "EngineTestFixture.h"
#include "FileHelper.h"
#include "Paths.h"
#include "PlatformFile.h"

#include <vector>

namespace
{
// Fails every read, so a test can tell that the override is the one asked.
class FUnreadableDisk : public IPlatformFile
{
public:
    bool ReadFile(const TCHAR*, TArray<uint8>&) override { return false; }
};
} // namespace

TEST(FileObserverTest, HearsEveryWholeFileLoadAndSaveOfItsInstance)
{
    FTempDirectory Temp;
    const FString Path = Temp.GetDir() + u"Settings/value";
    FCoreContext Context;
    std::vector<FFileAccess> Heard;
    Context.SetFileObserver([&Heard](const FFileAccess& Access) { Heard.push_back(Access); });

    ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(u"0.5"), *Path));
    FString Text;
    ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *Path));
    EXPECT_FALSE(FFileHelper::LoadFileToString(Text, *(Path + u"-missing")));

    // A load that fails is reported as well, so the missing file makes the third entry.
    ASSERT_EQ(Heard.size(), 3u);
    EXPECT_EQ(Heard[0].Kind, FFileAccess::EKind::Save);
    EXPECT_EQ(Heard[0].Filename, Path);
    // The text is plain ASCII and is saved as one byte per character, without a byte-order mark.
    EXPECT_EQ(Heard[0].Size, 3);
    EXPECT_TRUE(Heard[0].bSucceeded);
    EXPECT_EQ(Heard[1].Kind, FFileAccess::EKind::Load);
    EXPECT_EQ(Heard[1].Size, 3);
    EXPECT_TRUE(Heard[1].bSucceeded);
    EXPECT_EQ(Heard[2].Kind, FFileAccess::EKind::Load);
    EXPECT_FALSE(Heard[2].bSucceeded);

    // Another instance has its own observer (none here).
    {
        FCoreContext Other;
        // Loads under the inner context, so the outer observer must not hear it and the count
        // stays at three.
        FFileHelper::LoadFileToString(Text, *Path);
    }
    EXPECT_EQ(Heard.size(), 3u);
}

TEST(FileObserverTest, AnInstanceCanReplaceTheDiskForItsOwnFileAccess)
{
    FTempDirectory Temp;
    const FString Path = Temp.GetDir() + u"value";
    ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(u"1.0"), *Path));
    // The context keeps a pointer to this object, so it is declared outside the inner scope and
    // outlives the context.
    FUnreadableDisk Disk;
    FString Text;
    {
        FCoreContext Context;
        Context.SetPlatformFileOverride(&Disk);
        EXPECT_FALSE(FFileHelper::LoadFileToString(Text, *Path));
        EXPECT_TRUE(FPaths::FileExists(Path)) << "what the override does not change still reaches the disk";
    }
    // The context is gone and its override with it, so the text saved at the start can be read
    // again.
    EXPECT_TRUE(FFileHelper::LoadFileToString(Text, *Path));
    EXPECT_EQ(Text, FString(u"1.0"));
}
