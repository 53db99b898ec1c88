/*
 * Answers questions about reflected declarations: properties and functions by name, interfaces,
 * enumerators, and which properties can hold object references. Name lookups start at the type
 * asked and climb to its parents, so a nearer declaration hides an inherited one, while
 * GetAllProperties lists parents first. FindScriptFunction depends on the flag AddFunction sets,
 * and BuildReferenceProperties stores a snapshot, so it has to run once the properties are in
 * place.
 */
#include "Class.h"

#include "BlueprintGeneratedClass.h"
#include "Engine.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UField, "/Script/CoreUObject")
IMPLEMENT_CLASS(UStruct, "/Script/CoreUObject")
IMPLEMENT_CLASS(UScriptStruct, "/Script/CoreUObject")
IMPLEMENT_CLASS(UFunction, "/Script/CoreUObject")
IMPLEMENT_CLASS(UClass, "/Script/CoreUObject")
IMPLEMENT_CLASS(UEnum, "/Script/CoreUObject")
IMPLEMENT_CLASS(UPackage, "/Script/CoreUObject")

void UField::RegisterClass(TClassBuilder<UField>&) {}
void UStruct::RegisterClass(TClassBuilder<UStruct>&) {}
void UScriptStruct::RegisterClass(TClassBuilder<UScriptStruct>&) {}
void UFunction::RegisterClass(TClassBuilder<UFunction>&) {}
void UClass::RegisterClass(TClassBuilder<UClass>&) {}
void UEnum::RegisterClass(TClassBuilder<UEnum>&) {}
void UPackage::RegisterClass(TClassBuilder<UPackage>&) {}

// A type counts as a child of itself, and nothing is a child of null.
bool UStruct::IsChildOf(const UStruct* Base) const
{
    if (!Base)
        return false;
    for (const UStruct* Struct = this; Struct; Struct = Struct->SuperStruct)
        if (Struct == Base)
            return true;
    return false;
}

FProperty* UStruct::FindPropertyByName(FName Name) const
{
    for (const UStruct* Struct = this; Struct; Struct = Struct->SuperStruct)
        for (FProperty* Property : Struct->PropertyList)
            if (Property->GetFName() == Name)
                return Property;
    return nullptr;
}

TArray<FProperty*> UStruct::GetAllProperties() const
{
    TArray<FProperty*> All;
    if (SuperStruct)
        All = SuperStruct->GetAllProperties();
    All.Append(PropertyList);
    return All;
}

// OwnedProperties keeps the property alive and PropertyList gives plain access in declaration
// order. The raw pointer is taken before the move empties the unique_ptr, and it stays valid when
// the vector grows, since only the owning pointers move.
FProperty* UStruct::AddProperty(std::unique_ptr<FProperty> Property)
{
    Property->Owner = this;
    FProperty* Raw = Property.get();
    OwnedProperties.push_back(std::move(Property));
    PropertyList.Add(Raw);
    return Raw;
}

UClass* UFunction::GetOwnerClass() const
{
    return GetOuter() && GetOuter()->IsA(UClass::StaticClass()) ? static_cast<UClass*>(GetOuter()) : nullptr;
}

FString UClass::GetPathName() const
{
    if (HasAnyClassFlags(CLASS_CompiledFromBlueprint))
    {
        // The flag is the only evidence for this downcast, so it must be set on
        // UBlueprintGeneratedClass objects alone.
        const FString& Path = static_cast<const UBlueprintGeneratedClass*>(this)->GetContentPath();
        return Path + FString(u".") + GetName();
    }
    return UObject::GetPathName();
}

UPackage* UClass::GetPackage() const
{
    return GetOutermost();
}

UFunction* UClass::FindFunctionByName(FName Name, bool bIncludeSuper) const
{
    // With bIncludeSuper false, the step expression yields null and the loop ends after this
    // class.
    for (const UClass* Class = this; Class; Class = bIncludeSuper ? Class->GetSuperClass() : nullptr)
        if (UFunction* const* Found = Class->FuncMap.Find(Name))
            return *Found;
    if (!bIncludeSuper)
        return nullptr;
    // Interfaces are a fallback searched after the whole class chain, so a function declared on a
    // distant parent still wins over one from an interface of this class.
    for (const UClass* Class = this; Class; Class = Class->GetSuperClass())
        for (const FImplementedInterface& Entry : Class->Interfaces)
            if (Entry.Class)
                if (UFunction* Found = Entry.Class->FindFunctionByName(Name))
                    return Found;
    return nullptr;
}

void UClass::AddFunction(UFunction* Function)
{
    // Script must be set before this call: the flag is computed here, and FindScriptFunction skips
    // a class whose flag is false.
    FuncMap.Add(Function->GetFName(), Function);
    if (Function->Script)
        bHasScriptFunctions = true;
}

UFunction* UClass::FindScriptFunction(FName Name) const
{
    // The walk ends at the first class not compiled from Blueprint.
    for (const UClass* Class = this; Class && Class->HasAnyClassFlags(CLASS_CompiledFromBlueprint);
         Class = Class->GetSuperClass())
    {
        if (!Class->bHasScriptFunctions)
            continue;
        // An entry without a script body does not end the search; a parent Blueprint may still
        // have one.
        if (UFunction* const* Found = Class->FuncMap.Find(Name))
            if ((*Found)->Script)
                return *Found;
    }
    return nullptr;
}

