/*
 * Checks what the menu classes expose to the reflection system: function names, owners, flags and
 * parameters, then the volume delegate and the axis structure. Functions are looked up on
 * UOptions, the most derived menu, so one lookup finds those inherited from UKeyMapping and
 * UMyWidgetMenu too, and the owner class tells where each was declared. The fixture's calls by
 * name depend on these same registrations.
 */
#include "EndGameWidget.h"
#include "HookPointWidgetBase.h"
#include "IsAxisMapping.h"
#include "MenuTestFixture.h"

#include <gmock/gmock.h>

using MenuReflectionTest = FEngineTest;

TEST_F(MenuReflectionTest, MenuFunctionsAreBlueprintCallableWithTheirParameterNames)
{
    const struct
    {
        UClass* Class;
        const char* Function;
        // In declaration order, with the return value last as a property of its own.
        std::vector<std::string> Params;
    } Cases[] = {
        {UMyWidgetMenu::StaticClass(), "GetCurrentProfile", {"ReturnValue"}},
        {UMyWidgetMenu::StaticClass(), "SetCurrentProfile", {"profile"}},
        {UMyWidgetMenu::StaticClass(), "GetCurrentVolume", {"ReturnValue"}},
        {UMyWidgetMenu::StaticClass(), "SetCurrentVolume", {"_volume"}},
        {UMyWidgetMenu::StaticClass(), "GetKeyByName", {"name", "ReturnValue"}},
        {UKeyMapping::StaticClass(), "OpenJsonFile", {"name", "referenceMap", "ReturnValue"}},
        {UKeyMapping::StaticClass(), "ModifyJsonKey", {"oldKey", "newKey"}},
        {UKeyMapping::StaticClass(), "WriteJsonKey", {}},
        {UOptions::StaticClass(), "LoadVolume", {"data", "ReturnValue"}},
        {UOptions::StaticClass(), "SaveVolume", {"_vol", "data"}},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Function);
        // The search climbs to the parent classes, so finding the function does not yet show which
        // class declares it; the owner check below does.
        UFunction* Function = UOptions::StaticClass()->FindFunctionByName(FName(Case.Function));
        ASSERT_NE(Function, nullptr);
        EXPECT_EQ(Function->GetOwnerClass(), Case.Class);
        // Private in C++ and still callable from Blueprints: both flags have to be set.
        EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_BlueprintCallable | FUNC_Private));
        // Names compare without case, as the engine's names do (a spelling is the first the process made).
        std::vector<FString> Params;
        for (FProperty* Param : Function->GetProperties())
            Params.push_back(Param->GetName());
        std::vector<FString> Expected;
        for (const std::string& Name : Case.Params)
            Expected.push_back(FString(Name));
        EXPECT_EQ(Params, Expected);
    }
    UFunction* Reapper = UOptions::StaticClass()->FindFunctionByName(FName("ReapperMenu"));
    ASSERT_NE(Reapper, nullptr);
    EXPECT_TRUE(Reapper->HasAllFunctionFlags(FUNC_BlueprintCallable | FUNC_BlueprintEvent));
    // Unlike the functions in the table, this event is not private.
    EXPECT_FALSE(Reapper->HasAnyFunctionFlags(FUNC_Private));
}

TEST_F(MenuReflectionTest, TheVolumeDelegateAndTheAxisStructureAreForBlueprints)
{
    FProperty* Delegate = UKeyMapping::StaticClass()->FindPropertyByName(FName("FVolumeDelegate"));
    ASSERT_NE(Delegate, nullptr);
    EXPECT_TRUE(Delegate->HasAnyPropertyFlags(CPF_BlueprintVisible));
    ASSERT_NE(Delegate->SignatureFunction, nullptr);
    // The registered signature carries the suffix "__DelegateSignature" after the delegate's own
    // name.
    EXPECT_EQ(Delegate->SignatureFunction->GetName(), FString("Volume__DelegateSignature"));

    UScriptStruct* Struct = StaticStructOf<FIsAxisMapping>();
    EXPECT_EQ(Struct->GetName(), FString("IsAxisMapping"));
    std::vector<std::string> Members;
    for (FProperty* Member : Struct->GetProperties())
    {
        Members.push_back(Member->GetName().ToUtf8());
        EXPECT_TRUE(Member->HasAnyPropertyFlags(CPF_BlueprintVisible));
        // Visible without the read-only bit means that Blueprints can write the member as well as
        // read it.
        EXPECT_FALSE(Member->HasAnyPropertyFlags(CPF_BlueprintReadOnlyBit));
    }
    EXPECT_EQ(Members, (std::vector<std::string>{"bIsAxis", "MappingScale"}));
    // Default construction gives a scale of 1, so an untouched mapping leaves its input unscaled.
    const FIsAxisMapping Defaults;
    EXPECT_FALSE(Defaults.bIsAxis);
    EXPECT_EQ(Defaults.MappingScale, 1.f);
}
