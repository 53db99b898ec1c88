/*
 * Exercises the level loader by giving it JSON levels, as text or as files, and checking either
 * its error messages or the world it builds. The reflected enums, structure, component and actors
 * at the top exist to be named in those levels; the registration blocks decide which of their
 * members a level may set. The fixture starts an engine with a blueprint and an asset made from
 * these types, creates a world and counts the actors spawned in it. Refused levels must report the
 * fault and leave the world empty. Accepted ones must have their values in place when
 * OnConstruction runs, so the actor copies what it sees there into fields that are checked later.
 */
#include "EngineTestFixture.h"

#include "ActorComponent.h"
#include "BlueprintBuilder.h"
#include "CoreStructs.h"
#include "CoreUObject.h"
#include "FileHelper.h"
#include "LevelLoader.h"
#include "Reflection.h"
#include "World.h"

#include <fstream>
#include <functional>

// Reflected types that a level file sets: one property of each kind, with each kind of edit flag.

enum class ELevelTestMode : uint8
{
    // The values 0, 1 and 2 are repeated by hand in IMPLEMENT_ENUM below, so both lists have to
    // change together. Levels use either form: "Swim" gives Swim, the number 2 gives Fly, and 9 is
    // refused because it matches no entry.
    Walk,
    Swim,
    Fly,
};
DECLARE_ENUM(ELevelTestMode)

enum ELevelTestPlain : uint8
{
    // An unscoped enumeration, held by the actor through TEnumAsByte. A level may write "LTP_High"
    // or "ELevelTestPlain::LTP_High", but the same enumerator behind another enumeration's name is
    // refused.
    LTP_Low,
    LTP_High,
};
DECLARE_ENUM(ELevelTestPlain)

struct FLevelTestSettings
{
    // The starting values matter: a level that sets just Count must leave Label at "default",
    // which shows that a structure is filled member by member and not replaced as a whole.
    int32 Count = 0;
    FString Label = FString("default");
    bool operator==(const FLevelTestSettings& Other) const = default;
};
DECLARE_STRUCT(FLevelTestSettings)

class ULevelTestAsset : public UObject
{
    // The base is UObject and not AActor. This lets the class serve as a valid value for an asset
    // property and also as a wrong class, both for a placed actor and for a TSubclassOf<AActor>
    // property.
    DECLARE_CLASS(ULevelTestAsset, UObject)
public:
    ULevelTestAsset() = default;
};

// A component that a level reaches through an actor's "components" object. It is used in two ways:
// as Gadget, made by the actor's constructor, and as Extra, added by the blueprint. Radius may be
// edited and Fixed may not, so both outcomes can be checked on one component.
class ULevelTestComponent : public UActorComponent
{
    DECLARE_CLASS(ULevelTestComponent, UActorComponent)
public:
    ULevelTestComponent() = default;
    float Radius = 1.f;
    int32 Fixed = 3;
};

// The actor that most levels here place. Its first group of fields is registered for reflection
// and covers the property kinds and edit flags; the "AtConstruction" group is not registered, so a
// level can't reach it, and records what OnConstruction found.
class ALevelTestActor : public AActor
{
    DECLARE_CLASS(ALevelTestActor, AActor)
public:
    ALevelTestActor()
    {
        // The root is what makes "location", "rotation" and "scale" acceptable for this class. A
        // plain AActor has none, and the same keys are refused there.
        RootComponent = CreateDefaultSubobject<USceneComponent>(FName("Root"));
        // The subobject name is the key a level uses under "components", so renaming it here
        // breaks the levels that say "Gadget".
        Gadget = CreateDefaultSubobject<ULevelTestComponent>(FName("Gadget"));
    }

    bool bFlag = false;
    int32 Price = 0;
    uint8 Level = 0;
    float Speed = 0.f;
    double Weight = 0.0;
    ELevelTestMode Mode = ELevelTestMode::Walk;
    TEnumAsByte<ELevelTestPlain> Plain = LTP_Low;
    FName Id;
    FString Label;
    FText Title;
    FVector Offset = FVector::ZeroVector;
    FRotator Facing = FRotator::ZeroRotator;
    FColor Tint;
    FLinearColor Glow;
    FLevelTestSettings Settings;
    AActor* Target = nullptr;
    TArray<AActor*> Paths;
    TWeakObjectPtr<AActor> Watched;
    // Narrower than Target on purpose of type checking: a reference to a plain AActor would fit
    // Target but is refused here, with a message naming both classes.
    ALevelTestActor* Partner = nullptr;
    ULevelTestAsset* Asset = nullptr;
    TSubclassOf<AActor> SpawnClass;
    TArray<int32> Numbers;
    TMap<FName, int32> Prices;
    int32 VisibleOnly = 0;
    int32 DefaultsOnly = 0;
    int32 ScriptOnly = 0;
    ULevelTestComponent* Gadget = nullptr;

    // What construction saw: the level's values must be in place by then.
    int32 ConstructionCount = 0;
    // The -1 values mean "not recorded". They differ from results that construction could really
    // see, such as a price of 0 or an empty Paths array.
    int32 PriceAtConstruction = -1;
    AActor* TargetAtConstruction = nullptr;
    int32 PathsAtConstruction = -1;
    float GadgetRadiusAtConstruction = -1.f;
    float ExtraRadiusAtConstruction = -1.f;
    bool bTaggedAtConstruction = false;

