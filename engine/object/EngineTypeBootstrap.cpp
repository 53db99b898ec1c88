// The engine instance's native types, built from the static registration records: packages, then the
// shells of every class, enumeration, structure and delegate signature (so any registration can name any
// type), then their members in registration order, then what classes inherit from their parents.
#include "Engine.h"

#include "ObjectBootstrap.h"
#include "Reflection.h"

UPackage* FEngine::GetOrCreatePackage(const FString& Name)
{
    if (UPackage* const* Found = Packages.Find(Name))
        return *Found;
    UPackage* Package = FObjectBootstrap::NewMetaObject<UPackage>(*this, nullptr, FName(Name));
    if (Name.StartsWith(FString(u"/Script/")))
        Package->PackageFlags |= PKG_CompiledIn;
    // While the class table is empty there is no class to look up. Packages made that early get
    // theirs in the pass over MetaObjects in BuildNativeTypes; packages made for content get it
    // here.
    if (!NativeClasses.IsEmpty())
        FObjectBootstrap::SetClass(Package, UPackage::StaticClass());
    Packages.Add(Name, Package);
    return Package;
}

UPackage* FEngine::FindPackage(const FString& Name) const
{
    UPackage* const* Found = Packages.Find(Name);
    return Found ? *Found : nullptr;
}

