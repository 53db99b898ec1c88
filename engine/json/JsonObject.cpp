/*
 * Looks up, converts and stores the fields of a JSON object. The typed getters find the field's
 * value and leave the conversion to it, so what counts as a number or a string is decided by the
 * value classes and not here. The setters of plain types wrap their argument in the matching value
 * class, and a null pointer given as a value or an object is stored as a JSON null.
 */
#include "JsonObject.h"

namespace
{
// One shared JSON null, created on first use and kept until the program ends, so getters that
// return references can hand out what it holds.
const TSharedPtr<FJsonValue>& NullValue()
{
    static const TSharedPtr<FJsonValue> Null = MakeShared<FJsonValueNull>();
    return Null;
}
} // namespace

// Returns a bare pointer that the map's shared pointer owns; it must not be kept past a change of
// the field. An entry whose pointer is null looks the same as a missing one.
const FJsonValue* FJsonObject::Find(const FString& FieldName) const
{
    const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
    return Field ? Field->get() : nullptr;
}

TSharedPtr<FJsonValue> FJsonObject::TryGetField(const FString& FieldName) const
{
    const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
    return Field ? *Field : TSharedPtr<FJsonValue>();
}

TSharedPtr<FJsonValue> FJsonObject::GetField(const FString& FieldName, EJson JsonType) const
{
    const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
    // A missing field and one of another type both end in the shared null value, so callers can
    // use the result without a pointer check but cannot tell the two cases apart.
    if (Field && *Field && (JsonType == EJson::None || (*Field)->Type == JsonType))
        return *Field;
    return NullValue();
}

bool FJsonObject::HasField(const FString& FieldName) const
{
    // A field that holds a JSON null counts as present, because its value object exists.
    return Find(FieldName) != nullptr;
}

bool FJsonObject::HasTypedField(const FString& FieldName, EJson JsonType) const
{
    const FJsonValue* Field = Find(FieldName);
    return Field && Field->Type == JsonType;
}

FString FJsonObject::GetStringField(const FString& FieldName) const
{
    const FJsonValue* Field = Find(FieldName);
    return Field ? Field->AsString() : FString();
}

double FJsonObject::GetNumberField(const FString& FieldName) const
{
    const FJsonValue* Field = Find(FieldName);
    return Field ? Field->AsNumber() : 0.0;
}

int32 FJsonObject::GetIntegerField(const FString& FieldName) const
{
    // Goes through the int32 conversion instead of casting the double, so a number which that
    // conversion refuses gives 0.
    int32 Result = 0;
    return TryGetNumberField(FieldName, Result) ? Result : 0;
}

bool FJsonObject::GetBoolField(const FString& FieldName) const
{
    const FJsonValue* Field = Find(FieldName);
    return Field && Field->AsBool();
}

const TArray<TSharedPtr<FJsonValue>>& FJsonObject::GetArrayField(const FString& FieldName) const
{
    const FJsonValue* Field = Find(FieldName);
    // The result is a reference, so a missing field is answered by the shared null value, whose
    // array outlives the call; a local empty array would not.
    return (Field ? Field : NullValue().get())->AsArray();
}

const TSharedPtr<FJsonObject>& FJsonObject::GetObjectField(const FString& FieldName) const
{
    const FJsonValue* Field = Find(FieldName);
    return (Field ? Field : NullValue().get())->AsObject();
}

bool FJsonObject::TryGetStringField(const FString& FieldName, FString& OutString) const
{
    const FJsonValue* Field = Find(FieldName);
    return Field && Field->TryGetString(OutString);
}

bool FJsonObject::TryGetNumberField(const FString& FieldName, double& OutNumber) const
{
    const FJsonValue* Field = Find(FieldName);
    return Field && Field->TryGetNumber(OutNumber);
}

bool FJsonObject::TryGetNumberField(const FString& FieldName, int32& OutNumber) const
{
    const FJsonValue* Field = Find(FieldName);
    return Field && Field->TryGetNumber(OutNumber);
}

bool FJsonObject::TryGetNumberField(const FString& FieldName, int64& OutNumber) const
{
    const FJsonValue* Field = Find(FieldName);
    return Field && Field->TryGetNumber(OutNumber);
}

bool FJsonObject::TryGetNumberField(const FString& FieldName, float& OutNumber) const
{
    const FJsonValue* Field = Find(FieldName);
    return Field && Field->TryGetNumber(OutNumber);
}

bool FJsonObject::TryGetBoolField(const FString& FieldName, bool& OutBool) const
{
    const FJsonValue* Field = Find(FieldName);
    return Field && Field->TryGetBool(OutBool);
}

// OutArray is pointed at the array inside the field's value, not given a copy, so it is good only
// as long as that value lives.
bool FJsonObject::TryGetArrayField(const FString& FieldName,
                                   const TArray<TSharedPtr<FJsonValue>>*& OutArray) const
{
    const FJsonValue* Field = Find(FieldName);
    return Field && Field->TryGetArray(OutArray);
}

bool FJsonObject::TryGetObjectField(const FString& FieldName, const TSharedPtr<FJsonObject>*& OutObject) const
{
    const FJsonValue* Field = Find(FieldName);
    return Field && Field->TryGetObject(OutObject);
}

bool FJsonObject::TryGetStringArrayField(const FString& FieldName, TArray<FString>& OutArray) const
{
    const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
    if (!TryGetArrayField(FieldName, Array))
        return false;
    // Collected in a local array first, so OutArray keeps its old contents when an element is not
    // a string. With ["a", {}] the "a" is read, the object fails, and the caller's array is
    // untouched.
    TArray<FString> Strings;
    Strings.Reserve(Array->Num());
    for (const TSharedPtr<FJsonValue>& Element : *Array)
    {
        FString Text;
        if (!Element || !Element->TryGetString(Text))
            return false;
        Strings.Add(std::move(Text));
    }
    OutArray = std::move(Strings);
    return true;
}

void FJsonObject::SetField(const FString& FieldName, const TSharedPtr<FJsonValue>& Value)
{
    // Storing a JSON null for a null pointer keeps the field present for HasField, which would
    // otherwise report it as missing.
    Values.Add(FieldName, Value ? Value : TSharedPtr<FJsonValue>(MakeShared<FJsonValueNull>()));
}

void FJsonObject::SetStringField(const FString& FieldName, const FString& Value)
{
    Values.Add(FieldName, MakeShared<FJsonValueString>(Value));
}

void FJsonObject::SetNumberField(const FString& FieldName, double Value)
{
    Values.Add(FieldName, MakeShared<FJsonValueNumber>(Value));
}

void FJsonObject::SetBoolField(const FString& FieldName, bool Value)
{
    Values.Add(FieldName, MakeShared<FJsonValueBoolean>(Value));
}

void FJsonObject::SetArrayField(const FString& FieldName, const TArray<TSharedPtr<FJsonValue>>& Array)
{
    Values.Add(FieldName, MakeShared<FJsonValueArray>(Array));
}

void FJsonObject::SetObjectField(const FString& FieldName, const TSharedPtr<FJsonObject>& Object)
{
    // A null object becomes a JSON null, so no object value is ever built here around a null
    // pointer.
    if (Object)
        Values.Add(FieldName, MakeShared<FJsonValueObject>(Object));
    else
        Values.Add(FieldName, MakeShared<FJsonValueNull>());
}

void FJsonObject::RemoveField(const FString& FieldName)
{
    Values.Remove(FieldName);
}
