/*
 * Checks a bool, number, string, enumerator, object or class against a property and stores it if
 * it fits. Each setter runs its checks before it writes, so a refused value leaves the destination
 * as it was and puts the reason in OutError, which is not touched on success. A null Dest runs the
 * checks alone. Dest is the address of the value itself, not of its container. Numbers pass
 * between SetInteger and SetNumber according to the property's kind, and enumerators end in
 * SetInteger, so the range rules are kept in one place.
 */
#include "PropertyValueWriter.h"

#include "Class.h"
#include "CoreUObject.h"
#include "Text.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

namespace
{
bool Fail(FString& OutError, const FString& Why)
{
    OutError = Why;
    return false;
}

bool IsIntegerKind(EPropertyKind Kind)
{
    return Kind == EPropertyKind::Bool || Kind == EPropertyKind::Byte || Kind == EPropertyKind::Enum ||
           Kind == EPropertyKind::Int;
}

// The values an integer property holds.
void IntegerRange(const FProperty& Property, int64& Min, int64& Max)
{
    // Callers filter with IsIntegerKind first, so the default case stands for Int alone.
    switch (Property.GetKind())
    {
    case EPropertyKind::Bool:
        Min = 0, Max = 1;
        break;
    case EPropertyKind::Byte:
    case EPropertyKind::Enum:
        Min = 0, Max = 255;
        break;
    default:
        Min = std::numeric_limits<int32>::min(), Max = std::numeric_limits<int32>::max();
        break;
    }
}

FString KindMismatch(const FProperty& Property, const char* What)
{
    return FString("this ") + FString(LexToString(Property.GetKind())) + FString(" property cannot take ") +
           FString(What);
}
} // namespace

FString FPropertyValueWriter::NumberText(double Number)
{
    // Plain digits where that stays short ("3000000000", not "3e+09").
    const double Magnitude = std::fabs(Number);
    // Fixed notation in this range needs far fewer than 64 characters. 1e16 falls outside and
    // prints as "1e+16". NaN and infinity fail both comparisons and take the general form, which
    // SetNumber needs for its message about non-finite input.
    const bool bFixed = Magnitude == 0.0 || (Magnitude >= 1e-4 && Magnitude < 1e16);
    char Buffer[64];
    const std::to_chars_result Result =
        bFixed ? std::to_chars(Buffer, Buffer + sizeof(Buffer), Number, std::chars_format::fixed)
               : std::to_chars(Buffer, Buffer + sizeof(Buffer), Number);
    return FString(std::string(Buffer, Result.ptr));
}

bool FPropertyValueWriter::SetBool(const FProperty& Property, void* Dest, bool bValue, FString& OutError)
{
    // Only a Bool property takes true or false, yet SetInteger does accept 0 and 1 for a Bool.
    if (Property.GetKind() != EPropertyKind::Bool)
        return Fail(OutError, KindMismatch(Property, "true or false"));
    if (Dest)
        Property.SetIntegerValue(Dest, bValue ? 1 : 0);
    return true;
}

bool FPropertyValueWriter::SetInteger(const FProperty& Property, void* Dest, int64 Value, FString& OutError)
{
    const EPropertyKind Kind = Property.GetKind();
    // Handed over before the integer checks, so a Float property may take 3000000000 although an
    // Int may not.
    if (Kind == EPropertyKind::Float || Kind == EPropertyKind::Double)
        return SetNumber(Property, Dest, static_cast<double>(Value), OutError);
    if (!IsIntegerKind(Kind))
        return Fail(OutError, KindMismatch(Property, "a number"));
    int64 Min = 0, Max = 0;
    IntegerRange(Property, Min, Max);
    // For a Byte, 255 passes and 256 is refused. Without this test SetIntegerValue would silently
    // cut the number down to the low bits.
    if (Value < Min || Value > Max)
        return Fail(OutError, FString("number ") + LexToString(Value) + FString(" is out of range ") +
                                  LexToString(Min) + FString("..") + LexToString(Max));
    // Being in range is not enough for a registered enumeration: with the values 0, 1 and 2, the
    // number 7 is refused. A plain uint8 has no Enum and takes all of 0..255.
    if (Property.Enum && Kind != EPropertyKind::Bool && !Property.Enum->IsValidEnumValue(Value))
        return Fail(OutError, FString("number ") + LexToString(Value) + FString(" is not a value of ") +
                                  Property.Enum->GetName());
    if (Dest)
        Property.SetIntegerValue(Dest, Value);
    return true;
}