// Each record's Index is its slot in the matching table, which makes lookups such as
// GetNativeClass plain array reads. The records are static and shared, while the objects built
// from them belong to this instance, so nothing made here may be stored back into a record.
void FEngine::BuildNativeTypes()
{
    TArray<UObject*> MetaObjects;
    TransientPackage = GetOrCreatePackage(FString(u"/Engine/Transient"));
    MetaObjects.Add(TransientPackage);
    for (const char* Name : FTypeRegistry::Packages())
        MetaObjects.AddUnique(GetOrCreatePackage(FString(Name)));

    // Shells first, so that every registration below can name any type.
    const auto& ClassInfos = FTypeRegistry::Classes();
    // Sized up front because slots are filled by Index, not appended in list order.
    NativeClasses.SetNum(static_cast<int32>(ClassInfos.size()));
    for (FNativeClassInfo* Info : ClassInfos)
    {
        UPackage* Package = GetOrCreatePackage(FString(Info->Package));
        // AddUnique, because many types share one package and it needs its class set only once.
        MetaObjects.AddUnique(Package);
        UClass* Class = FObjectBootstrap::NewMetaObject<UClass>(*this, Package, FName(Info->Name));
        Class->NativeInfo = Info;
        Class->ClassConstructor = Info->Construct;
        Class->ClassFlags = CLASS_Native;
        Class->StructureSize = static_cast<int32>(Info->Size);
        NativeClasses[Info->Index] = Class;
        MetaObjects.Add(Class);
    }
    // Parent links need a second loop, since a parent may be listed after its child and its shell
    // would not exist yet in the first one.
    for (FNativeClassInfo* Info : ClassInfos)
        if (FNativeClassInfo* SuperInfo = Info->GetSuperInfo())
            NativeClasses[Info->Index]->SuperStruct = NativeClasses[SuperInfo->Index];

    const auto& EnumInfos = FTypeRegistry::Enums();
    Enums.SetNum(static_cast<int32>(EnumInfos.size()));
    for (FNativeEnumInfo* Info : EnumInfos)
    {
        UPackage* Package = GetOrCreatePackage(FString(Info->Package));
        MetaObjects.AddUnique(Package);
        UEnum* Enum = FObjectBootstrap::NewMetaObject<UEnum>(*this, Package, FName(Info->Name));
        Enum->CppForm = Info->bScoped ? UEnum::ECppForm::EnumClass : UEnum::ECppForm::Regular;
        for (const auto& [Name, Value] : Info->Values)
        {
            // A scoped enumerator carries its enumeration's name: Red of EColor is registered as
            // EColor::Red when scoped and as plain Red otherwise.
            const FString Registered =
                Info->bScoped ? FString(Info->Name) + FString(u"::") + FString(Name) : FString(Name);
            Enum->Names.Add({FName(Registered), Value});
        }
        Enums[Info->Index] = Enum;
        MetaObjects.Add(Enum);
    }

    const auto& StructInfos = FTypeRegistry::Structs();
    Structs.SetNum(static_cast<int32>(StructInfos.size()));
    for (FNativeStructInfo* Info : StructInfos)
    {
        UPackage* Package = GetOrCreatePackage(FString(Info->Package));
        MetaObjects.AddUnique(Package);
        UScriptStruct* Struct =
            FObjectBootstrap::NewMetaObject<UScriptStruct>(*this, Package, FName(Info->Name));
        Struct->CppType = Info->CppType;
        Struct->StructureSize = static_cast<int32>(Info->Size);
        Struct->CopyStruct = Info->Copy;
        Structs[Info->Index] = Struct;
        MetaObjects.Add(Struct);
    }

    const auto& SignatureInfos = FTypeRegistry::DelegateSignatures();
    Signatures.SetNum(static_cast<int32>(SignatureInfos.size()));
    for (FDelegateSignatureInfo* Info : SignatureInfos)
    {
        UPackage* Package = GetOrCreatePackage(FString(Info->Package));
        MetaObjects.AddUnique(Package);
        // Adding 1 to the pointer drops the first character of the name, so FOnHit becomes
        // OnHit__DelegateSignature. The name must therefore not be empty.
        UFunction* Signature = FObjectBootstrap::NewMetaObject<UFunction>(
            *this, Package, FName(FString(Info->Name + 1) + FString(u"__DelegateSignature")));
        Signature->FunctionFlags = FUNC_Delegate | FUNC_MulticastDelegate | FUNC_Public;
        Signatures[Info->Index] = Signature;
        MetaObjects.Add(Signature);
    }

    // Only now do the shells of UClass, UEnum and the other meta classes exist, so the objects
    // made above can be told what they are. One that already has a class keeps it.
    for (UObject* Meta : MetaObjects)
    {
        UClass* MetaClass = UObject::StaticClass();
        if (Meta->GetClass() == nullptr)
        {
            // Set by kind of meta object.
            if (dynamic_cast<UClass*>(Meta))
                MetaClass = UClass::StaticClass();
            else if (dynamic_cast<UEnum*>(Meta))
                MetaClass = UEnum::StaticClass();
            else if (dynamic_cast<UScriptStruct*>(Meta))
                MetaClass = UScriptStruct::StaticClass();
            else if (dynamic_cast<UFunction*>(Meta))
                MetaClass = UFunction::StaticClass();
            else if (dynamic_cast<UPackage*>(Meta))
                MetaClass = UPackage::StaticClass();
            FObjectBootstrap::SetClass(Meta, MetaClass);
        }
    }

    // Members, in registration order.
    for (FNativeStructInfo* Info : StructInfos)
    {
        // Structures and signatures are filled before classes, so a class's registration finds
        // both with their members in place.
        FStructBuilderBase Builder(Structs[Info->Index]);
        Info->Register(Builder);
    }
    for (FDelegateSignatureInfo* Info : SignatureInfos)
        Info->Register(*Signatures[Info->Index]);
    for (FNativeClassInfo* Info : ClassInfos)
    {
        FClassBuilderBase Builder(NativeClasses[Info->Index]);
        Info->Register(Builder);
    }

    // Inherited flags and configuration names, parents first.
    std::vector<char> Done(static_cast<size_t>(NativeClasses.Num()), 0);
    // Recurses to the parent before copying from it, so flags pass down a whole chain whatever the
    // list order. If C derives from B and B from A, a visit to C first completes A, then B, then
    // C; the later visits to A and B return at once through Done. This must follow registration,
    // so that a configuration name set there is kept and only an empty one is taken from the
    // parent.
    std::function<void(UClass*)> Inherit = [&](UClass* Class)
    {
        const size_t Index = static_cast<size_t>(Class->NativeInfo->Index);
        if (Done[Index])
            return;
        Done[Index] = 1;
        if (UClass* Super = Class->GetSuperClass())
        {
            Inherit(Super);
            // Adds the parent's inheritable bits and never clears one the class has set itself.
            Class->ClassFlags |= Super->ClassFlags & CLASS_Inherit;
            if (Class->ClassConfigName.IsNone())
                Class->ClassConfigName = Super->ClassConfigName;
        }
    };
    for (UClass* Class : NativeClasses)
        Inherit(Class);
    // Comes last, when the parent links and the members of all native classes are complete.
    // CollectGarbage walks the resulting lists to clear dead references.
    for (UClass* Class : NativeClasses)
        Class->BuildReferenceProperties();
}

// Makes a function inside Owner and adds it to that class. It works on the current instance and
// needs the native class shells, because the function's class is set at once instead of in the
// MetaObjects pass.
UFunction* NewReflectedFunction(UClass* Owner, FName Name, uint32 FunctionFlags)
{
    UFunction* Function = FObjectBootstrap::NewMetaObject<UFunction>(FEngine::Get(), Owner, Name);
    FObjectBootstrap::SetClass(Function, UFunction::StaticClass());
    Function->FunctionFlags = FunctionFlags;
    Owner->AddFunction(Function);
    return Function;
}

void SetDelegateSignature(FProperty* Property, FDelegateSignatureInfo& Signature)
{
    // The record is shared by all instances but the signature object is not, so it is looked up in
    // the current one. Signature shells exist before any member is registered, which makes this
    // usable from a class's registration.
    Property->SignatureFunction = FEngine::Get().GetDelegateSignature(Signature);
}

UPackage* FindPackage(const FString& Name)
{
    // Gives null for an unknown name and never creates a package, unlike GetOrCreatePackage.
    return FEngine::Get().FindPackage(Name);
}