    // Copies the current values at the moment of construction. Comparing the finished actor alone
    // would not show whether a value arrived before or after this call; these copies do. The
    // counter shows in addition that construction ran exactly once.
    void OnConstruction(const FTransform& Transform) override
    {
        Super::OnConstruction(Transform);
        ++ConstructionCount;
        PriceAtConstruction = Price;
        TargetAtConstruction = Target;
        PathsAtConstruction = Paths.Num();
        GadgetRadiusAtConstruction = Gadget ? Gadget->Radius : -1.f;
        // Extra exists on the blueprint class but not on the native one, where the lookup finds
        // nothing and the recorded radius stays -1. The static_cast does no check, so the name
        // "Extra" must stay reserved for a ULevelTestComponent.
        if (auto* Extra = static_cast<ULevelTestComponent*>(GetDefaultSubobjectByName(FName("Extra"))))
            ExtraRadiusAtConstruction = Extra->Radius;
        bTaggedAtConstruction = ActorHasTag(FName("Climbable"));
    }
};

// Abstract through the class flag set in RegisterClass, not through a pure virtual function. The
// C++ compiler would accept an instance, so a refusal has to come from the reflected flag. It is
// tried both as a placed actor and as the value of a class property.
class ALevelTestAbstract : public AActor
{
    DECLARE_CLASS(ALevelTestAbstract, AActor)
public:
    ALevelTestAbstract() = default;
};

// The third argument is true for the scoped enumeration and false for the plain one, in step with
// their C++ declarations. The names listed here are the ones that levels must spell.
IMPLEMENT_ENUM(ELevelTestMode, "/Script/QuobelTests", true, {"Walk", 0}, {"Swim", 1}, {"Fly", 2})
IMPLEMENT_ENUM(ELevelTestPlain, "/Script/QuobelTests", false, {"LTP_Low", 0}, {"LTP_High", 1})

IMPLEMENT_STRUCT(FLevelTestSettings, "/Script/QuobelTests")
{
    // Registration makes a member known by name to the loader. A key with no registered member,
    // such as "Countt", is an error and is not skipped.
    S.Property(MEMBER(Count));
    S.Property(MEMBER(Label));
}

IMPLEMENT_CLASS(ULevelTestAsset, "/Script/QuobelTests")
void ULevelTestAsset::RegisterClass(TClassBuilder<ULevelTestAsset>&) {}

IMPLEMENT_CLASS(ULevelTestComponent, "/Script/QuobelTests")
void ULevelTestComponent::RegisterClass(TClassBuilder<ULevelTestComponent>& C)
{
    // The flags set the two cases apart: "Radius": 5 is accepted from a level, while "Fixed": 1 is
    // refused as not editable on instances.
    C.Property(MEMBER(Radius), CPF_EditAnywhere);
    C.Property(MEMBER(Fixed), CPF_VisibleAnywhere);
}

IMPLEMENT_CLASS(ALevelTestActor, "/Script/QuobelTests")
void ALevelTestActor::RegisterClass(TClassBuilder<ALevelTestActor>& C)
{
    // From here to SpawnClass the flags allow editing on a placed instance. A new property needs a
    // line here as well as a field, or a level that names it gets "no such property".
    C.Property(MEMBER(bFlag), CPF_EditAnywhere);
    C.Property(MEMBER(Price), CPF_EditAnywhere | CPF_BlueprintReadWrite);
    C.Property(MEMBER(Level), CPF_EditAnywhere);
    C.Property(MEMBER(Speed), CPF_EditAnywhere);
    C.Property(MEMBER(Weight), CPF_EditAnywhere);
    C.Property(MEMBER(Mode), CPF_EditAnywhere);
    C.Property(MEMBER(Plain), CPF_EditAnywhere);
    C.Property(MEMBER(Id), CPF_EditAnywhere);
    C.Property(MEMBER(Label), CPF_EditAnywhere);
    C.Property(MEMBER(Title), CPF_EditAnywhere);
    C.Property(MEMBER(Offset), CPF_EditAnywhere);
    C.Property(MEMBER(Facing), CPF_EditAnywhere);
    C.Property(MEMBER(Tint), CPF_EditAnywhere);
    C.Property(MEMBER(Glow), CPF_EditAnywhere);
    C.Property(MEMBER(Settings), CPF_EditAnywhere);
    C.Property(MEMBER(Target), CPF_EditAnywhere);
    // Editable on instances alone, not in class defaults. A level describes instances, so this
    // flag must be accepted just as CPF_EditAnywhere is.
    C.Property(MEMBER(Paths), CPF_EditInstanceOnly);
    C.Property(MEMBER(Watched), CPF_EditAnywhere);
    C.Property(MEMBER(Partner), CPF_EditAnywhere);
    C.Property(MEMBER(Asset), CPF_EditAnywhere);
    C.Property(MEMBER(SpawnClass), CPF_EditAnywhere);
    C.Property(MEMBER(Numbers), CPF_EditAnywhere);
    C.Property(MEMBER(Prices), CPF_EditAnywhere);
    // The last three properties are refused from a level, each for its own reason: visible only,
    // class defaults only, and no edit flag at all. ScriptOnly shows that CPF_BlueprintReadWrite
    // by itself grants no right to edit; Price has that flag too, but also CPF_EditAnywhere.
    C.Property(MEMBER(VisibleOnly), CPF_VisibleAnywhere);
    C.Property(MEMBER(DefaultsOnly), CPF_EditDefaultsOnly);
    C.Property(MEMBER(ScriptOnly), CPF_BlueprintReadWrite);
}

IMPLEMENT_CLASS(ALevelTestAbstract, "/Script/QuobelTests")
void ALevelTestAbstract::RegisterClass(TClassBuilder<ALevelTestAbstract>& C)
{
    // This flag is what the "is abstract" errors depend on. Without it the class would be an
    // ordinary placeable actor.
    C.Flags(CLASS_Abstract);
}

