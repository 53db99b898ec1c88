/*
 * Stores one AI's blackboard values and tells its brain when one changes. InitializeBlackboard
 * lays out two parallel arrays, values and key types, with the key's ID as the index into both, so
 * it has to run before a key can be read or written. Calls by name first turn the name into an ID
 * through the asset; the typed getters and setters do so in GetTyped and SetTyped. Writes and
 * clears end in SetValue, the one place that checks the type, drops a write that changes nothing
 * and notifies the brain.
 */
#include "BlackboardComponent.h"

#include "Actor.h"
#include "BrainComponent.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UBlackboardComponent, "/Script/AIModule")
void UBlackboardComponent::RegisterClass(TClassBuilder<UBlackboardComponent>& C)
{
    C.Property(MEMBER(BlackboardAsset), CPF_Transient | CPF_Protected);
    C.Property(MEMBER(BrainComp), CPF_Transient | CPF_Protected);
    C.Function(MEMBER(GetValueAsObject), FUNC_BlueprintCallable | FUNC_BlueprintPure, {"KeyName"});
    C.Function(MEMBER(GetValueAsClass), FUNC_BlueprintCallable | FUNC_BlueprintPure, {"KeyName"});
    C.Function(MEMBER(GetValueAsEnum), FUNC_BlueprintCallable | FUNC_BlueprintPure, {"KeyName"});
    C.Function(MEMBER(GetValueAsInt), FUNC_BlueprintCallable | FUNC_BlueprintPure, {"KeyName"});
    C.Function(MEMBER(GetValueAsFloat), FUNC_BlueprintCallable | FUNC_BlueprintPure, {"KeyName"});
    C.Function(MEMBER(GetValueAsBool), FUNC_BlueprintCallable | FUNC_BlueprintPure, {"KeyName"});
    C.Function(MEMBER(GetValueAsString), FUNC_BlueprintCallable | FUNC_BlueprintPure, {"KeyName"});
    C.Function(MEMBER(GetValueAsName), FUNC_BlueprintCallable | FUNC_BlueprintPure, {"KeyName"});
    C.Function(MEMBER(GetValueAsVector), FUNC_BlueprintCallable | FUNC_BlueprintPure, {"KeyName"});
    C.Function(MEMBER(GetValueAsRotator), FUNC_BlueprintCallable | FUNC_BlueprintPure, {"KeyName"});
    C.Function(MEMBER(SetValueAsObject), FUNC_BlueprintCallable, {"KeyName", "ObjectValue"});
    C.Function(MEMBER(SetValueAsClass), FUNC_BlueprintCallable, {"KeyName", "ClassValue"});
    C.Function(MEMBER(SetValueAsEnum), FUNC_BlueprintCallable, {"KeyName", "EnumValue"});
    C.Function(MEMBER(SetValueAsInt), FUNC_BlueprintCallable, {"KeyName", "IntValue"});
    C.Function(MEMBER(SetValueAsFloat), FUNC_BlueprintCallable, {"KeyName", "FloatValue"});
    C.Function(MEMBER(SetValueAsBool), FUNC_BlueprintCallable, {"KeyName", "BoolValue"});
    C.Function(MEMBER(SetValueAsString), FUNC_BlueprintCallable, {"KeyName", "StringValue"});
    C.Function(MEMBER(SetValueAsName), FUNC_BlueprintCallable, {"KeyName", "NameValue"});
    C.Function(MEMBER(SetValueAsVector), FUNC_BlueprintCallable, {"KeyName", "VectorValue"});
    C.Function(MEMBER(SetValueAsRotator), FUNC_BlueprintCallable, {"KeyName", "RotatorValue"});
    // ClearValue has one overload by name and one by ID; the cast picks the one by name, as a bare
    // member pointer would be ambiguous. The two functions below need it for the same reason.
    C.Function("ClearValue",
               static_cast<void (UBlackboardComponent::*)(const FName&)>(&ThisClass::ClearValue),
               FUNC_BlueprintCallable, {"KeyName"});
    C.Function("IsVectorValueSet",
               static_cast<bool (UBlackboardComponent::*)(const FName&) const>(&ThisClass::IsVectorValueSet),
               FUNC_BlueprintCallable | FUNC_BlueprintPure, {"KeyName"});
    C.Function("GetLocationFromEntry",
               static_cast<bool (UBlackboardComponent::*)(const FName&, FVector&) const>(
                   &ThisClass::GetLocationFromEntry),
               FUNC_BlueprintCallable | FUNC_BlueprintPure, {"KeyName", "ResultLocation"});
}

UBlackboardComponent::UBlackboardComponent() = default;

