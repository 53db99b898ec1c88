/*
 * Turns a C++ member type into a property object whose virtual calls work on untyped memory.
 * MakeProperty creates the TProperty, and DescribeProperty picks its kind and its linked
 * enumeration, class or structure at compile time. For arrays and maps it calls MakeProperty again
 * for elements, keys and values, so nested types become a tree of properties. The traits and
 * concepts steer both DescribeProperty and the branches inside TProperty, so support for a new
 * kind of type may need changes in both. A type that matches no branch of DescribeProperty stops
 * the build.
 */
#pragma once

#include "Class.h"
#include "EnumAsByte.h"
#include "SubclassOf.h"
#include "WeakObjectPtr.h"

#include <tuple>

// Registration hooks of enumerations and structures, specialised next to each type
// (DECLARE_ENUM / IMPLEMENT_ENUM, DECLARE_STRUCT / IMPLEMENT_STRUCT).
template <typename T> struct TEnumRegistration;
template <typename T> struct TStructRegistration;

template <typename T> UEnum* StaticEnum();
template <typename T> UScriptStruct* StaticStructOf();

// Tag bases of the delegate types, so properties can recognise them.
struct FScriptDelegateTag
{
};
struct FMulticastScriptDelegateTag
{
};

// The primary template is only declared, so for an unregistered type this is false rather than a
// compile error. The specialisation must be visible before T is first tested, because the answer
// may not change later in the program.
template <typename T>
concept CRegisteredEnum = requires
{
    TEnumRegistration<T>::Info();
};
template <typename T>
concept CRegisteredStruct = requires
{
    TStructRegistration<T>::Info();
};
// The class pointed to must be complete here, since is_base_of has to see its bases.
template <typename T>
concept CObjectPointer = std::is_pointer_v<T> && std::is_base_of_v<UObject, std::remove_pointer_t<T>>;

template <typename T> struct TIsTArray : std::false_type
{
};
template <typename T> struct TIsTArray<TArray<T>> : std::true_type
{
};
template <typename T> struct TIsTMap : std::false_type
{
};
template <typename K, typename V> struct TIsTMap<TMap<K, V>> : std::true_type
{
};
template <typename T> struct TIsSubclassOf : std::false_type
{
};
template <typename T> struct TIsSubclassOf<TSubclassOf<T>> : std::true_type
{
};
template <typename T> struct TIsWeakObjectPtr : std::false_type
{
};
template <typename T> struct TIsWeakObjectPtr<TWeakObjectPtr<T>> : std::true_type
{
};
template <typename T> struct TIsEnumAsByte : std::false_type
{
};
template <typename T> struct TIsEnumAsByte<TEnumAsByte<T>> : std::true_type
{
};

// Declared early because DescribeProperty and MakeProperty call each other for nested types such
// as an array of arrays.
template <typename T> std::unique_ptr<FProperty> MakeProperty(FName Name, int32 Offset, uint64 Flags);

