/*
 * Defines what an input key is and which keys the engine knows. An FKey is no more than a name;
 * what is known about it sits in an FKeyDetails entry, found by looking that name up in the key
 * table. QUOBEL_KEY_TABLE is the one list behind both: expanded with different macros, it declares
 * the EKeys constants here, and in InputCoreTypes.cpp defines them and fills the table. A new key
 * therefore needs one new KEY row, and its constant, entry and count follow. Keys compare and hash
 * by name alone, whether or not the table knows them.
 */
#pragma once

#include "CoreUObject.h"
#include "Reflection.h"
#include "Text.h"

#include <functional>

// What happened to a key (or an action) this frame.
enum EInputEvent : uint8
{
    // The numbers are written out, so inserting an enumerator does not shift the others. The enum
    // is also registered by name in InputCoreTypes.cpp, and a new value needs an entry there too.
    IE_Pressed = 0,
    IE_Released = 1,
    IE_Repeat = 2,
    IE_DoubleClick = 3,
    IE_Axis = 4,
    // One past the last real event, so it can size an array or bound a loop; a new event goes
    // before it and moves it up.
    IE_MAX = 5,
};
DECLARE_ENUM(EInputEvent)

struct FKeyDetails;

// A key of the keyboard, the mouse or a gamepad, known by its name ("SpaceBar", "MouseX"). Names compare
// without case, as FName does. A key whose name is not in the key table is not valid.
struct FKey
{
    // Leaves KeyName at its default, the same state as EKeys::Invalid, so a default key equals
    // Invalid and IsValid returns false for it.
    FKey() = default;
    // None of the constructors is explicit, so a name or a string literal converts to FKey by
    // itself where one is expected. None looks at the table either: FKey("NoSuchKey") is built
    // without complaint and is found out later, by IsValid.
    FKey(FName InName) : KeyName(InName) {}
    FKey(const TCHAR* InName) : KeyName(InName) {}
    FKey(const char* InName) : KeyName(InName) {}

    // Looks the name up in the key table through GetDetails, so it costs a hash lookup and is true
    // exactly when the name is found there. It says nothing about whether the device is connected.
    bool IsValid() const;
    FName GetFName() const { return KeyName; }
    // Gives the internal name, not a display name: for the space bar this is "SpaceBar", where
    // GetDisplayName gives "Space Bar". It also works for keys outside the table.
    FString ToString() const { return KeyName.ToString(); }
    // The long form is what settings menus show ("Space Bar"); the short one falls back to it.
    FText GetDisplayName(bool bLongDisplayName = true) const;
    // Reads the Axis1D flag of the table entry. A key without an entry answers false here, and the
    // mouse, gamepad and modifier queries below do the same, so false can also mean an unknown
    // key.
    bool IsAxis1D() const;
    bool IsFloatAxis() const { return IsAxis1D(); }
    // Needs the IsValid test because IsAxis1D is false for unknown keys too; without it
    // FKey("NoSuchKey") would count as digital. An unknown key is thus neither an axis nor
    // digital. SpaceBar is digital, MouseX is not.
    bool IsDigital() const { return IsValid() && !IsAxis1D(); }
    // True for the wheel steps MouseScrollUp and MouseScrollDown as well, since they carry the
    // MouseButton flag; false for MouseX, MouseY and MouseWheelAxis, which are flagged as axes.
    bool IsMouseButton() const;
    // Covers sticks and triggers as well as buttons: the gamepad axes carry GamepadKey together
    // with Axis1D, so test IsAxis1D too when the difference matters.
    bool IsGamepadKey() const;
    bool IsModifierKey() const;
    // Returns a pointer into the shared table, or null for an unknown key, so check it before use.
    // The caller does not own it; the table is not changed once built, so the pointer may be kept
    // while the program runs. Returning a pointer also lets FKey come before FKeyDetails, which
    // holds an FKey by value and so needs the full type first.
    const FKeyDetails* GetDetails() const;

