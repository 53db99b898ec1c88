#pragma once

#include "KeyMapping.h"

// Native base of the options menu. Besides what the key-mapping menu offers, it keeps volumes in the
// content directory's "Files" folder, one file per suffix that the caller picks ("volume_Music"), each
// holding the caller's text unchanged.
class UOptions : public UKeyMapping
{
    DECLARE_CLASS(UOptions, UKeyMapping)
public:
    UOptions() = default;

private:
    // Whether "volume" + Suffix stays a plain file name inside "Files": no separator, drive colon, "..",
    // control character or character that the platforms refuse in names, and no trailing dot or space.
    static bool IsSafeVolumeSuffix(const FString& Suffix);
    FString LoadVolume(FString data);
    void SaveVolume(FString _vol, FString data);
};