// The property of one C++ type.
template <typename T> class TProperty final : public FProperty
{
public:
    void CopyValue(void* Dest, const void* Src) const override
    {
        // For a type without copy assignment nothing is compiled here, and Dest keeps its value.
        if constexpr (std::is_copy_assignable_v<T>)
            *static_cast<T*>(Dest) = *static_cast<const T*>(Src);
    }
    bool Identical(const void* A, const void* B) const override
    {
        // Without an operator== only the address is compared, so two separate values count as
        // different even when their contents match.
        if constexpr (requires(const T& X) { X == X; })
            return *static_cast<const T*>(A) == *static_cast<const T*>(B);
        else
            return A == B;
    }
    UObject* GetObjectValue(const void* Value) const override
    {
        if constexpr (CObjectPointer<T>)
            return *static_cast<const T*>(Value);
        else if constexpr (TIsWeakObjectPtr<T>::value)
            return static_cast<const T*>(Value)->Get();
        else
            return nullptr;
    }
    void SetObjectValue(void* Value, UObject* Object) const override
    {
        // The casts are unchecked, so the caller must have matched the object's class to
        // PropertyClass first, as FPropertyValueWriter::SetObject does. For other types the call
        // does nothing.
        if constexpr (CObjectPointer<T>)
            *static_cast<T*>(Value) = static_cast<T>(Object);
        else if constexpr (TIsWeakObjectPtr<T>::value)
            *static_cast<T*>(Value) =
                static_cast<typename std::remove_pointer_t<decltype(T().Get())>*>(Object);
        else if constexpr (TIsSubclassOf<T>::value)
            *static_cast<T*>(Value) = reinterpret_cast<UClass*>(Object);
    }
    int32 ArrayNum(const void* Value) const override
    {
        if constexpr (TIsTArray<T>::value)
            return static_cast<const T*>(Value)->Num();
        else
            return 0;
    }
    void* ArrayElement(void* Value, int32 Index) const override
    {
        // The address points into the array's own storage, so a later ArrayResize can leave it
        // dangling.
        if constexpr (TIsTArray<T>::value)
            return &(*static_cast<T*>(Value))[Index];
        else
            return nullptr;
    }
    void ArrayResize(void* Value, int32 Num) const override
    {
        if constexpr (TIsTArray<T>::value)
            static_cast<T*>(Value)->SetNum(Num);
    }
    bool MapAssign(void* Value, int32 Num,
                   const std::function<bool(int32, void*, void*)>& Fill) const override
    {
        if constexpr (TIsTMap<T>::value)
        {
            using FPair = typename T::ElementType;
            // Pairs are collected aside and moved in only at the end: if Fill refuses the third of
            // five, the old map is still whole. With Num 0 the result is an empty map and true.
            T Fresh;
            for (int32 Index = 0; Index < Num; ++Index)
            {
                // The braces give plain types a defined start value, such as 0 for an int32, even
                // if Fill writes nothing.
                std::remove_cvref_t<decltype(std::declval<FPair&>().Key)> Key{};
                std::remove_cvref_t<decltype(std::declval<FPair&>().Value)> Element{};
                if (!Fill(Index, &Key, &Element))
                    return false;
                Fresh.Add(Key, std::move(Element));
            }
            *static_cast<T*>(Value) = std::move(Fresh);
            return true;
        }
        else
        {
            (void)Value;
            (void)Num;
            (void)Fill;
            return false;
        }
    }
    bool GetIntegerValue(const void* Value, int64& Out) const override
    {
        if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_enum_v<T>)
            Out = static_cast<int64>(*static_cast<const T*>(Value));
        else if constexpr (TIsEnumAsByte<T>::value)
            Out = static_cast<const T*>(Value)->GetIntValue();
        else
            return false;
        return true;
    }
    bool SetIntegerValue(void* Value, int64 In) const override
    {
        // Any non-zero number becomes true here, while the integer and enumeration branch below
        // simply narrows: 300 would end up as 44 in a uint8. Range checks therefore belong to the
        // caller, as in FPropertyValueWriter::SetInteger.
        if constexpr (std::is_same_v<T, bool>)
            *static_cast<T*>(Value) = In != 0;
        else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
            *static_cast<T*>(Value) = static_cast<T>(In);
        else if constexpr (TIsEnumAsByte<T>::value)
            *static_cast<T*>(Value) = T(static_cast<int32>(In));
        else
            return false;
        return true;
    }

protected:
    int32 ClearDeadReferencesInContainer(void* Value) const override
    {
        // Recurses through Inner, ValueProp and structure members down to plain object pointers,
        // adding up the counts. An array keeps its length: with two dead objects among four
        // elements, two become null and the result is 2.
        int32 Cleared = 0;
        if constexpr (CObjectPointer<T>)
        {
            T& Ptr = *static_cast<T*>(Value);
            if (Ptr && reinterpret_cast<const UObject*>(Ptr)->IsPendingKill())
            {
                Ptr = nullptr;
                ++Cleared;
            }
        }
        else if constexpr (TIsTArray<T>::value)
        {
            for (auto& Element : *static_cast<T*>(Value))
                Cleared += Inner->ClearDeadReferences(&Element);
        }
        else if constexpr (TIsTMap<T>::value)
        {
            T& Map = *static_cast<T*>(Value);
            // A pair whose key died cannot be found any more: drop it.
            if (Inner->ContainsObjectReference())
            {
                // Dead keys are gathered first, because removing pairs while iterating over the
                // map could upset the iteration.
                TArray<std::remove_cvref_t<decltype(Map.begin()->Key)>> DeadKeys;
                for (auto& Pair : Map)
                {
                    // Tested on a copy, because clearing the stored key in place would change it
                    // under the map's lookup, and Remove below needs the original key to find the
                    // pair.
                    auto Key = Pair.Key;
                    if (Inner->ClearDeadReferences(&Key) > 0)
                        DeadKeys.Add(Pair.Key);
                }
                for (auto& Key : DeadKeys)
                    Cleared += Map.Remove(Key);
            }
            // Runs after the removal, so values of dropped pairs are not visited. A pair with a
            // dead value stays in the map, with the reference inside the value cleared.
            if (ValueProp->ContainsObjectReference())
                for (auto& Pair : Map)
                    Cleared += ValueProp->ClearDeadReferences(&Pair.Value);
        }
        else if constexpr (CRegisteredStruct<T>)
        {
            // Value is the start of the structure here, so each member's address is found by
            // adding its own offset.
            for (FProperty* Member : Struct->GetAllProperties())
                if (Member->ContainsObjectReference())
                    Cleared += Member->ClearDeadReferences(Member->ContainerPtrToValuePtr(Value));
        }
        return Cleared;
    }
};