namespace
{
// Whether this engine build can fill map properties from a level.
template <typename P>
concept CCanAssignMaps = requires(const P& Property, void* Value, int32 Num,
                                  const std::function<bool(int32, void*, void*)>& Fill)
{
    // The concept asks just whether this call compiles; nothing is run. If MapAssign is absent or
    // takes other arguments, the result is false and the map test is skipped instead of breaking
    // the build.
    Property.MapAssign(Value, Num, Fill);
};

// Makes the content that levels name by path. The blueprint differs from its native parent in two
// ways that can be observed: it has the extra component, and its Price starts at 7 instead of 0. A
// price of 7 therefore proves that blueprint defaults were applied.
void RegisterLevelTestContent(FEngine& Engine)
{
    Engine.CreateBlueprint<ALevelTestActor>("/Game/Tests/BP_LevelTest")
        .AddComponent<ULevelTestComponent>("Extra")
        .Default("Price", 7);
    Engine.CreateAsset<ULevelTestAsset>("/Game/Tests/A_Thing");
}

// Holds one world, one loader and a spawn counter for a test. Load and Actor wrap the loader so
// that a test can deal in plain text and names.
class FLevelLoaderTest : public FEngineTest
{
protected:
    void SetUp() override
    {
        // The content function goes in at engine start, so the blueprint and the asset exist
        // before any level refers to them.
        StartEngine({&RegisterLevelTestContent});
        World = UWorld::CreateWorld();
        // The counter is hooked up right after the world is made and before any load, so it sees
        // the actors that a load spawns, including one that would be removed again before the load
        // returns.
        World->OnActorSpawned.AddLambda([this](AActor*) { ++Spawned; });
    }

    // The path is a label for messages here, since the text comes from the argument. The expected
    // errors begin with "Levels/Bad.json: " for that reason.
    bool Load(const char* Text)
    {
        return Loader.LoadFromString(World, FString(Text), FString("Levels/Bad.json"));
    }
    // The cast yields null when the actor found is of another class, so a caller has to check the
    // result before using it. Player starts need Loader.FindActor directly, because they are not
    // of the default type.
    template <typename T = ALevelTestActor> T* Actor(const char* Name) const
    {
        return Cast<T>(Loader.FindActor(FName(Name)));
    }