    // Compares names without consulting the table, so two unknown keys with the same name are
    // equal, and "spacebar" equals "SpaceBar".
    bool operator==(const FKey& Other) const { return KeyName == Other.KeyName; }
    bool operator!=(const FKey& Other) const { return KeyName != Other.KeyName; }

    // Reflected (the key mapping structures hold keys).
    FName KeyName;
};
DECLARE_STRUCT(FKey)

inline uint32 GetTypeHash(const FKey& Key)
{
    // Must agree with operator==: keys that compare equal have to hash the same. Both rest on
    // KeyName, so if equality ever becomes looser, this hash must follow.
    return GetTypeHash(Key.KeyName);
}
template <> struct std::hash<FKey>
{
    // The comparison index is what FName equality goes by regardless of case, so spellings that
    // differ in case get the same hash. Returning something case-sensitive here would make equal
    // keys miss one another in a standard container.
    size_t operator()(const FKey& Key) const noexcept { return Key.KeyName.GetComparisonIndex(); }
};

// One entry of the key table.
struct FKeyDetails
{
    // Bits to be combined with |, so a new flag needs a bit of its own; the next free one is 1u <<
    // 4. The enum is unscoped, which lets table rows combine flags and store the result as uint32
    // without casts. Gamepad_LeftX, for example, has GamepadKey | Axis1D = 4 + 1 = 5.
    enum EKeyFlags : uint32
    {
        NoFlags = 0,
        // Marks a key that is read as a value along one axis; it is what makes FKey::IsDigital
        // answer false for a known key. A gamepad trigger has two rows: Gamepad_LeftTriggerAxis
        // has the flag, Gamepad_LeftTrigger does not.
        Axis1D = 1u << 0,
        MouseButton = 1u << 1,
        GamepadKey = 1u << 2,
        // Set on eight rows, the left and right forms of four keys, so a test that ignores the
        // side has to check both keys. CapsLock, NumLock and ScrollLock do not have it.
        ModifierKey = 1u << 3,
    };

    // Its name is also what the lookup map is filed under, so changing one without the other would
    // break the search.
    FKey Key;
    // Also the fallback for an empty short name, so a row needs a non-empty long name; otherwise
    // GetDisplayName returns empty text for a valid key.
    FText LongDisplayName;
    // Not unique: LeftShift and RightShift both show "Shift", so it cannot be used to find a key
    // again.
    FText ShortDisplayName; // empty when the key has no short form
    uint32 Flags = NoFlags;

    // Masks out one bit, so other flags do not disturb the answer: for Gamepad_LeftX, 5 & 1 is 1,
    // hence true, while 5 & 2 is 0 in IsMouseButton. FKey's query of the same name calls this
    // after its null check.
    bool IsAxis1D() const { return (Flags & Axis1D) != 0; }
    bool IsMouseButton() const { return (Flags & MouseButton) != 0; }
    bool IsGamepadKey() const { return (Flags & GamepadKey) != 0; }
    bool IsModifierKey() const { return (Flags & ModifierKey) != 0; }
};