bool UBlackboardComponent::InitializeBlackboard(UBlackboardData& NewAsset)
{
    // The same asset again would only lose what the AI knows.
    if (&NewAsset == BlackboardAsset)
        return true;
    BlackboardAsset = &NewAsset;
    const int32 NumKeys = NewAsset.GetNumKeys();
    Values.Reset();
    KeyTypes.Reset();
    Values.Reserve(NumKeys);
    KeyTypes.Reserve(NumKeys);
    bool bAllTyped = true;
    // A key without a type still takes a slot, so the keys after it keep their IDs: with keys 0, 1
    // and 2 and no type on 1, key 2 still sits at index 2. GetValue and SetValue then refuse key
    // 1.
    for (int32 Index = 0; Index < NumKeys; ++Index)
    {
        const FBlackboardEntry* Entry = NewAsset.GetKey(static_cast<FBlackboard::FKey>(Index));
        const UBlackboardKeyType* KeyType = Entry ? Entry->KeyType : nullptr;
        bAllTyped = bAllTyped && KeyType;
        KeyTypes.Add(KeyType);
        Values.Add(KeyType ? KeyType->MakeDefaultValue() : FBlackboardValue());
    }
    return bAllTyped;
}

// Holds in one direction: a child with 3 keys, 2 of them inherited, serves nodes written for its
// parent, but a parent in use does not serve nodes written for the child, whose ID 2 it lacks.
bool UBlackboardComponent::IsCompatibleWith(const UBlackboardData* TestAsset) const
{
    return BlackboardAsset && TestAsset && BlackboardAsset->IsChildOf(TestAsset);
}

FBlackboard::FKey UBlackboardComponent::GetKeyID(const FName& KeyName) const
{
    return BlackboardAsset ? BlackboardAsset->GetKeyID(KeyName) : FBlackboard::InvalidKey;
}

FName UBlackboardComponent::GetKeyName(FBlackboard::FKey KeyID) const
{
    return BlackboardAsset ? BlackboardAsset->GetKeyName(KeyID) : NAME_None;
}

UClass* UBlackboardComponent::GetKeyType(FBlackboard::FKey KeyID) const
{
    const UBlackboardKeyType* KeyType = GetKeyTypeObject(KeyID);
    return KeyType ? KeyType->GetClass() : nullptr;
}

const UBlackboardKeyType* UBlackboardComponent::GetKeyTypeObject(FBlackboard::FKey KeyID) const
{
    return IsValidKey(KeyID) ? KeyTypes[KeyID] : nullptr;
}

// The pointer goes straight into Values: later writes to the key show through it, and
// InitializeBlackboard with another asset invalidates it.
const FBlackboardValue* UBlackboardComponent::GetValue(FBlackboard::FKey KeyID) const
{
    return IsValidKey(KeyID) && KeyTypes[KeyID] ? &Values[KeyID] : nullptr;
}

bool UBlackboardComponent::SetValue(FBlackboard::FKey KeyID, const FBlackboardValue& Value)
{
    const UBlackboardKeyType* KeyType = GetKeyTypeObject(KeyID);
    if (!KeyType || !KeyType->CanHold(Value))
        return false;
    FBlackboardValue& Stored = Values[KeyID];
    // Strings compare with case here: a change of case is a change of value.
    const FString* NewString = std::get_if<FString>(&Value);
    // std::get throws when the variant holds another type, so this relies on CanHold having
    // accepted a string only for a key that stores strings.
    const bool bSame = NewString ? std::get<FString>(Stored).Equals(*NewString, ESearchCase::CaseSensitive)
                                 : Stored == Value;
    if (bSame)
        return false;
    Stored = Value;
    // The value is stored before the brain is told, so a brain that reads the key during the call
    // gets the new one. The Stored reference is not used after the call, whatever the brain does
    // to the blackboard in response.
    if (BrainComp && IsValid(BrainComp))
        BrainComp->OnBlackboardKeyChanged(*this, KeyID);
    return true;
}

// No conversion takes place: T has to be exactly the type in the variant, so GetValueAsInt on a
// float key holding 3.5 gives 0, the same as for an unknown name.
template <typename T> T UBlackboardComponent::GetTyped(const FName& KeyName, T Default) const
{
    const FBlackboardValue* Value = GetValue(GetKeyID(KeyName));
    const T* Typed = Value ? std::get_if<T>(Value) : nullptr;
    return Typed ? *Typed : Default;
}

// T selects the variant's alternative, so callers pass the exact stored type. SetValue's result is
// dropped: a write by name that is refused goes unreported.
template <typename T> void UBlackboardComponent::SetTyped(const FName& KeyName, T Value)
{
    SetValue(GetKeyID(KeyName), FBlackboardValue(std::move(Value)));
}

UObject* UBlackboardComponent::GetValueAsObject(const FName& KeyName) const
{
    // Get gives null once the object is gone, so a key that was set can read null without any
    // write, and the brain is not told, as it hears only of writes.
    return GetTyped<FWeakObjectPtr>(KeyName, FWeakObjectPtr()).Get();
}
UClass* UBlackboardComponent::GetValueAsClass(const FName& KeyName) const
{
    return GetTyped<UClass*>(KeyName, nullptr);
}
uint8 UBlackboardComponent::GetValueAsEnum(const FName& KeyName) const
{
    return GetTyped<uint8>(KeyName, 0);
}
int32 UBlackboardComponent::GetValueAsInt(const FName& KeyName) const
{
    return GetTyped<int32>(KeyName, 0);
}
float UBlackboardComponent::GetValueAsFloat(const FName& KeyName) const
{
    return GetTyped<float>(KeyName, 0.f);
}
bool UBlackboardComponent::GetValueAsBool(const FName& KeyName) const
{
    return GetTyped<bool>(KeyName, false);
}
FString UBlackboardComponent::GetValueAsString(const FName& KeyName) const
{
    return GetTyped<FString>(KeyName, FString());
}
FName UBlackboardComponent::GetValueAsName(const FName& KeyName) const
{
    return GetTyped<FName>(KeyName, NAME_None);
}
FVector UBlackboardComponent::GetValueAsVector(const FName& KeyName) const
{
    // The fallback is the invalid location rather than zero, since the origin is a real place;
    // IsVectorValueSet tells the two apart.
    return GetTyped<FVector>(KeyName, FAISystem::InvalidLocation);
}
FRotator UBlackboardComponent::GetValueAsRotator(const FName& KeyName) const
{
    return GetTyped<FRotator>(KeyName, FAISystem::InvalidRotation);
}

void UBlackboardComponent::SetValueAsObject(const FName& KeyName, UObject* ObjectValue)
{
    SetTyped(KeyName, FWeakObjectPtr(ObjectValue));
}
void UBlackboardComponent::SetValueAsClass(const FName& KeyName, UClass* ClassValue)
{
    SetTyped(KeyName, ClassValue);
}
void UBlackboardComponent::SetValueAsEnum(const FName& KeyName, uint8 EnumValue)
{
    SetTyped(KeyName, EnumValue);
}
void UBlackboardComponent::SetValueAsInt(const FName& KeyName, int32 IntValue)
{
    SetTyped(KeyName, IntValue);
}
void UBlackboardComponent::SetValueAsFloat(const FName& KeyName, float FloatValue)
{
    SetTyped(KeyName, FloatValue);
}
void UBlackboardComponent::SetValueAsBool(const FName& KeyName, bool BoolValue)
{
    SetTyped(KeyName, BoolValue);
}
void UBlackboardComponent::SetValueAsString(const FName& KeyName, FString StringValue)
{
    SetTyped(KeyName, std::move(StringValue));
}
void UBlackboardComponent::SetValueAsName(const FName& KeyName, FName NameValue)
{
    SetTyped(KeyName, NameValue);
}
void UBlackboardComponent::SetValueAsVector(const FName& KeyName, FVector VectorValue)
{
    SetTyped(KeyName, VectorValue);
}
void UBlackboardComponent::SetValueAsRotator(const FName& KeyName, FRotator RotatorValue)
{
    SetTyped(KeyName, RotatorValue);
}

void UBlackboardComponent::ClearValue(const FName& KeyName)
{
    ClearValue(GetKeyID(KeyName));
}

void UBlackboardComponent::ClearValue(FBlackboard::FKey KeyID)
{
    // Clearing is an ordinary write of the default: the brain hears of it, unless the key was at
    // its default already.
    if (const UBlackboardKeyType* KeyType = GetKeyTypeObject(KeyID))
        SetValue(KeyID, KeyType->MakeDefaultValue());
}

bool UBlackboardComponent::IsVectorValueSet(const FName& KeyName) const
{
    return IsVectorValueSet(GetKeyID(KeyName));
}

bool UBlackboardComponent::IsVectorValueSet(FBlackboard::FKey KeyID) const
{
    const FBlackboardValue* Value = GetValue(KeyID);
    const FVector* Vector = Value ? std::get_if<FVector>(Value) : nullptr;
    return Vector && FAISystem::IsValidLocation(*Vector);
}

bool UBlackboardComponent::GetLocationFromEntry(const FName& KeyName, FVector& ResultLocation) const
{
    return GetLocationFromEntry(GetKeyID(KeyName), ResultLocation);
}

bool UBlackboardComponent::GetLocationFromEntry(FBlackboard::FKey KeyID, FVector& ResultLocation) const
{
    const FBlackboardValue* Value = GetValue(KeyID);
    if (!Value)
        return false;
    // An unset vector key falls through and fails the object test too, as the variant holds one
    // type at a time. ResultLocation is written only on success, so the caller's value survives a
    // false.
    if (const FVector* Vector = std::get_if<FVector>(Value); Vector && FAISystem::IsValidLocation(*Vector))
    {
        ResultLocation = *Vector;
        return true;
    }
    if (const FWeakObjectPtr* Object = std::get_if<FWeakObjectPtr>(Value))
        if (const AActor* Actor = Cast<AActor>(Object->Get()))
        {
            // The location is read at the time of the call, so it follows a moving actor, while a
            // vector key keeps the point that was written.
            ResultLocation = Actor->GetActorLocation();
            return true;
        }
    return false;
}

// The brain is not owned and hears only of changes made after this call; a second call replaces
// the first brain.
void UBlackboardComponent::CacheBrainComponent(UBrainComponent& BrainComponent)
{
    BrainComp = &BrainComponent;
}