    UWorld* World = nullptr;
    FLevelLoader Loader;
    int32 Spawned = 0;
};

// A level with one good actor "Good" and one actor "A" whose fields are filled in.
std::string OneActor(const std::string& Fields)
{
    // Fields follows a comma and must hold at least one key, without a leading or trailing comma,
    // or the JSON is malformed. "Good" has two uses: it is a valid target for references, and it
    // must stay unspawned when "A" is at fault.
    return R"({"actors": [{"class": "/Script/QuobelTests.LevelTestActor", "name": "Good"},
                         {"name": "A", )" +
           Fields + "}]}";
}
std::string WithProperties(const std::string& Properties)
{
    // Takes the inside of the "properties" object. For example, "Price": 1.5 becomes an actor "A"
    // of the native test class with {"Price": 1.5} as its properties.
    return OneActor(R"("class": "/Script/QuobelTests.LevelTestActor", "properties": {)" + Properties + "}");
}

// One refused level. Expected need not be the whole message: it is looked for inside the reported
// errors, so a case can leave out the file or actor prefix.
struct FBadLevel
{
    const char* Case;
    // A std::string, because many of the texts are joined at run time by OneActor and
    // WithProperties, and this object has to own the result.
    std::string Text;
    const char* Expected;
};

// Loading is all or nothing: whatever the fault, and however late in the file it stands, no actor
// may have been spawned, not even the sound one beside it.
TEST_F(FLevelLoaderTest, BadLevelsSayWhatIsWrongAndSpawnNothing)
{
    // Byte offsets count from 0 and columns from 1: in the repeated-key case the second "actors"
    // opens at byte 15, which is column 16. Names and keys are compared without regard to case, so
    // "a" repeats "A" and "price" repeats "Price". Player starts and actors share one set of
    // names. Numbers are checked against the range of the property and not wrapped: 3000000000
    // exceeds 2147483647, and 300 does not fit a byte.
    const std::vector<FBadLevel> Cases = {
        {"malformed JSON", R"({"actors": [)", "Levels/Bad.json: malformed JSON at byte"},
        {"not an object", "[1, 2]", "expected a JSON object at the top level"},
        {"repeated key", R"({"actors": [], "actors": []})",
         "Levels/Bad.json: malformed JSON at byte 15 (line 1, column 16): duplicate key \"actors\""},
        {"keys differing in case", WithProperties(R"("Price": 1, "price": 2)"),
         "duplicate key \"price\" (the object has \"Price\" already; keys ignore case)"},
        {"unknown top-level key", R"({"actorz": []})", "Levels/Bad.json: unknown key \"actorz\""},
        {"actors not an array", R"({"actors": {}})", "\"actors\": expected an array"},
        {"actor not an object", R"({"actors": [3]})", "\"actors\"[0]: expected an object"},
        {"missing class", R"({"actors": [{"name": "A"}]})",
         "Levels/Bad.json: actor \"A\": missing \"class\""},
        {"missing name", R"({"actors": [{"class": "/Script/Engine.Actor"}]})",
         "\"actors\"[0]: missing \"name\""},
        {"empty name", R"({"actors": [{"class": "/Script/Engine.Actor", "name": ""}]})",
         "\"actors\"[0]: \"name\" must be a non-empty string"},
        {"duplicate name", R"({"actors": [{"class": "/Script/Engine.Actor", "name": "A"},
                                          {"class": "/Script/Engine.Actor", "name": "a"}]})",
         "actor \"a\": duplicate name"},
        {"unknown class", OneActor(R"("class": "/Game/Nope")"), "actor \"A\": unknown class \"/Game/Nope\""},
        {"abstract class", OneActor(R"("class": "/Script/QuobelTests.LevelTestAbstract")"),
         "actor \"A\": class LevelTestAbstract is abstract"},
        {"not an actor class", OneActor(R"("class": "/Script/QuobelTests.LevelTestAsset")"),
         "actor \"A\": class LevelTestAsset is not an actor class"},
        {"player controller", OneActor(R"("class": "/Script/Engine.PlayerController")"),
         "actor \"A\": class PlayerController cannot be placed in a level"},
        {"game mode", OneActor(R"("class": "/Script/Engine.GameModeBase")"),
         "actor \"A\": class GameModeBase cannot be placed in a level"},
        {"HUD", OneActor(R"("class": "/Script/Engine.HUD")"),
         "actor \"A\": class HUD cannot be placed in a level"},
        {"abstract controller", OneActor(R"("class": "/Script/Engine.Controller")"),
         "actor \"A\": class Controller is abstract"},
        {"location without a root component",
         OneActor(R"("class": "/Script/Engine.Actor", "location": [1, 2, 3])"),
         "actor \"A\": \"location\": class Actor has no root component to place"},
        {"rotation without a root component",
         OneActor(R"("class": "/Script/Engine.Actor", "rotation": [0, 90, 0])"),
         "actor \"A\": \"rotation\": class Actor has no root component to place"},
        {"scale without a root component", OneActor(R"("class": "/Script/Engine.Actor", "scale": [1, 1, 1])"),
         "actor \"A\": \"scale\": class Actor has no root component to place"},
        {"name with a tab", R"({"actors": [{"class": "/Script/Engine.Actor", "name": "Tab\tName"}]})",
         "\"actors\"[0]: \"name\" must not hold control characters"},
        {"name with a control character",
         R"({"actors": [{"class": "/Script/Engine.Actor", "name": "A\u0001"}]})",
         "\"actors\"[0]: \"name\" must not hold control characters"},
        {"name with DEL", R"({"actors": [{"class": "/Script/Engine.Actor", "name": "A\u007f"}]})",
         "\"actors\"[0]: \"name\" must not hold control characters"},
        {"player start name with a line break", R"({"playerStarts": [{"name": "Start\n2"}]})",
         "\"playerStarts\"[0]: \"name\" must not hold control characters"},
        {"unknown actor key", OneActor(R"("class": "/Script/Engine.Actor", "colour": 1)"),
         "actor \"A\": unknown key \"colour\""},
        {"bad location", OneActor(R"("class": "/Script/Engine.Actor", "location": [1, 2])"),
         "actor \"A\": \"location\": expected an array of 3 numbers"},
        {"bad scale", OneActor(R"("class": "/Script/Engine.Actor", "scale": [1, "2", 3])"),
         "actor \"A\": \"scale\": expected an array of 3 numbers"},
        {"bad tags", OneActor(R"("class": "/Script/Engine.Actor", "tags": ["Ok", 3])"),
         "actor \"A\": \"tags\": expected an array of non-empty strings"},
        {"unknown component",
         OneActor(R"("class": "/Script/QuobelTests.LevelTestActor", "components": {"Nope": {}})"),
         "actor \"A\": component \"Nope\": no such component on class LevelTestActor"},
        {"component property of the wrong type",
         OneActor(R"("class": "/Game/Tests/BP_LevelTest", "components": {"Extra": {"Radius": "big"}})"),
         "actor \"A\": component \"Extra\": property \"Radius\": expected a number, got a string"},
        {"component property visible only",
         OneActor(R"("class": "/Script/QuobelTests.LevelTestActor", "components": {"Gadget": {"Fixed": 1}})"),
         "component \"Gadget\": property \"Fixed\": not editable on instances"},
        {"unknown property", WithProperties(R"("Pricee": 1)"),
         "Levels/Bad.json: actor \"A\": property \"Pricee\": no such property on class LevelTestActor"},
        {"visible only", WithProperties(R"("VisibleOnly": 1)"),
         "property \"VisibleOnly\": not editable on instances (visible only)"},
        {"defaults only", WithProperties(R"("DefaultsOnly": 1)"),
         "property \"DefaultsOnly\": not editable on instances (class defaults only)"},
        {"not editable", WithProperties(R"("ScriptOnly": 1)"),
         "property \"ScriptOnly\": not editable on instances"},
        {"bool given a number", WithProperties(R"("bFlag": 1)"),
         "property \"bFlag\": expected true or false"},
        {"int given a string", WithProperties(R"("Price": "20")"), "property \"Price\": expected an integer"},
        {"int given a fraction", WithProperties(R"("Price": 1.5)"),
         "property \"Price\": expected an integer, got 1.5"},
        {"int out of range", WithProperties(R"("Price": 3000000000)"),
         "property \"Price\": number 3000000000 is out of range -2147483648..2147483647"},
        {"byte out of range", WithProperties(R"("Level": 300)"),
         "property \"Level\": number 300 is out of range 0..255"},
        {"negative byte", WithProperties(R"("Level": -1)"),
         "property \"Level\": number -1 is out of range 0..255"},
        {"unknown enumerator", WithProperties(R"("Mode": "Run")"),
         "property \"Mode\": unknown enumerator \"Run\" of ELevelTestMode"},
        {"enumerator of another enumeration", WithProperties(R"("Plain": "ELevelTestMode::LTP_High")"),
         "property \"Plain\": unknown enumerator"},
        {"enum number not a value", WithProperties(R"("Mode": 9)"),
         "property \"Mode\": number 9 is not a value of ELevelTestMode"},
        {"float given a string", WithProperties(R"("Speed": "fast")"),
         "property \"Speed\": expected a number"},
        {"string given a number", WithProperties(R"("Label": 5)"), "property \"Label\": expected a string"},
        {"vector of two", WithProperties(R"("Offset": [1, 2])"),
         "property \"Offset\": expected an array of 3 numbers"},
        {"rotator of strings", WithProperties(R"("Facing": ["a", "b", "c"])"),
         "property \"Facing\": expected an array of 3 numbers"},
        {"colour channel out of range", WithProperties(R"("Tint": [1, 2, 3, 256])"),
         "property \"Tint\"[3]: number 256 is out of range 0..255"},
        {"colour of five", WithProperties(R"("Glow": [1, 1, 1, 1, 1])"),
         "property \"Glow\": expected an array of 3 or 4 numbers"},
        {"unknown struct member", WithProperties(R"("Settings": {"Countt": 1})"),
         "property \"Settings\": no member \"Countt\" in structure LevelTestSettings"},
        {"struct member of the wrong type", WithProperties(R"("Settings": {"Count": "x"})"),
         "property \"Settings\": member \"Count\": expected an integer"},
        {"unknown actor reference", WithProperties(R"("Target": "Ghost")"),
         "property \"Target\": unknown actor \"Ghost\""},
        {"unknown actor in an array", WithProperties(R"("Paths": ["Good", "Ghost"])"),
         "property \"Paths\"[1]: unknown actor \"Ghost\""},
        {"reference to an actor of the wrong class",
         R"({"actors": [{"class": "/Script/Engine.Actor", "name": "Plain"},
                       {"class": "/Script/QuobelTests.LevelTestActor", "name": "A",
                        "properties": {"Partner": "Plain"}}]})",
         "property \"Partner\": actor \"Plain\" is of class Actor, not LevelTestActor"},
        {"asset not found", WithProperties(R"("Asset": "/Game/Tests/Missing")"),
         "property \"Asset\": no asset \"/Game/Tests/Missing\""},
        {"class of the wrong base", WithProperties(R"("SpawnClass": "/Script/QuobelTests.LevelTestAsset")"),
         "property \"SpawnClass\": class LevelTestAsset is not a child of Actor"},
        {"abstract class for a class property",
         WithProperties(R"("SpawnClass": "/Script/QuobelTests.LevelTestAbstract")"),
         "property \"SpawnClass\": class LevelTestAbstract is abstract"},
        {"unknown class for a class property", WithProperties(R"("SpawnClass": "/Game/Nope")"),
         "property \"SpawnClass\": unknown class \"/Game/Nope\""},
        {"array given an object", WithProperties(R"("Numbers": {})"),
         "property \"Numbers\": expected an array"},
        {"array element of the wrong type", WithProperties(R"("Numbers": [1, true])"),
         "property \"Numbers\"[1]: expected an integer"},
        {"map given an array", WithProperties(R"("Prices": [])"), "property \"Prices\": expected an object"},
        {"unknown game mode", R"({"gameMode": "/Game/NoMode"})",
         "\"gameMode\": unknown class \"/Game/NoMode\""},
        {"game mode that is not one", R"({"gameMode": "/Script/Engine.Actor"})",
         "\"gameMode\": class Actor is not a game mode"},
        {"navigation without max", R"({"navigation": {"min": [0, 0, 0]}})",
         "\"navigation\": missing \"max\""},
        {"navigation upside down", R"({"navigation": {"min": [0, 0, 0], "max": [1, -1, 1]}})",
         "\"navigation\": \"min\" must not exceed \"max\""},
        {"player start with a bad rotation", R"({"playerStarts": [{"name": "S", "rotation": 90}]})",
         "player start \"S\": \"rotation\": expected an array of 3 numbers"},
        {"player start with an unknown key", R"({"playerStarts": [{"tag": "x"}]})",
         "\"playerStarts\"[0]: unknown key \"tag\""},
        {"player start and actor sharing a name",
         R"({"playerStarts": [{"name": "A"}], "actors": [{"class": "/Script/Engine.Actor", "name": "A"}]})",
         "actor \"A\": duplicate name (also used by player start \"A\")"},
    };
    // The cases share one loader and one world. This works because a refused level must leave both
    // without actors, so a leftover from one case would show up as a failure in the next.
    for (const FBadLevel& Case : Cases)
    {
        SCOPED_TRACE(Case.Case);
        // Reset for each case, so that a spawn in one of them is not also blamed on those that
        // follow.
        Spawned = 0;
        EXPECT_FALSE(Load(Case.Text.c_str()));
        // An assertion that ends the test, since the checks below need at least one message to
        // look at.
        ASSERT_FALSE(Loader.GetErrors().IsEmpty());
        bool bFound = false;
        // One level can give several errors, so finding the text in any of them is enough. Case
        // matters in the search because messages quote names as the level wrote them: the
        // duplicate of "A" is reported as "a".
        for (const FString& Error : Loader.GetErrors())
            bFound = bFound || Error.Contains(FString(Case.Expected), ESearchCase::CaseSensitive);
        EXPECT_TRUE(bFound) << "expected \"" << Case.Expected << "\", got \"" << Loader.GetError().ToUtf8()
                            << "\"";
        EXPECT_TRUE(Loader.GetError().StartsWith(FString("Levels/Bad.json: "), ESearchCase::CaseSensitive));
        // The counter and the world's list check different things. An actor that was spawned and
        // then taken away could be missing from the list but would still have been counted.
        EXPECT_EQ(Spawned, 0);
        EXPECT_TRUE(World->GetActors().IsEmpty());
        EXPECT_TRUE(Loader.GetActors().IsEmpty());
    }
}