// The key table, in a fixed order: mouse, keyboard, gamepad.
// KEY(Name, LongDisplayName, ShortDisplayName, Flags)
#define QUOBEL_KEY_TABLE(KEY)                                                                                \
    KEY(MouseX, "Mouse X", "", FKeyDetails::Axis1D)                                                          \
    KEY(MouseY, "Mouse Y", "", FKeyDetails::Axis1D)                                                          \
    KEY(MouseScrollUp, "Mouse Wheel Up", "", FKeyDetails::MouseButton)                                       \
    KEY(MouseScrollDown, "Mouse Wheel Down", "", FKeyDetails::MouseButton)                                   \
    KEY(MouseWheelAxis, "Mouse Wheel Axis", "", FKeyDetails::Axis1D)                                         \
    KEY(LeftMouseButton, "Left Mouse Button", "LMB", FKeyDetails::MouseButton)                               \
    KEY(RightMouseButton, "Right Mouse Button", "RMB", FKeyDetails::MouseButton)                             \
    KEY(MiddleMouseButton, "Middle Mouse Button", "MMB", FKeyDetails::MouseButton)                           \
    KEY(ThumbMouseButton, "Thumb Mouse Button", "", FKeyDetails::MouseButton)                                \
    KEY(ThumbMouseButton2, "Thumb Mouse Button 2", "", FKeyDetails::MouseButton)                             \
    KEY(BackSpace, "Backspace", "", 0)                                                                       \
    KEY(Tab, "Tab", "", 0)                                                                                   \
    KEY(Enter, "Enter", "", 0)                                                                               \
    KEY(Pause, "Pause", "", 0)                                                                               \
    KEY(CapsLock, "Caps Lock", "Caps", 0)                                                                    \
    KEY(Escape, "Escape", "Esc", 0)                                                                          \
    KEY(SpaceBar, "Space Bar", "Space", 0)                                                                   \
    KEY(PageUp, "Page Up", "PgUp", 0)                                                                        \
    KEY(PageDown, "Page Down", "PgDn", 0)                                                                    \
    KEY(End, "End", "", 0)                                                                                   \
    KEY(Home, "Home", "", 0)                                                                                 \
    KEY(Left, "Left", "", 0)                                                                                 \
    KEY(Up, "Up", "", 0)                                                                                     \
    KEY(Right, "Right", "", 0)                                                                               \
    KEY(Down, "Down", "", 0)                                                                                 \
    KEY(Insert, "Insert", "Ins", 0)                                                                          \
    KEY(Delete, "Delete", "Del", 0)                                                                          \
    KEY(Zero, "0", "", 0)                                                                                    \
    KEY(One, "1", "", 0)                                                                                     \
    KEY(Two, "2", "", 0)                                                                                     \
    KEY(Three, "3", "", 0)                                                                                   \
    KEY(Four, "4", "", 0)                                                                                    \
    KEY(Five, "5", "", 0)                                                                                    \
    KEY(Six, "6", "", 0)                                                                                     \
    KEY(Seven, "7", "", 0)                                                                                   \
    KEY(Eight, "8", "", 0)                                                                                   \
    KEY(Nine, "9", "", 0)                                                                                    \
    KEY(A, "A", "", 0)                                                                                       \
    KEY(B, "B", "", 0)                                                                                       \
    KEY(C, "C", "", 0)                                                                                       \
    KEY(D, "D", "", 0)                                                                                       \
    KEY(E, "E", "", 0)                                                                                       \
    KEY(F, "F", "", 0)                                                                                       \
    KEY(G, "G", "", 0)                                                                                       \
    KEY(H, "H", "", 0)                                                                                       \
    KEY(I, "I", "", 0)                                                                                       \
    KEY(J, "J", "", 0)                                                                                       \
    KEY(K, "K", "", 0)                                                                                       \
    KEY(L, "L", "", 0)                                                                                       \
    KEY(M, "M", "", 0)                                                                                       \
    KEY(N, "N", "", 0)                                                                                       \
    KEY(O, "O", "", 0)                                                                                       \
    KEY(P, "P", "", 0)                                                                                       \
    KEY(Q, "Q", "", 0)                                                                                       \
    KEY(R, "R", "", 0)                                                                                       \
    KEY(S, "S", "", 0)                                                                                       \
    KEY(T, "T", "", 0)                                                                                       \
    KEY(U, "U", "", 0)                                                                                       \
    KEY(V, "V", "", 0)                                                                                       \
    KEY(W, "W", "", 0)                                                                                       \
    KEY(X, "X", "", 0)                                                                                       \
    KEY(Y, "Y", "", 0)                                                                                       \
    KEY(Z, "Z", "", 0)                                                                                       \
    KEY(NumPadZero, "Num 0", "", 0)                                                                          \
    KEY(NumPadOne, "Num 1", "", 0)                                                                           \
    KEY(NumPadTwo, "Num 2", "", 0)                                                                           \
    KEY(NumPadThree, "Num 3", "", 0)                                                                         \
    KEY(NumPadFour, "Num 4", "", 0)                                                                          \
    KEY(NumPadFive, "Num 5", "", 0)                                                                          \
    KEY(NumPadSix, "Num 6", "", 0)                                                                           \
    KEY(NumPadSeven, "Num 7", "", 0)                                                                         \
    KEY(NumPadEight, "Num 8", "", 0)                                                                         \
    KEY(NumPadNine, "Num 9", "", 0)                                                                          \
    KEY(Multiply, "Num *", "", 0)                                                                            \
    KEY(Add, "Num +", "", 0)                                                                                 \
    KEY(Subtract, "Num -", "", 0)                                                                            \
    KEY(Decimal, "Num .", "", 0)                                                                             \
    KEY(Divide, "Num /", "", 0)                                                                              \
    KEY(F1, "F1", "", 0)                                                                                     \
    KEY(F2, "F2", "", 0)                                                                                     \
    KEY(F3, "F3", "", 0)                                                                                     \
    KEY(F4, "F4", "", 0)                                                                                     \
    KEY(F5, "F5", "", 0)                                                                                     \
    KEY(F6, "F6", "", 0)                                                                                     \
    KEY(F7, "F7", "", 0)                                                                                     \
    KEY(F8, "F8", "", 0)                                                                                     \
    KEY(F9, "F9", "", 0)                                                                                     \
    KEY(F10, "F10", "", 0)                                                                                   \
    KEY(F11, "F11", "", 0)                                                                                   \
    KEY(F12, "F12", "", 0)                                                                                   \
    KEY(NumLock, "Num Lock", "", 0)                                                                          \
    KEY(ScrollLock, "Scroll Lock", "", 0)                                                                    \
    KEY(LeftShift, "Left Shift", "Shift", FKeyDetails::ModifierKey)                                          \
    KEY(RightShift, "Right Shift", "Shift", FKeyDetails::ModifierKey)                                        \
    KEY(LeftControl, "Left Ctrl", "Ctrl", FKeyDetails::ModifierKey)                                          \
    KEY(RightControl, "Right Ctrl", "Ctrl", FKeyDetails::ModifierKey)                                        \
    KEY(LeftAlt, "Left Alt", "Alt", FKeyDetails::ModifierKey)                                                \
    KEY(RightAlt, "Right Alt", "Alt", FKeyDetails::ModifierKey)                                              \
    KEY(LeftCommand, "Left Cmd", "Cmd", FKeyDetails::ModifierKey)                                            \
    KEY(RightCommand, "Right Cmd", "Cmd", FKeyDetails::ModifierKey)                                          \
    KEY(Semicolon, ";", "", 0)                                                                               \
    KEY(Equals, "=", "", 0)                                                                                  \
    KEY(Comma, ",", "", 0)                                                                                   \
    KEY(Underscore, "_", "", 0)                                                                              \
    KEY(Hyphen, "-", "", 0)                                                                                  \
    KEY(Period, ".", "", 0)                                                                                  \
    KEY(Slash, "/", "", 0)                                                                                   \
    KEY(Tilde, "`", "", 0)                                                                                   \
    KEY(LeftBracket, "[", "", 0)                                                                             \
    KEY(Backslash, "\\", "", 0)                                                                              \
    KEY(RightBracket, "]", "", 0)                                                                            \
    KEY(Apostrophe, "'", "", 0)                                                                              \
    KEY(Gamepad_LeftX, "Gamepad Left Thumbstick X-Axis", "Gamepad Left X",                                   \
        FKeyDetails::GamepadKey | FKeyDetails::Axis1D)                                                       \
    KEY(Gamepad_LeftY, "Gamepad Left Thumbstick Y-Axis", "Gamepad Left Y",                                   \
        FKeyDetails::GamepadKey | FKeyDetails::Axis1D)                                                       \
    KEY(Gamepad_RightX, "Gamepad Right Thumbstick X-Axis", "Gamepad Right X",                                \
        FKeyDetails::GamepadKey | FKeyDetails::Axis1D)                                                       \
    KEY(Gamepad_RightY, "Gamepad Right Thumbstick Y-Axis", "Gamepad Right Y",                                \
        FKeyDetails::GamepadKey | FKeyDetails::Axis1D)                                                       \
    KEY(Gamepad_LeftTriggerAxis, "Gamepad Left Trigger Axis", "Gamepad LT Axis",                             \
        FKeyDetails::GamepadKey | FKeyDetails::Axis1D)                                                       \
    KEY(Gamepad_RightTriggerAxis, "Gamepad Right Trigger Axis", "Gamepad RT Axis",                           \
        FKeyDetails::GamepadKey | FKeyDetails::Axis1D)                                                       \
    KEY(Gamepad_LeftThumbstick, "Gamepad Left Thumbstick Button", "Gamepad L3", FKeyDetails::GamepadKey)     \
    KEY(Gamepad_RightThumbstick, "Gamepad Right Thumbstick Button", "Gamepad R3", FKeyDetails::GamepadKey)   \
    KEY(Gamepad_Special_Left, "Gamepad Special Left", "Gamepad Back", FKeyDetails::GamepadKey)               \
    KEY(Gamepad_Special_Right, "Gamepad Special Right", "Gamepad Start", FKeyDetails::GamepadKey)            \
    KEY(Gamepad_FaceButton_Bottom, "Gamepad Face Button Bottom", "Gamepad A", FKeyDetails::GamepadKey)       \
    KEY(Gamepad_FaceButton_Right, "Gamepad Face Button Right", "Gamepad B", FKeyDetails::GamepadKey)         \
    KEY(Gamepad_FaceButton_Left, "Gamepad Face Button Left", "Gamepad X", FKeyDetails::GamepadKey)           \
    KEY(Gamepad_FaceButton_Top, "Gamepad Face Button Top", "Gamepad Y", FKeyDetails::GamepadKey)             \
    KEY(Gamepad_LeftShoulder, "Gamepad Left Shoulder", "Gamepad LB", FKeyDetails::GamepadKey)                \
    KEY(Gamepad_RightShoulder, "Gamepad Right Shoulder", "Gamepad RB", FKeyDetails::GamepadKey)              \
    KEY(Gamepad_LeftTrigger, "Gamepad Left Trigger", "Gamepad LT", FKeyDetails::GamepadKey)                  \
    KEY(Gamepad_RightTrigger, "Gamepad Right Trigger", "Gamepad RT", FKeyDetails::GamepadKey)                \
    KEY(Gamepad_DPad_Up, "Gamepad D-pad Up", "", FKeyDetails::GamepadKey)                                    \
    KEY(Gamepad_DPad_Down, "Gamepad D-pad Down", "", FKeyDetails::GamepadKey)                                \
    KEY(Gamepad_DPad_Right, "Gamepad D-pad Right", "", FKeyDetails::GamepadKey)                              \
    KEY(Gamepad_DPad_Left, "Gamepad D-pad Left", "", FKeyDetails::GamepadKey)

