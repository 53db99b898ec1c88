/*
 * Compares what the game module registers with the engine against tables of expected classes,
 * enumerations, delegate signatures and events. The checks run both ways: a registered type has to
 * match its entry, and a type in the package without an entry fails the test. An entry whose type
 * is not registered is passed over, so the tables can list more than the program contains. The
 * lookup helpers return null for such names and go through the running engine, so the fixture has
 * to have started it first.
 */
#include "EngineTestFixture.h"
#include "ModuleManager.h"
#include "Quobel.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// Short names for the engine's class flags, to keep the tables below readable.
constexpr uint32 Exported = CLASS_RequiredAPI;
constexpr uint32 Minimal = CLASS_MinimalAPI;
constexpr uint32 Abstract = CLASS_Abstract;
constexpr uint32 Interface = CLASS_Interface;
constexpr uint32 Config = CLASS_Config;
constexpr uint32 DefaultConfig = CLASS_DefaultConfig;
constexpr uint32 Transient = CLASS_Transient;
constexpr uint32 NotPlaceable = CLASS_NotPlaceable;
constexpr uint32 Instanced = CLASS_DefaultToInstanced;
constexpr uint32 InlineNew = CLASS_EditInlineNew;
// The mask applied before comparing class flags. A flag outside it is ignored, so a flag used in
// the class table has to be added here too, or its entries can never match.
constexpr uint32 NotedFlags = Exported | Minimal | Abstract | Interface | Config | DefaultConfig | Transient |
                              NotPlaceable | Instanced | InlineNew;

// One expected class. The same layout serves the module's own classes and the engine bases, though
// their flags are compared under different masks.
struct FClassEntry
{
    const char* Name; // registered name, without the prefix letter
    // Registered name of the direct parent, again without its prefix letter; the test for engine
    // bases does not compare it.
    const char* Parent;
    uint32 Flags; // declared and inherited flags of note
    // The configuration name the class ends up with, whether declared or inherited: the entries
    // derived from Character have "Game", those derived from Actor have "Engine", apart from the
    // HUD.
    const char* ConfigName;
};

// Every class of the package. Entries are checked once their class is built.
const FClassEntry GClasses[] = {
    {"FirstPersonCharacter", "Character", Exported, "Game"},
    {"QuobelGameMode", "GameModeBase", Minimal | Transient | NotPlaceable, "Game"},
    {"QuobelHUD", "HUD", Config | Transient | NotPlaceable, "Game"},
    {"SurvivalGameMode", "GameModeBase", Minimal | Transient | NotPlaceable, "Game"},
    {"Area", "Object", Exported, "Engine"},
    {"Climbing", "ActorComponent", Exported | Config | Instanced, "Engine"},
    {"HookComponent", "ActorComponent", Exported | Config | Instanced, "Engine"},
    {"HookPointComponent", "ActorComponent", Exported | Config | Instanced, "Engine"},
    {"Interactable", "Interface", Interface | Abstract | Minimal, "Engine"},
    {"LifeSystem", "ActorComponent", Exported | Config | Instanced, "Engine"},
    {"ManaSystem", "ActorComponent", Exported | Config | Instanced, "Engine"},
    {"PlayerAttack", "ActorComponent", Exported | Config | Instanced, "Engine"},
    {"PlayerCharacterAttributeSet", "AttributeSet", Exported | Instanced, "Engine"},
    {"PlayerInteraction", "ActorComponent", Exported | Config | Instanced, "Engine"},
    {"PostProcessController", "ActorComponent", Exported | Config | Instanced, "Engine"},
    {"LightSensorComponent", "ActorComponent", Exported | Config | Instanced, "Engine"},
    {"Usable", "Interface", Interface | Abstract | Minimal, "Engine"},
    {"AISpawnPoint", "Actor", Exported, "Engine"},
    {"Sentinel_AI", "Character", Exported, "Game"},
    {"Sentinel_AIController", "AIController", Exported | NotPlaceable, "Engine"},
    {"SplinePath", "Actor", Exported, "Engine"},
    {"AIManager", "Object", Exported, "Engine"},
    {"ActivateTorch", "BTTaskNode", Exported, "Game"},
    {"CanInteract", "BTTaskNode", Exported, "Game"},
    {"CustomCrowdManager", "CrowdManager", Exported | Config | DefaultConfig | Transient, "Engine"},
    {"Sentinel_AI_Dead", "ActorComponent", Exported | Config | Instanced, "Engine"},
    {"TargetType", "ActorComponent", Exported | Config | Instanced, "Engine"},
    {"TaskAttack", "BTTaskNode", Exported, "Game"},
    {"Door", "Actor", Exported, "Engine"},
    {"LightEmitter", "Actor", Exported | Abstract, "Engine"},
    {"PointLightEmitter", "LightEmitter", Exported, "Engine"},
    {"SoundCinematicSanctuary", "Actor", Exported, "Engine"},
    {"SoundManager", "Actor", Exported, "Engine"},
    {"SpotLightEmitter", "LightEmitter", Exported, "Engine"},
    {"SwitchSoundZone", "Actor", Exported, "Engine"},
    {"Torch", "Actor", Exported, "Engine"},
    {"Trap", "Actor", Exported, "Engine"},
    {"Character_SoundManager", "ActorComponent", Exported | Config | Instanced, "Engine"},
    {"Enemy_SoundManager", "ActorComponent", Exported | Config | Instanced, "Engine"},
    {"LightEmitterComponent", "ActorComponent", Exported | Config | Instanced, "Engine"},
    {"SoundDoorManager", "ActorComponent", Exported | Config | Instanced, "Engine"},
    {"EndGameWidget", "UserWidget", Exported | InlineNew | Instanced, "Engine"},
    {"HookPointWidgetBase", "UserWidget", Exported | InlineNew | Instanced, "Engine"},
    {"MyWidgetMenu", "UserWidget", Exported | InlineNew | Instanced, "Engine"},
    {"KeyMapping", "MyWidgetMenu", Exported | InlineNew | Instanced, "Engine"},
    {"Options", "KeyMapping", Exported | InlineNew | Instanced, "Engine"},
};

