/*
 * Decides, for each kind of blackboard key, whether a value counts as set, whether it may be
 * stored and how it compares with a number. The alternative held in the value drives the base
 * class: IsSet visits it, TestArithmetic probes for the number alternatives, and CanHold matches
 * it against the one MakeDefaultValue yields. A derived type therefore needs little more than its
 * own default; the object and class keys also replace CanHold to check BaseClass. No method
 * changes any state, so results rest on the arguments and the key type's properties.
 */
#include "BlackboardKeyType.h"

#include "Reflection.h"

IMPLEMENT_NAMESPACED_ENUM(EArithmeticKeyOperation, "/Script/AIModule", true,
                          {"Equal", EArithmeticKeyOperation::Equal},
                          {"NotEqual", EArithmeticKeyOperation::NotEqual},
                          {"Less", EArithmeticKeyOperation::Less},
                          {"LessOrEqual", EArithmeticKeyOperation::LessOrEqual},
                          {"Greater", EArithmeticKeyOperation::Greater},
                          {"GreaterOrEqual", EArithmeticKeyOperation::GreaterOrEqual})

namespace
{
// Both sides must already share one type, so callers widen first. Float comparison is exact, and a
// NaN on either side fails every operation except NotEqual.
template <typename T> bool Compare(T Value, T Reference, EArithmeticKeyOperation::Type Operation)
{
    switch (Operation)
    {
    case EArithmeticKeyOperation::Equal:
        return Value == Reference;
    case EArithmeticKeyOperation::NotEqual:
        return Value != Reference;
    case EArithmeticKeyOperation::Less:
        return Value < Reference;
    case EArithmeticKeyOperation::LessOrEqual:
        return Value <= Reference;
    case EArithmeticKeyOperation::Greater:
        return Value > Reference;
    case EArithmeticKeyOperation::GreaterOrEqual:
        return Value >= Reference;
    }
    // Reached only when Operation holds a number outside the six enumerators, which its uint8
    // storage allows; the condition then fails.
    return false;
}
} // namespace

IMPLEMENT_CLASS(UBlackboardKeyType, "/Script/AIModule")
void UBlackboardKeyType::RegisterClass(TClassBuilder<UBlackboardKeyType>& C)
{
    C.Flags(CLASS_Abstract | CLASS_EditInlineNew);
}

bool UBlackboardKeyType::IsSet(const FBlackboardValue& Value) const
{
    return std::visit(
        [](const auto& V) -> bool
        {
            using T = std::decay_t<decltype(V)>;
            // The branches are picked at compile time, because a test such as IsNone would not
            // compile for the other alternatives. Zero counts as unset for numbers, so an int key
            // written with 0 looks the same as one never written, while -1 is set. An object key
            // becomes unset without any write once its object is gone. The last branch serves
            // UClass pointers.
            if constexpr (std::is_same_v<T, bool>)
                return V;
            else if constexpr (std::is_same_v<T, int32> || std::is_same_v<T, float> ||
                               std::is_same_v<T, uint8>)
                return V != T(0);
            else if constexpr (std::is_same_v<T, FVector>)
                return FAISystem::IsValidLocation(V);
            else if constexpr (std::is_same_v<T, FRotator>)
                return FAISystem::IsValidRotation(V);
            else if constexpr (std::is_same_v<T, FName>)
                return !V.IsNone();
            else if constexpr (std::is_same_v<T, FString>)
                return !V.IsEmpty();
            else if constexpr (std::is_same_v<T, FWeakObjectPtr>)
                return V.IsValid();
            else
                return V != nullptr;
        },
        Value);
}

bool UBlackboardKeyType::CanHold(const FBlackboardValue& Value) const
{
    // Only the alternatives' positions are compared, with no conversion: an int key's default sits
    // at index 1, so a float, at index 2, is refused even when it is a whole number.
    return Value.index() == MakeDefaultValue().index();
}

