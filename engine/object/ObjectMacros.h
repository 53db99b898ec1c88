/*
 * Defines the bit flags of reflected objects, classes, properties and functions, and the macros
 * that declare a class's reflection hooks. Each flag enum has its own operator|, so combined flags
 * keep their enum type, while & yields a plain integer that needs a cast to be stored back. The
 * macros only declare hooks and aliases; the hooks are defined in the class's source file.
 */
#pragma once

#include "CoreTypes.h"

// Object flags.
enum EObjectFlags : uint32
{
    // Has no bits, so HasAnyFlags(RF_NoFlags) is always false.
    RF_NoFlags = 0,
    RF_Public = 1u << 0,
    RF_Transient = 1u << 1,
    // Makes GetWorld return null, and counts as a template in IsTemplate.
    RF_ClassDefaultObject = 1u << 2,
    // Also counts as a template; CreateDefaultSubobject sets it on the parts of one.
    RF_ArchetypeObject = 1u << 3,
    RF_DefaultSubObject = 1u << 4,
    // Switched by AddToRoot and RemoveFromRoot; NewMetaObject sets it from the start.
    RF_RootSet = 1u << 5,
    // IsValid is false once this is set, even while the object still exists.
    RF_PendingKill = 1u << 6,
    // Set by the base BeginDestroy, so an override must call Super for it to appear.
    RF_BeginDestroyed = 1u << 7,
    RF_Standalone = 1u << 8,
};
// Without this, RF_Public | RF_Transient would be an integer, which does not convert back to the
// enum implicitly. The result may have no enumerator of its own: 1 | 2 gives 3.
inline constexpr EObjectFlags operator|(EObjectFlags A, EObjectFlags B)
{
    return static_cast<EObjectFlags>(static_cast<uint32>(A) | static_cast<uint32>(B));
}

// Class flags.
enum EClassFlags : uint32
{
    CLASS_None = 0,
    // CreateDefaultSubobject does not accept a class with this flag and falls back to its return
    // type.
    CLASS_Abstract = 1u << 0,
    CLASS_DefaultConfig = 1u << 1,
    CLASS_Config = 1u << 2,
    CLASS_Transient = 1u << 3,
    CLASS_Native = 1u << 4,
    CLASS_NotPlaceable = 1u << 5,
    CLASS_EditInlineNew = 1u << 6,
    CLASS_DefaultToInstanced = 1u << 7,
    CLASS_Interface = 1u << 8,
    CLASS_MinimalAPI = 1u << 9,
    CLASS_RequiredAPI = 1u << 10, // declared with the library's export macro
    // ProcessEvent looks for a script body by name only in classes with this flag.
    CLASS_CompiledFromBlueprint = 1u << 11,
    CLASS_Intrinsic = 1u << 12,
};
// Must stay constexpr, because CLASS_Inherit is a compile-time constant built with it. That mask
// leaves out CLASS_Abstract, so being abstract does not pass to child classes through it.
inline constexpr EClassFlags operator|(EClassFlags A, EClassFlags B)
{
    return static_cast<EClassFlags>(static_cast<uint32>(A) | static_cast<uint32>(B));
}
// What a class takes from its parent.
inline constexpr uint32 CLASS_Inherit = CLASS_Transient | CLASS_DefaultConfig | CLASS_Config |
                                        CLASS_NotPlaceable | CLASS_DefaultToInstanced | CLASS_EditInlineNew;

// Property specifier flags.
enum EPropertyFlags : uint64
{
    // Bits go up to 52, so these flags need a 64-bit type and 1ull; shifting 1u by 40 would be
    // undefined.
    CPF_None = 0,
    CPF_Edit = 1ull << 0, // editable in the editor
    CPF_ConstParm = 1ull << 1,
    CPF_BlueprintVisible = 1ull << 2, // Blueprints read it
    // Read-only is a restriction on top of visibility, so CPF_BlueprintReadOnly pairs this bit
    // with CPF_BlueprintVisible.
    CPF_BlueprintReadOnlyBit = 1ull << 4,
    CPF_Parm = 1ull << 7,
    CPF_OutParm = 1ull << 8,
    CPF_ReturnParm = 1ull << 10,
    CPF_Transient = 1ull << 13,
    CPF_Config = 1ull << 14,
    CPF_DisableEditOnInstance = 1ull << 16,
    CPF_EditConst = 1ull << 17, // Visible*: shown read-only
    CPF_InstancedReference = 1ull << 19,
    CPF_BlueprintAssignable = 1ull << 28,
    CPF_BlueprintCallable = 1ull << 26,
    CPF_DisableEditOnTemplate = 1ull << 40,
    CPF_NativeAccessSpecifierPublic = 1ull << 50,
    CPF_NativeAccessSpecifierProtected = 1ull << 51,
    CPF_NativeAccessSpecifierPrivate = 1ull << 52,

