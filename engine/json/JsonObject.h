#pragma once

#include "JsonValue.h"
#include "Map.h"

// A JSON object. Keys are FStrings, so field names match without case, as in the engine; the fields keep
// the order they were added in. Getters of a missing field, or of one that does not convert to the asked
// type, give the default value (empty string, 0, false, empty array, null object).
class FJsonObject
{
public:
    TMap<FString, TSharedPtr<FJsonValue>> Values;

    // The field, or null when it is missing.
    TSharedPtr<FJsonValue> TryGetField(const FString& FieldName) const;
    // The field when it exists and has the type (EJson::None: any type); otherwise a null value, never null.
    TSharedPtr<FJsonValue> GetField(const FString& FieldName, EJson JsonType = EJson::None) const;
    template <EJson JsonType> TSharedPtr<FJsonValue> GetField(const FString& FieldName) const
    {
        return GetField(FieldName, JsonType);
    }

    bool HasField(const FString& FieldName) const;
    bool HasTypedField(const FString& FieldName, EJson JsonType) const;
    template <EJson JsonType> bool HasTypedField(const FString& FieldName) const
    {
        return HasTypedField(FieldName, JsonType);
    }

    FString GetStringField(const FString& FieldName) const;
    double GetNumberField(const FString& FieldName) const;
    int32 GetIntegerField(const FString& FieldName) const;
    bool GetBoolField(const FString& FieldName) const;
    const TArray<TSharedPtr<FJsonValue>>& GetArrayField(const FString& FieldName) const;
    const TSharedPtr<FJsonObject>& GetObjectField(const FString& FieldName) const;

    bool TryGetStringField(const FString& FieldName, FString& OutString) const;
    bool TryGetNumberField(const FString& FieldName, double& OutNumber) const;
    bool TryGetNumberField(const FString& FieldName, int32& OutNumber) const;
    bool TryGetNumberField(const FString& FieldName, int64& OutNumber) const;
    bool TryGetNumberField(const FString& FieldName, float& OutNumber) const;
    bool TryGetBoolField(const FString& FieldName, bool& OutBool) const;
    bool TryGetArrayField(const FString& FieldName, const TArray<TSharedPtr<FJsonValue>>*& OutArray) const;
    bool TryGetObjectField(const FString& FieldName, const TSharedPtr<FJsonObject>*& OutObject) const;
    // An array field whose every element reads as a string.
    bool TryGetStringArrayField(const FString& FieldName, TArray<FString>& OutArray) const;

    void SetField(const FString& FieldName, const TSharedPtr<FJsonValue>& Value);
    void SetStringField(const FString& FieldName, const FString& Value);
    void SetNumberField(const FString& FieldName, double Value);
    void SetBoolField(const FString& FieldName, bool Value);
    void SetArrayField(const FString& FieldName, const TArray<TSharedPtr<FJsonValue>>& Array);
    void SetObjectField(const FString& FieldName, const TSharedPtr<FJsonObject>& Object);
    void RemoveField(const FString& FieldName);

private:
    const FJsonValue* Find(const FString& FieldName) const;
};