// These levels must fail on their encoding, with a message that says so, before their content is
// judged as JSON. The text inside the first two is a valid empty level, so the bytes are the sole
// cause of failure.
TEST_F(FLevelLoaderTest, FilesThatAreNotUtf8TextSaySo)
{
    using namespace std::string_literals;
    const std::string Level = R"({"actors": []})";
    std::string Utf16;
    // Puts a zero byte after each ASCII character, which is UTF-16 with the low byte first: "{"
    // becomes 7B 00. The 14 characters of Level become 28 bytes, with no byte-order mark in front.
    for (const char C : Level)
        Utf16 += std::string(1, C) + '\0';
    // Offsets count from 0. Level fills bytes 0 to 13, so the added NUL is byte 14. In the Latin-1
    // case 58 bytes come before 0xE9. That byte stands in an ordinary literal between two raw ones
    // because escapes are not processed in a raw string.
    const struct
    {
        const char* Name;
        // Must be a std::string with its own length: two of the cases hold zero bytes, at which a
        // C string would end. The s suffix on "\0" keeps that byte for the same reason.
        std::string Bytes;
        const char* Expected;
    } Cases[] = {
        {"UTF-16 without a mark", Utf16, "Levels/Wide.json: the text is UTF-16 without a byte-order mark"},
        {"NUL byte", Level + "\0"s, "Levels/Wide.json: the text holds a NUL byte (byte 14)"},
        {"Latin-1",
         R"({"actors": [{"class": "/Script/Engine.Actor", "name": "Caf)"
         "\xE9"
         R"("}]})",
         "Levels/Wide.json: the text is not UTF-8 (byte 58 is 0xE9)"},
    };
    // An output stream does not create missing directories. Without this step the writes below
    // would fail silently, and the loader would find no file.
    std::filesystem::create_directories(ContentDir.Path() / "Levels");
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the load. Opening it truncates the previous case's file, and binary mode keeps
        // the bytes from being translated.
        std::ofstream(ContentDir.Path() / "Levels" / "Wide.json", std::ios::binary) << Case.Bytes;
        EXPECT_FALSE(Loader.LoadFromFile(World, FString("Levels/Wide.json")));
        EXPECT_TRUE(Loader.GetError().ToUtf8().starts_with(Case.Expected)) << Loader.GetError().ToUtf8();
        EXPECT_EQ(Spawned, 0);
    }
    // A NUL given in the text rather than a file.
    EXPECT_FALSE(Loader.LoadFromString(World, FString(u"{}\0"s), FString("Levels/Bad.json")));
    // The two braces are bytes 0 and 1, so the NUL is byte 2 and column 3. With text already in
    // memory the fault is reported as malformed JSON at a position, unlike the file messages
    // above.
    EXPECT_TRUE(Loader.GetError().Contains(
        FString("Levels/Bad.json: malformed JSON at byte 2 (line 1, column 3): a NUL")));
}