    // Specifier words as the class declarations write them.
    CPF_EditAnywhere = CPF_Edit,
    // Restrictions are added as extra bits: bit 0 plus bit 16 gives 0x10001. Testing CPF_Edit
    // alone is therefore true for every Edit and Visible word here.
    CPF_EditDefaultsOnly = CPF_Edit | CPF_DisableEditOnInstance,
    CPF_EditInstanceOnly = CPF_Edit | CPF_DisableEditOnTemplate,
    // Visible words contain CPF_Edit as well, so code that asks whether a value can be changed
    // must also test CPF_EditConst.
    CPF_VisibleAnywhere = CPF_Edit | CPF_EditConst,
    CPF_VisibleDefaultsOnly = CPF_Edit | CPF_EditConst | CPF_DisableEditOnInstance,
    CPF_VisibleInstanceOnly = CPF_Edit | CPF_EditConst | CPF_DisableEditOnTemplate,
    // The same value as CPF_BlueprintVisible: writable simply means that the read-only bit is
    // absent. Combined with CPF_BlueprintReadOnly, the result is read-only.
    CPF_BlueprintReadWrite = CPF_BlueprintVisible,
    CPF_BlueprintReadOnly = CPF_BlueprintVisible | CPF_BlueprintReadOnlyBit,
    CPF_Protected = CPF_NativeAccessSpecifierProtected,
    CPF_Private = CPF_NativeAccessSpecifierPrivate,
};
// The casts must be 64 bits wide; through uint32, CPF_DisableEditOnTemplate (bit 40) would become
// 0.
inline constexpr EPropertyFlags operator|(EPropertyFlags A, EPropertyFlags B)
{
    return static_cast<EPropertyFlags>(static_cast<uint64>(A) | static_cast<uint64>(B));
}

// Function flags.
enum EFunctionFlags : uint32
{
    FUNC_None = 0,
    FUNC_Final = 1u << 0,
    FUNC_BlueprintAuthorityOnly = 1u << 2,
    FUNC_Native = 1u << 10,
    FUNC_Event = 1u << 11,
    FUNC_Static = 1u << 13,
    FUNC_Public = 1u << 17,
    FUNC_Private = 1u << 18,
    FUNC_Protected = 1u << 19,
    FUNC_Delegate = 1u << 20,
    // Bit 16, listed after bit 20: the list is not in bit order, so check all of it before giving
    // a new flag a bit.
    FUNC_MulticastDelegate = 1u << 16,
    FUNC_HasOutParms = 1u << 22,
    FUNC_BlueprintCallable = 1u << 26,
    // ProcessEvent notifies event listeners only for functions with this flag.
    FUNC_BlueprintEvent = 1u << 27,
    FUNC_BlueprintPure = 1u << 28,
    FUNC_Const = 1u << 30,
};
inline constexpr EFunctionFlags operator|(EFunctionFlags A, EFunctionFlags B)
{
    return static_cast<EFunctionFlags>(static_cast<uint32>(A) | static_cast<uint32>(B));
}

// Declares the reflection hooks of a native class. The registration itself is written next to the
// class in its source file: `void AMyActor::RegisterClass(TClassBuilder<AMyActor>& C) { ... }` and
// `IMPLEMENT_CLASS(AMyActor, "/Script/Engine")`.
#define DECLARE_CLASS(TClass, TSuperClass)                                                                   \
public:                                                                                                      \
    using Super = TSuperClass;                                                                               \
    using ThisClass = TClass;                                                                                \
    static class UClass* StaticClass();                                                                      \
    static struct FNativeClassInfo& StaticClassInfo();                                                       \
    static void RegisterClass(class TClassBuilder<TClass>& C);                                               \
                                                                                                             \
private:

// Same for an interface's reflected class (UInteractable) with its native side (IInteractable).
#define DECLARE_INTERFACE_CLASS(TClass, TNative)                                                             \
    DECLARE_CLASS(TClass, UInterface)                                                                        \
public:                                                                                                      \
    using NativeInterfaceType = TNative;                                                                     \
                                                                                                             \
private:

// Adds aliases only, with no StaticClass or registration, since the native side is not a UObject.
// UClassType leads to the reflected class, the reverse of NativeInterfaceType. Members declared
// after the macro are private until another access specifier.
#define DECLARE_NATIVE_INTERFACE(TNative, TClass)                                                            \
public:                                                                                                      \
    using UClassType = TClass;                                                                               \
    using ThisClass = TNative;                                                                               \
                                                                                                             \
private:
