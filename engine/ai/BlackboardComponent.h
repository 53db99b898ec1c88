#pragma once

#include "ActorComponent.h"
#include "BlackboardData.h"

class UBrainComponent;

// The values of one AI's blackboard, one per key of its asset. Reading an unknown key, or a key of another
// type, gives the type's default; writing one changes nothing. Objects are held weakly. A write that
// changes a value tells the AI's brain (a behaviour tree's decorators watch their keys).
class UBlackboardComponent : public UActorComponent
{
    DECLARE_CLASS(UBlackboardComponent, UActorComponent)
public:
    UBlackboardComponent();
    explicit UBlackboardComponent(const FObjectInitializer&) : UBlackboardComponent() {}

    // Sets the keys up from the asset, every value at its default; the asset already in use keeps its
    // values. False when a key of the asset has no type (that key then reads as unknown).
    bool InitializeBlackboard(UBlackboardData& NewAsset);
    UBlackboardData* GetBlackboardAsset() const { return BlackboardAsset; }
    bool HasValidAsset() const { return BlackboardAsset != nullptr; }
    // The asset, or a child of it, is in use: key IDs of it are valid here.
    bool IsCompatibleWith(const UBlackboardData* TestAsset) const;

    FBlackboard::FKey GetKeyID(const FName& KeyName) const;
    FName GetKeyName(FBlackboard::FKey KeyID) const;
    UClass* GetKeyType(FBlackboard::FKey KeyID) const;
    bool IsValidKey(FBlackboard::FKey KeyID) const { return KeyID < Values.Num(); }
    int32 GetNumKeys() const { return Values.Num(); }

    UObject* GetValueAsObject(const FName& KeyName) const;
    UClass* GetValueAsClass(const FName& KeyName) const;
    uint8 GetValueAsEnum(const FName& KeyName) const;
    int32 GetValueAsInt(const FName& KeyName) const;
    float GetValueAsFloat(const FName& KeyName) const;
    bool GetValueAsBool(const FName& KeyName) const;
    FString GetValueAsString(const FName& KeyName) const;
    FName GetValueAsName(const FName& KeyName) const;
    FVector GetValueAsVector(const FName& KeyName) const;
    FRotator GetValueAsRotator(const FName& KeyName) const;

    void SetValueAsObject(const FName& KeyName, UObject* ObjectValue);
    void SetValueAsClass(const FName& KeyName, UClass* ClassValue);
    void SetValueAsEnum(const FName& KeyName, uint8 EnumValue);
    void SetValueAsInt(const FName& KeyName, int32 IntValue);
    void SetValueAsFloat(const FName& KeyName, float FloatValue);
    void SetValueAsBool(const FName& KeyName, bool BoolValue);
    void SetValueAsString(const FName& KeyName, FString StringValue);
    void SetValueAsName(const FName& KeyName, FName NameValue);
    void SetValueAsVector(const FName& KeyName, FVector VectorValue);
    void SetValueAsRotator(const FName& KeyName, FRotator RotatorValue);

    // Back to the key type's default (a vector reads unset again).
    void ClearValue(const FName& KeyName);
    void ClearValue(FBlackboard::FKey KeyID);
    bool IsVectorValueSet(const FName& KeyName) const;
    bool IsVectorValueSet(FBlackboard::FKey KeyID) const;
    // A vector key's value, or an object key's actor location; false when neither is set.
    bool GetLocationFromEntry(const FName& KeyName, FVector& ResultLocation) const;
    bool GetLocationFromEntry(FBlackboard::FKey KeyID, FVector& ResultLocation) const;

    // By key ID, for nodes that resolved their keys. Null or the default for a wrong ID or type.
    const FBlackboardValue* GetValue(FBlackboard::FKey KeyID) const;
    // Writes when the key holds Value's type (and class, for objects); true when the value changed.
    bool SetValue(FBlackboard::FKey KeyID, const FBlackboardValue& Value);
    const UBlackboardKeyType* GetKeyTypeObject(FBlackboard::FKey KeyID) const;

    // The brain told about every change.
    void CacheBrainComponent(UBrainComponent& BrainComponent);
    UBrainComponent* GetBrainComponent() const { return BrainComp; }

protected:
    UBlackboardData* BlackboardAsset = nullptr;
    UBrainComponent* BrainComp = nullptr;

private:
    template <typename T> T GetTyped(const FName& KeyName, T Default) const;
    template <typename T> void SetTyped(const FName& KeyName, T Value);

    TArray<FBlackboardValue> Values;
    TArray<const UBlackboardKeyType*> KeyTypes;
};