// Loading must go on after the first fault, so that one attempt shows all the problems of a level.
TEST_F(FLevelLoaderTest, CollectsEveryProblemOfTheFile)
{
    EXPECT_FALSE(Load(R"({"actors": [{"class": "/Game/Nope", "name": "A"},
                                     {"class": "/Script/QuobelTests.LevelTestActor", "name": "B",
                                      "properties": {"Price": "x", "Target": "A"}}]})"));
    // Exactly two, though B also refers to A, whose class is unknown. The name A is still in the
    // file, so the reference must not add a third, misleading "unknown actor" error.
    ASSERT_EQ(Loader.GetErrors().Num(), 2);
    EXPECT_TRUE(Loader.GetErrors()[0].Contains(FString("actor \"A\": unknown class")));
    EXPECT_TRUE(Loader.GetErrors()[1].Contains(FString("actor \"B\": property \"Price\"")));
}

// Covers a full level in one load: values of many kinds, references in both directions, component
// overrides, tags, a player start, a game mode and a navigation area.
TEST_F(FLevelLoaderTest, BuildsTheLevelWithEveryValueInPlaceBeforeConstruction)
{
    // First names Second, which comes later in the file, and Second names First back. No order of
    // creating and finishing one actor at a time could satisfy both, so the actors must all exist
    // before references are filled in, and construction must wait until after that. Paths also
    // names First itself and the player start.
    ASSERT_TRUE(Load(R"({
        "gameMode": "/Script/Engine.GameModeBase",
        "playerStarts": [{"name": "Start", "location": [0, 0, 100], "rotation": [0, 90, 0]}],
        "navigation": {"min": [-100, -200, 0], "max": [100, 200, 50]},
        "actors": [
            {"class": "/Game/Tests/BP_LevelTest", "name": "First", "location": [1, 2, 3], "rotation": [0, 45, 0],
             "scale": [2, 2, 2], "tags": ["Climbable"],
             "properties": {"bFlag": true, "Price": 20, "Level": 200, "Speed": 1.5, "Weight": 2.25,
                            "Mode": "Swim", "Plain": "ELevelTestPlain::LTP_High", "Id": "Ident", "Label": "Hello",
                            "Title": "A title", "Offset": [1, 2, 3], "Facing": [10, 20, 30], "Tint": [1, 2, 3],
                            "Glow": [0.5, 0.25, 1, 0.5], "Settings": {"Count": 4},
                            "Target": "Second", "Paths": ["Second", "First", "Start"], "Watched": "Second",
                            "Partner": "Second", "Asset": "/Game/Tests/A_Thing",
                            "SpawnClass": "/Game/Tests/BP_LevelTest", "Numbers": [1, 2, 3]},
             "components": {"Gadget": {"Radius": 5}, "Extra": {"Radius": 6.5}}},
            {"class": "/Script/QuobelTests.LevelTestActor", "name": "Second",
             "properties": {"Mode": 2, "Plain": "LTP_High", "Target": "First", "Partner": null}}
        ]})"))
        << Loader.GetError().ToUtf8();
    EXPECT_TRUE(Loader.GetErrors().IsEmpty());

    ALevelTestActor* First = Actor("First");
    ALevelTestActor* Second = Actor("Second");
    // Fetched without the Actor helper, whose cast to ALevelTestActor would give null for a player
    // start.
    AActor* Start = Loader.FindActor(FName("Start"));
    ASSERT_TRUE(First && Second && Start);
    // Player starts are kept apart: three actors were placed, but this list holds the two from
    // "actors", in file order. The start is counted in GetPlayerStarts.
    ASSERT_EQ(Loader.GetActors().Num(), 2);
    EXPECT_EQ(Loader.GetActors()[0], First);
    EXPECT_EQ(Loader.GetActors()[1], Second);
    EXPECT_EQ(First->GetFName(), FName("First"));
    // The level gives the blueprint's path, while the actor's class is the one generated from it,
    // whose name ends in "_C".
    EXPECT_EQ(First->GetClass()->GetName(), FString("BP_LevelTest_C"));
    EXPECT_TRUE(First->WasPlacedInLevel());

    // Construction ran once, after every value (references included) was set.
    EXPECT_EQ(First->ConstructionCount, 1);
    // The level's 20 must already have replaced the blueprint's default of 7 when construction
    // runs.
    EXPECT_EQ(First->PriceAtConstruction, 20);
    EXPECT_EQ(First->TargetAtConstruction, Second);
    EXPECT_EQ(First->PathsAtConstruction, 3);
    EXPECT_FLOAT_EQ(First->GadgetRadiusAtConstruction, 5.f);
    // Extra comes from the blueprint and not from the C++ constructor, so the component has to be
    // created and then given its radius, all before construction.
    EXPECT_FLOAT_EQ(First->ExtraRadiusAtConstruction, 6.5f);
    EXPECT_TRUE(First->bTaggedAtConstruction);
    EXPECT_EQ(Second->TargetAtConstruction, First);

    EXPECT_TRUE(First->bFlag);
    EXPECT_EQ(First->Level, 200);
    EXPECT_FLOAT_EQ(First->Speed, 1.5f);
    EXPECT_DOUBLE_EQ(First->Weight, 2.25);
    EXPECT_EQ(First->Mode, ELevelTestMode::Swim);
    EXPECT_EQ(First->Plain, LTP_High);
    EXPECT_EQ(First->Id, FName("Ident"));
    EXPECT_EQ(First->Label, FString("Hello"));
    EXPECT_EQ(First->Title.ToString(), FString("A title"));
    EXPECT_EQ(First->Offset, FVector(1, 2, 3));
    EXPECT_EQ(First->Facing, FRotator(10, 20, 30));
    // The level gives three channels, so alpha takes its full value of 255. Glow gives four, and
    // its alpha of 0.5 is kept.
    EXPECT_EQ(First->Tint, FColor(1, 2, 3, 255));
    EXPECT_EQ(First->Glow, FLinearColor(0.5f, 0.25f, 1.f, 0.5f));
    EXPECT_EQ(First->Settings.Count, 4);
    EXPECT_EQ(First->Settings.Label, FString("default")); // members not named keep their value
    EXPECT_EQ(First->Partner, Second);
    EXPECT_EQ(First->Watched.Get(), Second);
    ASSERT_EQ(First->Paths.Num(), 3);
    EXPECT_EQ(First->Paths[0], Second);
    EXPECT_EQ(First->Paths[1], First);
    EXPECT_EQ(First->Paths[2], Start);
    EXPECT_EQ(First->Asset, Engine->FindAsset(FString("/Game/Tests/A_Thing")));
    EXPECT_EQ(First->SpawnClass.Get(), Engine->FindClassByPath(FString("/Game/Tests/BP_LevelTest")));
    // The extra parentheses are needed because the preprocessor would otherwise split the braced
    // list at its commas and pass too many arguments to the macro.
    EXPECT_EQ(First->Numbers, (TArray<int32>{1, 2, 3}));
    // Second gives Mode as the number 2 and Plain without its enumeration's name, where First used
    // a name and a qualified name. Both spellings must lead to the same kind of result.
    EXPECT_EQ(Second->Mode, ELevelTestMode::Fly);
    EXPECT_EQ(Second->Plain, LTP_High);
    EXPECT_EQ(Second->Partner, nullptr);
    // Second is of the native class, so its price stays 0; the 7 belongs to the blueprint's
    // defaults alone.
    EXPECT_EQ(Second->Price, 0);

    EXPECT_TRUE(First->ActorHasTag(FName("Climbable")));
    EXPECT_FALSE(Second->ActorHasTag(FName("Climbable")));
    EXPECT_EQ(First->GetActorLocation(), FVector(1, 2, 3));
    // Yaw is the second of the three numbers in "rotation". It is compared within a tolerance, as
    // the angle read back need not be bit for bit the one written.
    EXPECT_NEAR(First->GetActorRotation().Yaw, 45.f, 1e-3f);
    EXPECT_EQ(First->GetActorScale3D(), FVector(2, 2, 2));

    EXPECT_EQ(Start->GetClass()->GetName(), FString("PlayerStart"));
    EXPECT_TRUE(Start->WasPlacedInLevel());
    EXPECT_EQ(Start->GetActorLocation(), FVector(0, 0, 100));
    EXPECT_NEAR(Start->GetActorRotation().Yaw, 90.f, 1e-3f);
    ASSERT_EQ(Loader.GetPlayerStarts().Num(), 1);
    // Player starts come first in the world.
    EXPECT_EQ(World->GetActors()[0], Start);

    EXPECT_EQ(World->GameModeClass, Engine->FindClassByPath(FString("/Script/Engine.GameModeBase")));
    EXPECT_EQ(Loader.GetGameModeClass(), World->GameModeClass);
    // bIsSet tells a given area from an absent one, so it is checked before Min and Max are read.
    ASSERT_TRUE(Loader.GetNavigationArea().bIsSet);
    EXPECT_EQ(Loader.GetNavigationArea().Min, FVector(-100, -200, 0));
    EXPECT_EQ(Loader.GetNavigationArea().Max, FVector(100, 200, 50));
}

