/*
 * Checks the key table, the reflected input structures, the input settings and the viewport state
 * of user widgets, without creating a world. The three fixture names are aliases of FEngineTest,
 * so they only group the tests; all of them begin with a running engine. The key tests only read,
 * while the settings tests change the current engine's mappings. Where a test needs a new engine,
 * or Blueprints made during startup, it calls StartEngine itself.
 */
#include "InputCoreTypes.h"
#include "BlueprintBuilder.h"
#include "EngineTestFixture.h"
#include "InputSettings.h"
#include "UserWidget.h"

#include <gmock/gmock.h>

#include <set>

namespace
{
using KeysTest = FEngineTest;

TEST_F(KeysTest, TheKeyTableHoldsEveryKeyOnceInAFixedOrder)
{
    TArray<FKey> Keys;
    EKeys::GetAllKeys(Keys);
    // Fatal, because the test reads Keys[0] further down.
    ASSERT_GT(Keys.Num(), 100);
    EXPECT_EQ(Keys.Num(), EKeys::NumKeys());
    EXPECT_EQ(Keys[0], EKeys::MouseX);
    std::set<uint32> Names;
    for (const FKey& Key : Keys)
    {
        EXPECT_TRUE(Key.IsValid()) << Key.ToString().ToUtf8();
        // insert reports false for a name already in the set. The comparison index ignores case,
        // so two keys whose names differ only in case would also count as duplicates.
        EXPECT_TRUE(Names.insert(Key.GetFName().GetComparisonIndex()).second) << Key.ToString().ToUtf8();
    }
    for (const FKey& Expected : {EKeys::A,
                                 EKeys::Z,
                                 EKeys::Zero,
                                 EKeys::Nine,
                                 EKeys::F1,
                                 EKeys::F12,
                                 EKeys::SpaceBar,
                                 EKeys::Enter,
                                 EKeys::Escape,
                                 EKeys::Tab,
                                 EKeys::BackSpace,
                                 EKeys::LeftShift,
                                 EKeys::RightControl,
                                 EKeys::LeftAlt,
                                 EKeys::Up,
                                 EKeys::Left,
                                 EKeys::MouseY,
                                 EKeys::LeftMouseButton,
                                 EKeys::MiddleMouseButton,
                                 EKeys::MouseWheelAxis,
                                 EKeys::Gamepad_LeftX,
                                 EKeys::Gamepad_RightY,
                                 EKeys::Gamepad_FaceButton_Bottom})
        EXPECT_TRUE(Keys.Contains(Expected)) << Expected.ToString().ToUtf8();
}

TEST_F(KeysTest, KeysAreFoundByNameWithoutRegardToCase)
{
    EXPECT_EQ(FKey("spacebar"), EKeys::SpaceBar);
    EXPECT_EQ(FKey(FName("LEFTSHIFT")), EKeys::LeftShift);
    EXPECT_EQ(EKeys::FindKeyByName(FName("gamepad_leftx")), EKeys::Gamepad_LeftX);
    // "Space Bar" with a space is the display name. Lookup goes by key name alone, so it finds
    // nothing and returns Invalid.
    EXPECT_EQ(EKeys::FindKeyByName(FName("Space Bar")), EKeys::Invalid);
    // Equal pointers show that both spellings lead to the same table entry.
    EXPECT_EQ(EKeys::GetKeyDetails(FKey("f5")), EKeys::GetKeyDetails(EKeys::F5));
    // The key keeps the table's spelling, although lookup ignores case.
    EXPECT_EQ(EKeys::SpaceBar.GetFName(), FName("SpaceBar"));
    EXPECT_EQ(EKeys::SpaceBar.ToString(), FString("SpaceBar"));
}

TEST_F(KeysTest, DisplayNamesAndKindsComeFromTheTable)
{
    // One row per kind of key, with the long and short display names and the answers expected from
    // the kind queries.
    struct FCase
    {
        FKey Key;
        const char* Long;
        const char* Short;
        bool bAxis;
        bool bMouseButton;
        bool bGamepad;
        bool bModifier;
    };
    const FCase Cases[] = {
        {EKeys::SpaceBar, "Space Bar", "Space", false, false, false, false},
        {EKeys::A, "A", "A", false, false, false, false},
        {EKeys::Zero, "0", "0", false, false, false, false},
        {EKeys::LeftShift, "Left Shift", "Shift", false, false, false, true},
        {EKeys::LeftMouseButton, "Left Mouse Button", "LMB", false, true, false, false},
        {EKeys::MouseX, "Mouse X", "Mouse X", true, false, false, false},
        {EKeys::MouseWheelAxis, "Mouse Wheel Axis", "Mouse Wheel Axis", true, false, false, false},
        {EKeys::Gamepad_LeftY, "Gamepad Left Thumbstick Y-Axis", "Gamepad Left Y", true, false, true, false},
        {EKeys::Gamepad_FaceButton_Bottom, "Gamepad Face Button Bottom", "Gamepad A", false, false, true,
         false},
    };
    for (const FCase& Case : Cases)
    {
        // Adds the key's name to any failure inside the loop, since the checks are the same for
        // every row.
        SCOPED_TRACE(Case.Key.ToString().ToUtf8());
        EXPECT_EQ(Case.Key.GetDisplayName().ToString(), FString(Case.Long));
        // Passing false asks for the short name, such as LMB instead of Left Mouse Button. Keys
        // without a shorter form give the long one again, as Mouse X does.
        EXPECT_EQ(Case.Key.GetDisplayName(false).ToString(), FString(Case.Short));
        EXPECT_EQ(Case.Key.IsAxis1D(), Case.bAxis);
        EXPECT_EQ(Case.Key.IsFloatAxis(), Case.bAxis);
        // For a key in the table, digital is the exact opposite of axis. The next test shows that
        // this does not hold for an unknown key.
        EXPECT_EQ(Case.Key.IsDigital(), !Case.bAxis);
        EXPECT_EQ(Case.Key.IsMouseButton(), Case.bMouseButton);
        EXPECT_EQ(Case.Key.IsGamepadKey(), Case.bGamepad);
        EXPECT_EQ(Case.Key.IsModifierKey(), Case.bModifier);
    }
}

TEST_F(KeysTest, AKeyThatIsNotInTheTableIsNotValid)
{
    // An FKey can carry any name; being valid depends on finding that name in the table.
    const FKey Unknown("NotAKey");
    EXPECT_FALSE(Unknown.IsValid());
    EXPECT_FALSE(EKeys::Invalid.IsValid());
    EXPECT_EQ(EKeys::GetKeyDetails(Unknown), nullptr);
    // With no table entry to supply a display name, the key's own name is used.
    EXPECT_EQ(Unknown.GetDisplayName().ToString(), FString("NotAKey"));
    // Without details the key is neither an axis nor digital, so code must not infer one from the
    // other being false.
    EXPECT_FALSE(Unknown.IsAxis1D());
    EXPECT_FALSE(Unknown.IsDigital());
}

TEST_F(KeysTest, KeysAndMappingsAreReflectedStructures)
{
    UScriptStruct* Key = StaticStructOf<FKey>();
    ASSERT_NE(Key, nullptr);
    EXPECT_EQ(Key->GetPathName(), FString("/Script/InputCore.Key"));
    EXPECT_NE(Key->FindPropertyByName("KeyName"), nullptr);
    UScriptStruct* Action = StaticStructOf<FInputActionKeyMapping>();
    // Properties are looked up by their text names, so renaming a member without keeping its
    // reflected name fails here.
    for (const char* Name : {"ActionName", "Key", "bShift", "bCtrl", "bAlt", "bCmd"})
        EXPECT_NE(Action->FindPropertyByName(FName(Name)), nullptr) << Name;
    UScriptStruct* Axis = StaticStructOf<FInputAxisKeyMapping>();
    for (const char* Name : {"AxisName", "Scale", "Key"})
        EXPECT_NE(Axis->FindPropertyByName(FName(Name)), nullptr) << Name;

    UEnum* Events = StaticEnum<EInputEvent>();
    ASSERT_NE(Events, nullptr);
    // The numbers themselves are checked, so reordering the enum or inserting a value before the
    // end fails even if all the names remain.
    EXPECT_EQ(Events->GetValueByName(FName("IE_Pressed")), 0);
    EXPECT_EQ(Events->GetValueByName(FName("IE_Released")), 1);
    EXPECT_EQ(Events->GetValueByName(FName("IE_Repeat")), 2);
    EXPECT_EQ(Events->GetValueByName(FName("IE_DoubleClick")), 3);
    EXPECT_EQ(Events->GetValueByName(FName("IE_Axis")), 4);
}

using InputSettingsTest = FEngineTest;

TEST_F(InputSettingsTest, MappingsAreAddedOnceRemovedAndFoundByName)
{
    UInputSettings* Settings = UInputSettings::GetInputSettings();
    ASSERT_NE(Settings, nullptr);
    EXPECT_EQ(Settings, FEngine::Get().GetSettings<UInputSettings>());
    // Kept so that the check after the additions can show that the keymap generation went up.
    const uint32 Generation = Settings->GetKeymapGeneration();

    Settings->AddActionMapping(FInputActionKeyMapping("Jump", EKeys::SpaceBar));
    Settings->AddActionMapping(FInputActionKeyMapping("Jump", EKeys::SpaceBar));
    Settings->AddActionMapping(FInputActionKeyMapping("Jump", EKeys::Gamepad_FaceButton_Bottom));
    // Shift makes this a different mapping from plain SpaceBar, so it is kept beside it.
    Settings->AddActionMapping(FInputActionKeyMapping("Jump", EKeys::SpaceBar, true), false);
    Settings->AddActionMapping(FInputActionKeyMapping("Use", EKeys::E));
    Settings->AddAxisMapping(FInputAxisKeyMapping("MoveForward", EKeys::W, 1.f));
    Settings->AddAxisMapping(FInputAxisKeyMapping("MoveForward", EKeys::S, -1.f));
    Settings->AddAxisMapping(FInputAxisKeyMapping("MoveForward", EKeys::S, -1.f));
    // Five action calls leave four mappings and three axis calls leave two, because each group
    // repeats one mapping exactly.
    EXPECT_EQ(Settings->ActionMappings.Num(), 4);
    EXPECT_EQ(Settings->AxisMappings.Num(), 2);
    EXPECT_GT(Settings->GetKeymapGeneration(), Generation);

    TArray<FInputActionKeyMapping> Jump;
    Settings->GetActionMappingByName("jump", Jump);
    // Mappings come back in the order they were added: plain SpaceBar, the gamepad button, then
    // Shift with SpaceBar. The check is fatal because the next lines index the array.
    ASSERT_EQ(Jump.Num(), 3);
    EXPECT_EQ(Jump[1].Key, EKeys::Gamepad_FaceButton_Bottom);
    EXPECT_TRUE(Jump[2].bShift);
    TArray<FName> Actions;
    Settings->GetActionNames(Actions);
    // Jump has three mappings but is listed once, at the place where it was first added.
    EXPECT_EQ(Actions, TArray<FName>({FName("Jump"), FName("Use")}));

    // Only the exact match goes. The mapping with Shift stays, so three Jump mappings become two.
    Settings->RemoveActionMapping(FInputActionKeyMapping("Jump", EKeys::SpaceBar));
    Settings->RemoveAxisMapping(FInputAxisKeyMapping("MoveForward", EKeys::S, 1.f)); // another scale: kept
    // Jump still holds the three earlier results. The count of two below shows that the call
    // replaces the array's contents and does not append to them.
    Settings->GetActionMappingByName("Jump", Jump);
    EXPECT_EQ(Jump.Num(), 2);
    TArray<FInputAxisKeyMapping> Forward;
    Settings->GetAxisMappingByName("MoveForward", Forward);
    EXPECT_EQ(Forward.Num(), 2);
    Settings->GetAxisMappingByName("Nothing", Forward);
    // A name without mappings empties the array, so the two earlier results do not linger.
    EXPECT_TRUE(Forward.IsEmpty());

    const uint32 Before = Settings->GetKeymapGeneration();
    Settings->SaveKeyMappings();
    Settings->ForceRebuildKeymaps();
    // Saving and rebuilding together advance the generation by exactly one, so a save that also
    // counted as a rebuild would fail here.
    EXPECT_EQ(Settings->GetKeymapGeneration(), Before + 1);
}

TEST_F(InputSettingsTest, EachEngineHasItsOwnSettings)
{
    UInputSettings::GetInputSettings()->AddActionMapping(FInputActionKeyMapping("Jump", EKeys::SpaceBar));
    // Replaces the engine that received the mapping. The settings are fetched again afterwards, as
    // a pointer taken earlier would belong to the previous engine.
    StartEngine();
    EXPECT_TRUE(UInputSettings::GetInputSettings()->ActionMappings.IsEmpty());
    EXPECT_EQ(UInputSettings::StaticClass()->GetConfigName(), FName("Input"));
}

using UserWidgetTest = FEngineTest;

TEST_F(UserWidgetTest, AddingToTheViewportConstructsOnceUntilRemoved)
{
    int32 Constructs = 0;
    int32 Destructs = 0;
    // The Blueprint is created during engine startup, and its two functions count their calls in
    // the locals above.
    StartEngine({[&](FEngine& Engine)
                 {
                     Engine.CreateBlueprint<UUserWidget>("/Game/Tests/WBP_Counter")
                         .Function("Construct", [&](UUserWidget*) { ++Constructs; })
                         .Function("Destruct", [&](UUserWidget*) { ++Destructs; });
                 }});
    UUserWidget* Widget =
        NewObject<UUserWidget>(nullptr, Engine->FindBlueprintClass("/Game/Tests/WBP_Counter"));
    ASSERT_NE(Widget, nullptr);
    EXPECT_FALSE(Widget->IsInViewport());
    Widget->AddToViewport(3);
    // Adding a widget that is already in the viewport only changes its Z order, from 3 to 5.
    // Construct has still run once.
    Widget->AddToViewport(5);
    EXPECT_TRUE(Widget->IsInViewport());
    EXPECT_EQ(Widget->GetViewportZOrder(), 5);
    EXPECT_EQ(Constructs, 1);
    Widget->RemoveFromParent();
    // The second removal finds the widget already out of the viewport, so Destruct is not called
    // again.
    Widget->RemoveFromParent();
    EXPECT_FALSE(Widget->IsInViewport());
    EXPECT_EQ(Destructs, 1);
    // The widget was created with a null outer and no world exists, so both the world and the
    // owning pawn are null.
    EXPECT_EQ(Widget->GetWorld(), nullptr);
    EXPECT_EQ(Widget->GetOwningPlayerPawn(), nullptr);

    const UClass* Class = UUserWidget::StaticClass();
    // Both flags have to be set; having just one of them is not enough.
    EXPECT_TRUE(Class->HasAllClassFlags(CLASS_EditInlineNew | CLASS_DefaultToInstanced));
    EXPECT_EQ(Class->GetConfigName(), FName("Engine"));
    EXPECT_EQ(Class->GetPathName(), FString("/Script/UMG.UserWidget"));
}
} // namespace