// Classes that implement the interaction interface natively.
const char* const GInteractableImplementers[] = {"Door", "Torch", "Trap", "HookPointComponent"};

// One expected enumeration, found by the name it is registered under, prefix included where it has
// one.
struct FEnumEntry
{
    const char* Name;
    // True for an enum class, whose value names are registered with the type in front, and false
    // for a plain enum, whose value names stand alone.
    bool bScoped;
    // Compared directly with NumEnums, so it counts every value the enumeration registers.
    int32 NumValues;
};

// An enumeration added to the module needs an entry here, or the sweep at the end of its test
// fails. The same holds for a changed number of values.
const FEnumEntry GEnums[] = {
    {"AbilityInput", true, 5},
    {"EAreaName", false, 2},
    {"EAttackSide", true, 3},
    {"EDebugTest", true, 3},
    {"EInteractionTypesTrap", false, 3},
    {"EQuobelMovementType", true, 3},
    {"ESentinelBuffEnum", true, 4},
    {"ESentinelState", true, 5},
    {"ESentinelType", true, 3},
    {"ETargetEnum", true, 3},
    {"ETrapType", true, 2},
    {"EWaveState", false, 5},
    {"InteractionPlayerTypes", false, 10},
    {"InteractionTypes", false, 10},
};

// The delegate types declared outside any class, in their registration order.
const char* const GSignatures[] = {"OnUnlockedSignature__DelegateSignature",
                                   "MaxExposureSignature__DelegateSignature",
                                   "OnOpenedSignature__DelegateSignature", "Volume__DelegateSignature"};

// Engine bases and the flags of note that the module's classes inherit from them.
const FClassEntry GEngineBases[] = {
    {"Actor", "Object", 0, "Engine"},
    {"Character", "Pawn", 0, "Game"},
    {"GameModeBase", "Info", Transient | NotPlaceable, "Game"},
    {"HUD", "Actor", Config | Transient | NotPlaceable, "Game"},
    {"ActorComponent", "Object", Config | Instanced | Abstract, "Engine"},
    {"UserWidget", "Widget", InlineNew | Instanced, "Engine"},
    {"AIController", "Controller", NotPlaceable, "Engine"},
    {"AttributeSet", "Object", Instanced, "Engine"},
    {"BTTaskNode", "BTNode", 0, "Game"},
    {"CrowdManager", "CrowdManagerBase", Config | DefaultConfig | Transient, "Engine"},
};