// Keys left out of a level must not reset anything: the blueprint's price of 7 survives, and the
// scale stays at 1 and does not drop to 0.
TEST_F(FLevelLoaderTest, ClassDefaultsStayWhereTheLevelSaysNothing)
{
    ASSERT_TRUE(Load(R"({"actors": [{"class": "/Game/Tests/BP_LevelTest", "name": "Door"}]})"))
        << Loader.GetError().ToUtf8();
    ALevelTestActor* Door = Actor("Door");
    ASSERT_TRUE(Door);
    EXPECT_EQ(Door->Price, 7);
    EXPECT_EQ(Door->GetActorLocation(), FVector::ZeroVector);
    EXPECT_EQ(Door->GetActorScale3D(), FVector(1, 1, 1));
    EXPECT_FALSE(Loader.GetNavigationArea().bIsSet);
    // Without a "gameMode" key the world's class is left null, so the choice of a default is not
    // made during loading.
    EXPECT_EQ(World->GameModeClass, nullptr);
}

TEST_F(FLevelLoaderTest, MapsTakeTheirKeysFromTheObjectKeys)
{
    // GTEST_SKIP returns from the test, so the loads below run only where maps can be filled. They
    // still have to compile in either case, because this function is not a template and no branch
    // of it is discarded.
    if constexpr (!CCanAssignMaps<FProperty>)
        GTEST_SKIP() << "this engine build cannot fill map properties";
    ASSERT_TRUE(Load(R"({"actors": [{"class": "/Script/QuobelTests.LevelTestActor", "name": "Shop",
                                     "properties": {"Prices": {"Gold": 3, "Silver": 1}}}]})"))
        << Loader.GetError().ToUtf8();
    ALevelTestActor* Shop = Actor("Shop");
    ASSERT_TRUE(Shop);
    // The count is checked before the lookups because FindRef gives a default value for a missing
    // key and would not itself report the loss.
    ASSERT_EQ(Shop->Prices.Num(), 2);
    EXPECT_EQ(Shop->Prices.FindRef(FName("Gold")), 3);
    EXPECT_EQ(Shop->Prices.FindRef(FName("Silver")), 1);

    EXPECT_FALSE(Load(R"({"actors": [{"class": "/Script/QuobelTests.LevelTestActor", "name": "Shop2",
                                      "properties": {"Prices": {"Gold": "x"}}}]})"));
    // Errors inside a map name the entry by its key, "Prices"["Gold"], where array errors use an
    // index such as "Paths"[1].
    EXPECT_TRUE(Loader.GetError().Contains(FString("property \"Prices\"[\"Gold\"]: expected an integer")));
}