// Fills the kind and type links of a property of C++ type T.
template <typename T> void DescribeProperty(FProperty& P)
{
    P.CppType = &typeid(T);
    P.ElementSize = static_cast<int32>(sizeof(T));
    if constexpr (std::is_same_v<T, bool>)
        P.Kind = EPropertyKind::Bool;
    else if constexpr (std::is_same_v<T, uint8>)
        P.Kind = EPropertyKind::Byte;
    else if constexpr (TIsEnumAsByte<T>::value)
    {
        // A uint8, or a TEnumAsByte whose enumeration is not registered, leaves Enum null. The
        // value writer then checks only the range and accepts no enumerator names.
        P.Kind = EPropertyKind::Byte;
        if constexpr (CRegisteredEnum<typename T::EnumType>)
            P.Enum = StaticEnum<typename T::EnumType>();
    }
    else if constexpr (std::is_enum_v<T>)
    {
        // The value writer relies on this size when it limits enumeration values to 0..255.
        static_assert(sizeof(T) == 1, "reflected enumerations are one byte");
        P.Kind = EPropertyKind::Enum;
        if constexpr (CRegisteredEnum<T>)
            P.Enum = StaticEnum<T>();
    }
    else if constexpr (std::is_same_v<T, int32>)
        P.Kind = EPropertyKind::Int;
    else if constexpr (std::is_same_v<T, float>)
        P.Kind = EPropertyKind::Float;
    else if constexpr (std::is_same_v<T, double>)
        P.Kind = EPropertyKind::Double;
    else if constexpr (std::is_same_v<T, FName>)
        P.Kind = EPropertyKind::Name;
    else if constexpr (std::is_same_v<T, FString>)
        P.Kind = EPropertyKind::Str;
    else if constexpr (std::is_same_v<T, FText>)
        P.Kind = EPropertyKind::Text;
    else if constexpr (CObjectPointer<T>)
    {
        P.Kind = EPropertyKind::Object;
        P.PropertyClass = std::remove_pointer_t<T>::StaticClass();
    }
    else if constexpr (TIsSubclassOf<T>::value)
    {
        P.Kind = EPropertyKind::Class;
        P.PropertyClass = T::ElementType::StaticClass();
    }
    else if constexpr (TIsWeakObjectPtr<T>::value)
    {
        P.Kind = EPropertyKind::WeakObject;
        // The call sits inside decltype and is never run; it only yields the class the weak
        // pointer refers to.
        P.PropertyClass = std::remove_pointer_t<decltype(T().Get())>::StaticClass();
    }
    else if constexpr (TIsTArray<T>::value)
    {
        P.Kind = EPropertyKind::Array;
        // Offset 0, because ArrayElement already returns the address of the element itself. The
        // element takes over the name and flags of the array.
        P.Inner = MakeProperty<typename T::ElementType>(P.Name, 0, P.PropertyFlags);
    }
    else if constexpr (TIsTMap<T>::value)
    {
        using FPairType = typename T::ElementType;
        P.Kind = EPropertyKind::Map;
        // A map from FName to TArray<int32> gets a Name property here and an Array property below,
        // which in turn has an Int as its Inner. Both have offset 0, since callers pass the
        // address of the key or value directly.
        P.Inner = MakeProperty<decltype(FPairType::Key)>(P.Name, 0, P.PropertyFlags);
        P.ValueProp = MakeProperty<decltype(FPairType::Value)>(P.Name, 0, P.PropertyFlags);
    }
    else if constexpr (CRegisteredStruct<T>)
    {
        P.Kind = EPropertyKind::Struct;
        P.Struct = StaticStructOf<T>();
    }
    else if constexpr (std::is_base_of_v<FMulticastScriptDelegateTag, T>)
        P.Kind = EPropertyKind::MulticastDelegate;
    else if constexpr (std::is_base_of_v<FScriptDelegateTag, T>)
        P.Kind = EPropertyKind::Delegate;
    else
        static_assert(sizeof(T) == 0, "type cannot be reflected");
}

template <typename T> std::unique_ptr<FProperty> MakeProperty(FName Name, int32 Offset, uint64 Flags)
{
    auto P = std::make_unique<TProperty<T>>();
    P->Name = Name;
    P->Offset = Offset;
    P->PropertyFlags = Flags;
    // Must follow the assignments of Name and PropertyFlags, which inner properties copy. Owner
    // stays null and is left for the caller to set.
    DescribeProperty<T>(*P);
    return P;
}