bool UClass::ImplementsInterface(const UClass* Interface) const
{
    if (!Interface)
        return false;
    // An interface derived from the one asked for also counts, as does one listed by a parent
    // class.
    for (const UClass* Class = this; Class; Class = Class->GetSuperClass())
        for (const FImplementedInterface& Entry : Class->Interfaces)
            if (Entry.Class && Entry.Class->IsChildOf(Interface))
                return true;
    return false;
}

UClass* UClass::GetNativeClass() const
{
    // Ends with null if the chain holds no native class.
    const UClass* Class = this;
    while (Class && !Class->IsNative())
        Class = Class->GetSuperClass();
    return const_cast<UClass*>(Class);
}

void UClass::BuildReferenceProperties()
{
    // Emptied first, so a repeated call rebuilds the list instead of adding duplicates.
    ReferenceProperties.Empty();
    for (FProperty* Property : GetAllProperties())
        if (Property->ContainsObjectReference())
            ReferenceProperties.Add(Property);
}

FName UEnum::GetNameByIndex(int32 Index) const
{
    return Names.IsValidIndex(Index) ? Names[Index].Key : NAME_None;
}

int64 UEnum::GetValueByIndex(int32 Index) const
{
    // A bad index gives INDEX_NONE, which cannot be told apart from an enumerator that has that
    // value; check the index against NumEnums when it matters.
    return Names.IsValidIndex(Index) ? Names[Index].Value : INDEX_NONE;
}

FName UEnum::GetNameByValue(int64 Value) const
{
    // When two enumerators share a value, the one listed first gives the name.
    for (const auto& Pair : Names)
        if (Pair.Value == Value)
            return Pair.Key;
    return NAME_None;
}

FString UEnum::GetNameStringByValue(int64 Value) const
{
    // For "EDoorState::Open" the colons are at 10, so the text from 12 on, "Open", is returned. An
    // unknown value yields the text of NAME_None.
    FString Full = GetNameByValue(Value).ToString();
    const int32 Colons = Full.Find(FString(u"::"));
    return Colons == INDEX_NONE ? Full : Full.Mid(Colons + 2);
}

int64 UEnum::GetValueByName(FName Name) const
{
    return GetValueByNameString(Name.ToString());
}

int64 UEnum::GetValueByNameString(const FString& Name) const
{
    for (const auto& Pair : Names)
    {
        // Both spellings are tried on one entry before the next, so the earliest entry matching
        // either of them wins.
        const FString Full = Pair.Key.ToString();
        if (Full == Name)
            return Pair.Value;
        const int32 Colons = Full.Find(FString(u"::"));
        if (Colons != INDEX_NONE && Full.Mid(Colons + 2) == Name)
            return Pair.Value;
    }
    return INDEX_NONE;
}

bool UEnum::IsValidEnumValue(int64 Value) const
{
    // Only listed values pass: with 1 and 2 listed, the combined flags value 3 is rejected.
    return !GetNameByValue(Value).IsNone();
}

UPackage* GetTransientPackage()
{
    return FEngine::Get().GetTransientPackage();
}

const char* LexToString(EPropertyKind Kind)
{
    switch (Kind)
    {
    case EPropertyKind::Bool:
        return "bool";
    case EPropertyKind::Byte:
        return "byte";
    case EPropertyKind::Enum:
        return "enum";
    case EPropertyKind::Int:
        return "int";
    case EPropertyKind::Float:
        return "float";
    case EPropertyKind::Double:
        return "double";
    case EPropertyKind::Name:
        return "name";
    case EPropertyKind::Str:
        return "string";
    case EPropertyKind::Text:
        return "text";
    case EPropertyKind::Struct:
        return "struct";
    case EPropertyKind::Object:
        return "object";
    case EPropertyKind::Class:
        return "class";
    case EPropertyKind::WeakObject:
        return "weak object";
    case EPropertyKind::Array:
        return "array";
    case EPropertyKind::Map:
        return "map";
    case EPropertyKind::Delegate:
        return "delegate";
    case EPropertyKind::MulticastDelegate:
        return "multicast delegate";
    }
    // Reached by a kind that has no case above.
    return "unknown";
}

// Containers are searched by recursion: an array of structures with an object member goes from
// Array to its Inner structure to the member, and returns true.
bool FProperty::ContainsObjectReference() const
{
    switch (Kind)
    {
    case EPropertyKind::Object:
        return true;
    case EPropertyKind::Array:
        return Inner && Inner->ContainsObjectReference();
    case EPropertyKind::Map:
        return (Inner && Inner->ContainsObjectReference()) ||
               (ValueProp && ValueProp->ContainsObjectReference());
    case EPropertyKind::Struct:
        if (Struct)
            for (FProperty* Member : Struct->GetAllProperties())
                if (Member->ContainsObjectReference())
                    return true;
        return false;
    // Weak objects, classes and delegates end here, so such properties stay out of the list made
    // by BuildReferenceProperties.
    default:
        return false;
    }
}

int32 FProperty::ClearDeadReferences(void* Value) const
{
    return ClearDeadReferencesInContainer(Value);
}

void FClassBuilderBase::AddInterface(UClass* Interface, void* (*NativeCast)(UObject*))
{
    FImplementedInterface Entry;
    Entry.Class = Interface;
    Entry.NativeCast = NativeCast;
    // Derived from the missing cast, so the flag and the pointer agree when the entry is added.
    Entry.bImplementedByK2 = NativeCast == nullptr;
    Class->Interfaces.Add(Entry);
}