UPackage* QuobelPackage()
{
    // Looked up on each call and not kept in a static, so that no pointer outlives the engine it
    // came from.
    return FEngine::Get().FindPackage(FString(Quobel::PackageName));
}

UClass* FindInPackage(const char* Name)
{
    // Builds a path such as "/Script/Quobel.Door". The result is null when the package has no
    // class of that name, which callers use to skip an entry.
    return FindClassByPath(FString(Quobel::PackageName) + FString(".") + FString(Name));
}

UEnum* FindEnum(const char* Name)
{
    // The package is compared as well as the name, so an engine enumeration with the same name is
    // not taken for the module's.
    for (UEnum* Enum : FEngine::Get().GetEnums())
        if (Enum->GetOutermost() == QuobelPackage() && Enum->GetName() == FString(Name))
            return Enum;
    return nullptr;
}

UClass* FindEngineClass(const char* Name)
{
    // Searches by name outside the module's package, since the engine's classes may live in
    // several packages. The comparison respects case, unlike FString's ==.
    for (UClass* Class : FEngine::Get().GetNativeClasses())
        if (Class->GetName().Equals(FString(Name), ESearchCase::CaseSensitive) &&
            Class->GetOutermost() != QuobelPackage())
            return Class;
    return nullptr;
}
} // namespace

using ReflectionPackageTest = FEngineTest;

TEST_F(ReflectionPackageTest, TheModuleIsThePrimaryGameModuleWithTheDefaultImplementation)
{
    IModuleInterface* Module = Engine->GetModuleManager().GetModule(FName("Quobel"));
    ASSERT_NE(Module, nullptr) << "loaded at start-up from the statically linked list";
    EXPECT_TRUE(Module->IsGameModule());
    EXPECT_TRUE(Module->SupportsDynamicReloading());
    EXPECT_TRUE(Module->SupportsAutomaticShutdown());
    // Found by a static call on the list of linked modules, apart from the loaded instance checked
    // above.
    const FStaticallyLinkedModule* Primary = FModuleManager::FindPrimaryGameModule();
    ASSERT_NE(Primary, nullptr);
    EXPECT_STREQ(Primary->Name, "Quobel");
    EXPECT_EQ(FString(FApp::GetProjectName()), FString("Quobel"));
}

TEST_F(ReflectionPackageTest, ThePackageIsCompiledIn)
{
    ASSERT_NE(QuobelPackage(), nullptr);
    EXPECT_TRUE(QuobelPackage()->HasAnyPackageFlags(PKG_CompiledIn));
    // Ties the constant used by the helpers to the literal path, so a change of the package name
    // shows up here.
    EXPECT_EQ(FindObject<UPackage>(FString("/Script/Quobel")), QuobelPackage());
}

TEST_F(ReflectionPackageTest, EveryBuiltClassMatchesItsEntry)
{
    // Collects the names of all entries, including those skipped below, for the reverse check
    // after the loop.
    std::set<std::string> Listed;
    for (const FClassEntry& Entry : GClasses)
    {
        Listed.insert(Entry.Name);
        UClass* Class = FindInPackage(Entry.Name);
        if (!Class)
            continue;
        SCOPED_TRACE(Entry.Name);
        // An assertion and not an expectation, because the next line dereferences the parent; a
        // failure here ends the whole test and leaves the later entries unchecked.
        ASSERT_NE(Class->GetSuperClass(), nullptr);
        EXPECT_EQ(Class->GetSuperClass()->GetName(), FString(Entry.Parent));
        // Equality and not a test for set bits: an extra flag within the mask fails as surely as
        // an absent one. Door, for example, has to show the exported flag and no other of note.
        EXPECT_EQ(Class->ClassFlags & NotedFlags, Entry.Flags);
        EXPECT_EQ(Class->GetConfigName(), FName(Entry.ConfigName));
        // The default object has to exist too, which shows that the class could be constructed and
        // not merely registered.
        EXPECT_NE(Class->GetDefaultObject(), nullptr);
    }
    // Nothing is registered in the package that the census does not know.
    for (UClass* Class : Engine->GetNativeClasses())
        if (Class->GetOutermost() == QuobelPackage())
        {
            // The set compares with case, so a class registered with another spelling than its
            // entry fails here even though the comparisons by FString would accept it.
            EXPECT_TRUE(Listed.count(Class->GetName().ToUtf8())) << Class->GetName().ToUtf8();
        }
}

