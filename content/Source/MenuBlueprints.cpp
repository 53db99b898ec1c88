/*
 * Gives the menu widgets their Blueprint classes and lets a key press open the options menu. The
 * press builds a UOptions widget from the class found by path and adds it to the viewport, and the
 * widget's Construct function then hands over to RunOptionsMenu, which drives the menu through
 * calls by name. The class is looked up at the press and not when the action is bound, so
 * RegisterMenuBlueprints may run after AddOptionsMenuInput but must have run before the first
 * press.
 */
#include "MenuBlueprints.h"

#include "BlueprintBuilder.h"
#include "Character.h"
#include "EndGameWidget.h"
#include "HookPointWidgetBase.h"
#include "InputSettings.h"
#include "Options.h"
#include "PlayerController.h"

DEFINE_LOG_CATEGORY_STATIC(LogMenus, Log, All)

namespace
{
// The project's action mappings, one key per action (its first), as the remapping menu lists them.
TMap<FString, FKey> ActionKeys()
{
    // A name already in the map is skipped, so the order of the settings decides: with Jump on
    // SpaceBar and then on a second key, the map holds SpaceBar.
    TMap<FString, FKey> Keys;
    for (const FInputActionKeyMapping& Mapping : UInputSettings::GetInputSettings()->ActionMappings)
        if (!Keys.Contains(Mapping.ActionName.ToString()))
            Keys.Add(Mapping.ActionName.ToString(), Mapping.Key);
    return Keys;
}

// What the options menu does when it opens. Its calls go through the reflection system, by name, as a
// widget Blueprint's nodes do (the menu's functions are not public to native code).
void RunOptionsMenu(UOptions* Menu)
{
    const FString Profile = Menu->CallFunctionByName<FString>(FName("GetCurrentProfile"));
    // Read before the saves below, because the same value is stored again as the _Effects volume.
    const float Volume = Menu->CallFunctionByName<float>(FName("GetCurrentVolume"));

    // The menu lists keys by their display names and finds them back by those.
    const FKey NewInteractKey = Menu->CallFunctionByName<FKey>(FName("GetKeyByName"), FName("Left Shift"));
    TMap<FString, FKey> Mapping =
        Menu->CallFunctionByName<TMap<FString, FKey>>(FName("OpenJsonFile"), FString("Custom"), ActionKeys());
    // A mapping without Interact is not modified, but WriteJsonKey still runs on it.
    if (const FKey* Interact = Mapping.Find(FString("Interact")))
        Menu->CallFunctionByName<void>(FName("ModifyJsonKey"), Interact->ToString(),
                                       NewInteractKey.GetDisplayName().ToString());
    Menu->CallFunctionByName<void>(FName("WriteJsonKey"));

    const FString Music = Menu->CallFunctionByName<FString>(FName("LoadVolume"), FString("_Music"));
    Menu->CallFunctionByName<void>(FName("SaveVolume"), FString("0.8"), FString("_Music"));
    Menu->CallFunctionByName<void>(FName("SaveVolume"), FString::SanitizeFloat(Volume), FString("_Effects"));

    UE_LOG(LogMenus, Log, TEXT("Options: profile %s, menu volume %s, music %s, %d actions mapped"), *Profile,
           *FString::SanitizeFloat(Volume), *Music, Mapping.Num());
    Menu->CallFunctionByName<void>(FName("ReapperMenu"));
}
} // namespace

void RegisterMenuBlueprints(FEngine& Engine)
{
    Engine.CreateBlueprint<UOptions>(MenuContentPaths::Options)
        .Function("Construct", [](UOptions* Self) { RunOptionsMenu(Self); })
        .Function("ReapperMenu",
                  [](UOptions* Self) { UE_LOG(LogMenus, Log, TEXT("%s shown again"), *Self->GetName()); });
    Engine.CreateBlueprint<UEndGameWidget>(MenuContentPaths::EndGame);
    Engine.CreateBlueprint<UHookPointWidgetBase>(MenuContentPaths::HookPoint);
}

void AddOptionsMenuInput(FBlueprintBuilder Player)
{
    Player.InputAction("OptionsMenu", IE_Pressed,
                       [](ACharacter* Self)
                       {
                           APlayerController* Controller = Cast<APlayerController>(Self->GetController());
                           UClass* Class = FEngine::Get().FindBlueprintClass(MenuContentPaths::Options);
                           // The cast gives null when the character has no player controller; the
                           // character itself is then the menu's outer.
                           UOptions* Menu = NewObject<UOptions>(Controller ? static_cast<UObject*>(Controller)
                                                                           : static_cast<UObject*>(Self),
                                                                Class);
                           if (!Menu)
                               return;
                           Menu->SetOwningPlayer(Controller);
                           Menu->AddToViewport();
                       });
}