TEST_F(FLevelLoaderTest, LoadsFilesRelativeToTheContentDirectoryOrAbsolute)
{
    const FString Level("{\"actors\": [{\"class\": \"/Script/Engine.Actor\", \"name\": \"Rock\"}]}");
    // The directory and the relative path are joined with nothing between them, so GetDir has to
    // end in a separator.
    ASSERT_TRUE(FFileHelper::SaveStringToFile(Level, *(ContentDir.GetDir() + FString("Levels/Small.json"))));

    EXPECT_TRUE(Loader.LoadFromFile(World, FString("Levels/Small.json"))) << Loader.GetError().ToUtf8();
    EXPECT_TRUE(Loader.FindActor(FName("Rock")));

    // A second world keeps the two loads apart: the level places "Rock" again, and here it meets
    // no actor from the first load. The separate loader likewise starts with no results of its
    // own.
    UWorld* Other = UWorld::CreateWorld(FName("Other"));
    FLevelLoader Absolute;
    EXPECT_TRUE(Absolute.LoadFromFile(Other, ContentDir.GetDir() + FString("Levels/Small.json")))
        << Absolute.GetError().ToUtf8();

    FLevelLoader Missing;
    EXPECT_FALSE(Missing.LoadFromFile(Other, FString("Levels/Nope.json")));
    // The message begins with the path as the caller gave it, not with the full path in the
    // content directory.
    EXPECT_TRUE(Missing.GetError().StartsWith(FString("Levels/Nope.json: cannot read the level file")));
}
} // namespace