TEST_F(ReflectionPackageTest, NativeInterfaceImplementersListTheInterface)
{
    UClass* Interactable = FindInPackage("Interactable");
    // With no interface class there is nothing to compare against, so the test is reported as
    // skipped and not as passed.
    if (!Interactable)
        GTEST_SKIP() << "the interaction interface is not built yet";
    for (const char* Name : GInteractableImplementers)
        if (UClass* Class = FindInPackage(Name))
        {
            // Implementing the interface in C++ is not enough for the engine's own queries; it has
            // to be listed in the class's reflection data, which this call reads.
            EXPECT_TRUE(Class->ImplementsInterface(Interactable)) << Name;
        }
}

TEST_F(ReflectionPackageTest, EveryBuiltEnumerationMatchesItsEntry)
{
    std::set<std::string> Listed;
    for (const FEnumEntry& Entry : GEnums)
    {
        Listed.insert(Entry.Name);
        UEnum* Enum = FindEnum(Entry.Name);
        if (!Enum)
            continue;
        SCOPED_TRACE(Entry.Name);
        // The form decides how value names are built, so it is checked before the names.
        EXPECT_EQ(Enum->GetCppForm(), Entry.bScoped ? UEnum::ECppForm::EnumClass : UEnum::ECppForm::Regular);
        EXPECT_EQ(Enum->NumEnums(), Entry.NumValues);
        // For ESentinelState the prefix is "ESentinelState::". Each value of a scoped enumeration
        // has to start with it and no value of a plain one may, so the comparison with bScoped
        // covers both directions.
        const FString Prefix = FString(Entry.Name) + FString("::");
        for (int32 Index = 0; Index < Enum->NumEnums(); ++Index)
            EXPECT_EQ(Enum->GetNameByIndex(Index).ToString().StartsWith(Prefix, ESearchCase::CaseSensitive),
                      Entry.bScoped);
    }
    for (UEnum* Enum : Engine->GetEnums())
        if (Enum->GetOutermost() == QuobelPackage())
        {
            // Reports an enumeration in the package that the table does not list, with its name as
            // the message.
            EXPECT_TRUE(Listed.count(Enum->GetName().ToUtf8())) << Enum->GetName().ToUtf8();
        }
}

TEST_F(ReflectionPackageTest, AreaNamesAreRegisteredUnderTheirOwnNames)
{
    UEnum* Enum = FindEnum("EAreaName");
    ASSERT_NE(Enum, nullptr);
    // EAreaName is a plain enumeration, so the value is "Area_1" and not "EAreaName::Area_1". The
    // numbers start at 0 while the names start at 1.
    EXPECT_EQ(Enum->GetNameByValue(0), FName("Area_1"));
    EXPECT_EQ(Enum->GetNameByValue(1), FName("Area_2"));
}

TEST_F(ReflectionPackageTest, TheFourDelegateSignaturesAreInThePackageInOrder)
{
    // Keeps the order in which the engine lists them, leaving out signatures from other packages.
    TArray<FString> InPackage;
    for (UFunction* Signature : Engine->GetDelegateSignatures())
        if (Signature->GetOutermost() == QuobelPackage())
            InPackage.Add(Signature->GetName());
    // The count is asserted first because the loop below indexes four elements in both lists.
    ASSERT_EQ(InPackage.Num(), 4);
    for (int32 Index = 0; Index < 4; ++Index)
        EXPECT_EQ(InPackage[Index], FString(GSignatures[Index]));
    // Takes a closer look at the first signature alone: one parameter, named AreaName.
    for (UFunction* Signature : Engine->GetDelegateSignatures())
        if (Signature->GetName() == FString(GSignatures[0]))
        {
            // Guards the access to element 0 in the following lines.
            ASSERT_EQ(Signature->NumParms(), 1);
            EXPECT_EQ(Signature->GetProperties()[0]->GetName(), FString("AreaName"));
            // Compares pointers, so the parameter has to refer to the very enumeration registered
            // in the package and not to one that merely has its name.
            EXPECT_EQ(Signature->GetProperties()[0]->Enum, FindEnum("EAreaName"));
        }
}

