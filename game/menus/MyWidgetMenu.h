#pragma once

#include "CoreUObject.h"
#include "InputCoreTypes.h"
#include "UserWidget.h"

// Native base of the game's menu widgets. Blueprint menus read and write the keyboard profile and the menu
// volume through it, each a one-value text file in the content directory's "UI" folder, and look keys up
// by the names they show. Nothing is cached: every call goes to the file, so two menus never disagree.
class UMyWidgetMenu : public UUserWidget
{
    DECLARE_CLASS(UMyWidgetMenu, UUserWidget)
public:
    UMyWidgetMenu() = default;

    // Content implements it and may call it; the native code never does.
    IMPLEMENTABLE_EVENT(void, ReapperMenu)

protected:
    // Content directory + Name, made one level deep when missing. False when it cannot be made (no
    // content directory, or one that is not writable); the settings calls then fall back to defaults.
    static bool MakeSettingsFolder(const TCHAR* Name, FString& OutFolder);
    // The whole file as text; false (OutText untouched) when the file cannot be read.
    static bool ReadSettingsFile(const FString& Path, FString& OutText);
    // Replaces the file whole and atomically: a save that fails leaves the previous file as it was.
    static bool WriteSettingsFile(const FString& Path, const FString& Text);
    // The engine's key of that name (any case), EKeys::Invalid when no key bears it.
    static FKey FindKeyNamed(const FString& Name);

private:
    FString GetCurrentProfile();
    void SetCurrentProfile(FString profile);
    float GetCurrentVolume();
    void SetCurrentVolume(float _volume);
    FKey GetKeyByName(FName name);
};