// The engine's keys by name, and the lookups over the key table.
struct EKeys
{
// Uses just the name; the other three parameters are there because table rows pass four arguments.
// These are declarations, and InputCoreTypes.cpp makes the matching definitions from the same
// table.
#define QUOBEL_DECLARE_KEY(Name, Long, Short, Flags) static const FKey Name;
    // Becomes one static member per row, so a row's name must be a valid C++ identifier that no
    // other row uses, even where the shown text is a digit: the "0" key is called Zero. Names that
    // differ in case alone would compile but clash in the lookup, as FName ignores case. Moving a
    // row changes the order GetAllKeys returns.
    QUOBEL_KEY_TABLE(QUOBEL_DECLARE_KEY)
#undef QUOBEL_DECLARE_KEY
    // The key with no name.
    static const FKey Invalid;

    // Every key of the table, in the table's order.
    static void GetAllKeys(TArray<FKey>& OutKeys);
    // The table entry of a key, null when the key is not in the table. Names compare without case.
    static const FKeyDetails* GetKeyDetails(const FKey& Key);
    // The key of that name, EKeys::Invalid when no key bears it.
    static FKey FindKeyByName(FName Name);
    // Counts table entries, so Invalid is not included, and it equals the length of the array
    // GetAllKeys fills.
    static int32 NumKeys();
};