TEST_F(ReflectionPackageTest, TheStructureIsRegisteredWhenBuilt)
{
    // Passes when the package has no structure. Any structure it does have must be this one, so
    // adding another to the module means changing this test.
    for (UScriptStruct* Struct : Engine->GetStructs())
        if (Struct->GetOutermost() == QuobelPackage())
        {
            EXPECT_EQ(Struct->GetName(), FString("IsAxisMapping"));
            EXPECT_NE(Struct->FindPropertyByName(FName("bIsAxis")), nullptr);
            EXPECT_NE(Struct->FindPropertyByName(FName("MappingScale")), nullptr);
        }
}

TEST_F(ReflectionPackageTest, EngineBasesCarryTheFlagsTheModuleInherits)
{
    for (const FClassEntry& Entry : GEngineBases)
    {
        UClass* Class = FindEngineClass(Entry.Name);
        if (!Class)
            continue; // an engine service that a later part of the game brings
        SCOPED_TRACE(Entry.Name);
        // Only flags that a subclass inherits are compared, plus the interface flag, which no
        // entry here has, so a base that is an interface would fail. Abstract is taken out of the
        // expected value: ActorComponent is listed with Config, Instanced and Abstract, but its
        // abstract flag does not pass to the module's components.
        EXPECT_EQ(Class->ClassFlags & (CLASS_Inherit | CLASS_Interface),
                  Entry.Flags & ~Abstract & CLASS_Inherit);
        EXPECT_EQ(Class->GetConfigName(), FName(Entry.ConfigName));
    }
}

TEST_F(ReflectionPackageTest, EveryBlueprintEventIsRegisteredWithItsClass)
{
    // The module's Blueprint events and interface events, with the class that declares each.
    const struct
    {
        const char* Event;
        // The declaring class, not one that inherits the event: ReapperMenu is listed under
        // MyWidgetMenu although Options has it too.
        const char* Class;
    } Events[] = {{"FindSoundManager", "SurvivalGameMode"},
                  {"OnGameEndEvent", "SurvivalGameMode"},
                  {"OnNewWave", "SurvivalGameMode"},
                  {"OnWaveTenEvent", "SurvivalGameMode"},
                  {"OpenDoor", "Door"},
                  {"OnAddBuffBP", "Sentinel_AI"},
                  {"OnDeBuffBP", "Sentinel_AI"},
                  {"ShutDownLights", "SoundCinematicSanctuary"},
                  {"ZoomCam", "SoundCinematicSanctuary"},
                  {"TransitionSound", "SwitchSoundZone"},
                  {"InstantiateTorch", "Torch"},
                  {"InteractBP", "Torch"},
                  {"SetActiveTorch", "Torch"},
                  {"OnActivation", "Trap"},
                  {"OnAttack", "Trap"},
                  {"OnDesactivation", "Trap"},
                  {"OnRecharging", "Trap"},
                  {"ReapperMenu", "MyWidgetMenu"},
                  {"CanInteract", "Interactable"},
                  {"Interact", "Interactable"},
                  {"Begin", "Usable"},
                  {"CanUse", "Usable"},
                  {"End", "Usable"},
                  {"Tick", "Usable"},
                  {"TryUse", "Usable"}};
    for (const auto& Entry : Events)
        if (UClass* Class = FindInPackage(Entry.Class))
        {
            SCOPED_TRACE(Entry.Event);
            UFunction* Function = Class->FindFunctionByName(FName(Entry.Event));
            // Stops the test at the first event that is not found, since the lines after it use
            // the pointer.
            ASSERT_NE(Function, nullptr);
            // Both flags are required: one marks the function as an event, the other lets a
            // Blueprint provide its body.
            EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Event | FUNC_BlueprintEvent));
            // The lookup also finds inherited functions, so this comparison is what proves that
            // the event is declared in the listed class.
            EXPECT_EQ(Function->GetOwnerClass(), Class);
        }
}