bool FPropertyValueWriter::SetNumber(const FProperty& Property, void* Dest, double Value, FString& OutError)
{
    const EPropertyKind Kind = Property.GetKind();
    if (IsIntegerKind(Kind))
    {
        // 2.0 is accepted as 2, while 2.5 is refused rather than rounded. The finite test comes
        // first because infinity equals its own floor.
        if (!std::isfinite(Value) || Value != std::floor(Value))
            return Fail(OutError, FString("expected an integer, got ") + NumberText(Value));
        // Checked in floating point first: a huge value must not be converted.
        int64 Min = 0, Max = 0;
        IntegerRange(Property, Min, Max);
        // Both limits fit a double exactly, so the comparison has no rounding error, and the cast
        // to int64 below is always defined.
        if (Value < static_cast<double>(Min) || Value > static_cast<double>(Max))
            return Fail(OutError, FString("number ") + NumberText(Value) + FString(" is out of range ") +
                                      LexToString(Min) + FString("..") + LexToString(Max));
        return SetInteger(Property, Dest, static_cast<int64>(Value), OutError);
    }
    if (Kind != EPropertyKind::Float && Kind != EPropertyKind::Double)
        return Fail(OutError, KindMismatch(Property, "a number"));
    // Converting a double beyond the float range is undefined, so 1e39 is refused for a Float but
    // fits a Double. Digits a float cannot hold are still lost without an error.
    const double Limit = Kind == EPropertyKind::Float ? FLT_MAX : DBL_MAX;
    if (!std::isfinite(Value) || std::fabs(Value) > Limit)
        return Fail(OutError, FString("number is out of range"));
    if (Dest && Kind == EPropertyKind::Float)
        *static_cast<float*>(Dest) = static_cast<float>(Value);
    else if (Dest)
        *static_cast<double*>(Dest) = Value;
    return true;
}

bool FPropertyValueWriter::SetEnumerator(const FProperty& Property, void* Dest, const FString& Name,
                                         FString& OutError)
{
    const UEnum* Enum = Property.Enum;
    if (!Enum)
        return Fail(OutError, KindMismatch(Property, "an enumerator name"));
    // The name is tried as given first, so enumerators registered with their prefix are found
    // without splitting.
    int64 Value = Enum->GetValueByNameString(Name);
    // "EName::Enumerator" for a plain enumeration, whose enumerators are registered by their own names.
    FString Prefix, Short;
    // For an enumeration EMode, "EMode::Fast" is looked up again as "Fast". A prefix naming some
    // other enumeration is refused, even if the short name exists here.
    if (Value == INDEX_NONE && Name.Split(FString("::"), &Prefix, &Short) && Prefix == Enum->GetName())
        Value = Enum->GetValueByNameString(Short);
    if (Value == INDEX_NONE)
        return Fail(OutError, FString("unknown enumerator \"") + Name + FString("\" of ") + Enum->GetName());
    // The registered value still goes through the range check, so an enumerator that does not fit
    // a byte is refused.
    return SetInteger(Property, Dest, Value, OutError);
}

bool FPropertyValueWriter::SetString(const FProperty& Property, void* Dest, const FString& Text,
                                     FString& OutError)
{
    switch (Property.GetKind())
    {
    case EPropertyKind::Name:
        if (Dest)
            *static_cast<FName*>(Dest) = FName(Text);
        return true;
    case EPropertyKind::Str:
        if (Dest)
            *static_cast<FString*>(Dest) = Text;
        return true;
    // Builds the text from the plain string, with no lookup of a key or table here.
    case EPropertyKind::Text:
        if (Dest)
            *static_cast<FText*>(Dest) = FText::FromString(Text);
        return true;
    default:
        return Fail(OutError, KindMismatch(Property, "a string"));
    }
}

bool FPropertyValueWriter::AcceptsObjectClass(const FProperty& Property, const UClass* Class,
                                              FString& OutError)
{
    // Without a PropertyClass any UObject class will do. A null class is accepted as well, since
    // there is nothing to compare.
    const UClass* Base = Property.PropertyClass ? Property.PropertyClass : UObject::StaticClass();
    if (!Class || Class->IsChildOf(Base))
        return true;
    // Only the end of a sentence, for the caller to put a subject before it: SetObject makes
    // "object Lamp_3 is of class Lamp, not Door" of it.
    return Fail(OutError, FString("is of class ") + Class->GetName() + FString(", not ") + Base->GetName());
}

bool FPropertyValueWriter::SetObject(const FProperty& Property, void* Dest, UObject* Object,
                                     FString& OutError)
{
    // TSubclassOf properties are refused here even for a UClass object; they go through SetClass,
    // which tests the class itself instead of the class of the object.
    if (Property.GetKind() != EPropertyKind::Object && Property.GetKind() != EPropertyKind::WeakObject)
        return Fail(OutError, KindMismatch(Property, "an object"));
    FString Why;
    if (Object && !AcceptsObjectClass(Property, Object->GetClass(), Why))
        return Fail(OutError, FString("object ") + Object->GetName() + FString(" ") + Why);
    // A null object skips the class check and clears the reference.
    if (Dest)
        Property.SetObjectValue(Dest, Object);
    return true;
}

bool FPropertyValueWriter::SetClass(const FProperty& Property, void* Dest, UClass* Class, FString& OutError)
{
    if (Property.GetKind() != EPropertyKind::Class)
        return Fail(OutError, KindMismatch(Property, "a class"));
    // The base class itself passes as long as IsChildOf counts a class as its own child. Null
    // skips this check and the next one, and clears the property.
    if (Class && Property.PropertyClass && !Class->IsChildOf(Property.PropertyClass))
        return Fail(OutError, FString("class ") + Class->GetName() + FString(" is not a child of ") +
                                  Property.PropertyClass->GetName());
    // Nothing could be made of it.
    if (Class && Class->HasAnyClassFlags(CLASS_Abstract))
        return Fail(OutError, FString("class ") + Class->GetName() + FString(" is abstract"));
    if (Dest)
        Property.SetObjectValue(Dest, Class);
    return true;
}