// The value's alternative picks the reference: IntValue for ints and bytes, FloatValue for floats,
// and the other one is ignored. A float value of 2.5 tested as Greater with IntValue 3 and
// FloatValue 2 gives true.
bool UBlackboardKeyType::TestArithmetic(const FBlackboardValue& Value,
                                        EArithmeticKeyOperation::Type Operation, int32 IntValue,
                                        float FloatValue) const
{
    if (const int32* Int = std::get_if<int32>(&Value))
        return Compare(*Int, IntValue, Operation);
    // Widened rather than narrowing IntValue: byte 4 is Less than 260, but 260 cut to a byte would
    // be 4 and the test would fail.
    if (const uint8* Byte = std::get_if<uint8>(&Value))
        return Compare(static_cast<int32>(*Byte), IntValue, Operation);
    if (const float* Float = std::get_if<float>(&Value))
        return Compare(*Float, FloatValue, Operation);
    // Values that are not numbers fail every operation, NotEqual included.
    return false;
}

IMPLEMENT_CLASS(UBlackboardKeyType_Object, "/Script/AIModule")
void UBlackboardKeyType_Object::RegisterClass(TClassBuilder<UBlackboardKeyType_Object>& C)
{
    C.Property(MEMBER(BaseClass), CPF_EditAnywhere);
}

UBlackboardKeyType_Object::UBlackboardKeyType_Object()
{
    // The root class lets every object through until the property is narrowed.
    BaseClass = UObject::StaticClass();
}

bool UBlackboardKeyType_Object::CanHold(const FBlackboardValue& Value) const
{
    const FWeakObjectPtr* Object = std::get_if<FWeakObjectPtr>(&Value);
    if (!Object)
        return false;
    // Get gives null for an expired pointer as well as for an empty one, and both may be stored
    // whatever BaseClass is.
    const UObject* Held = Object->Get();
    return !Held || !BaseClass || Held->IsA(BaseClass);
}

IMPLEMENT_CLASS(UBlackboardKeyType_Class, "/Script/AIModule")
void UBlackboardKeyType_Class::RegisterClass(TClassBuilder<UBlackboardKeyType_Class>& C)
{
    C.Property(MEMBER(BaseClass), CPF_EditAnywhere);
}

UBlackboardKeyType_Class::UBlackboardKeyType_Class()
{
    BaseClass = UObject::StaticClass();
}

bool UBlackboardKeyType_Class::CanHold(const FBlackboardValue& Value) const
{
    UClass* const* Class = std::get_if<UClass*>(&Value);
    // Two different nulls meet here: a null Class means the value holds another alternative and is
    // refused, while a null *Class is an empty class value and is accepted.
    return Class && (!*Class || !BaseClass || (*Class)->IsChildOf(BaseClass));
}

IMPLEMENT_CLASS(UBlackboardKeyType_Vector, "/Script/AIModule")
void UBlackboardKeyType_Vector::RegisterClass(TClassBuilder<UBlackboardKeyType_Vector>&) {}

IMPLEMENT_CLASS(UBlackboardKeyType_Rotator, "/Script/AIModule")
void UBlackboardKeyType_Rotator::RegisterClass(TClassBuilder<UBlackboardKeyType_Rotator>&) {}

IMPLEMENT_CLASS(UBlackboardKeyType_Bool, "/Script/AIModule")
void UBlackboardKeyType_Bool::RegisterClass(TClassBuilder<UBlackboardKeyType_Bool>&) {}

IMPLEMENT_CLASS(UBlackboardKeyType_Int, "/Script/AIModule")
void UBlackboardKeyType_Int::RegisterClass(TClassBuilder<UBlackboardKeyType_Int>&) {}

IMPLEMENT_CLASS(UBlackboardKeyType_Float, "/Script/AIModule")
void UBlackboardKeyType_Float::RegisterClass(TClassBuilder<UBlackboardKeyType_Float>&) {}

IMPLEMENT_CLASS(UBlackboardKeyType_Enum, "/Script/AIModule")
void UBlackboardKeyType_Enum::RegisterClass(TClassBuilder<UBlackboardKeyType_Enum>& C)
{
    // Neither CanHold nor TestArithmetic consults EnumType, so a byte that matches none of its
    // enumerators can still be stored and compared.
    C.Property(MEMBER(EnumType), CPF_EditAnywhere);
}

IMPLEMENT_CLASS(UBlackboardKeyType_Name, "/Script/AIModule")
void UBlackboardKeyType_Name::RegisterClass(TClassBuilder<UBlackboardKeyType_Name>&) {}

IMPLEMENT_CLASS(UBlackboardKeyType_String, "/Script/AIModule")
void UBlackboardKeyType_String::RegisterClass(TClassBuilder<UBlackboardKeyType_String>&) {}
