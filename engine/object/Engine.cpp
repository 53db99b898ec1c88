#include "Engine.h"

#include "BlueprintBuilder.h"
#include "ModuleManager.h"
#include "Reflection.h"

// Befriended access to an object's class while bootstrapping.
class FObjectBootstrap
{
public:
    static void SetClass(UObject* Object, UClass* Class) { Object->ClassPrivate = Class; }
};

namespace
{
FEngine* GCurrentEngine = nullptr;

// Objects of the reflection system itself are made before their classes exist; their class is set after.
template <typename T>
T* NewMetaObject(FEngine& Engine, UObject* Outer, FName Name, EObjectFlags Flags = RF_NoFlags)
{
    FObjectInitializer Initializer(nullptr, Outer, Name, Flags | RF_RootSet | RF_Public);
    Engine.GetInitializerStack().Add(&Initializer);
    T* Object = new T();
    Engine.GetInitializerStack().Pop();
    return Object;
}

void SetMetaClass(UObject* Object, UClass* Class)
{
    FObjectBootstrap::SetClass(Object, Class);
}
} // namespace

FEngine::FEngine(FEngineConfig Config)
{
    Previous = GCurrentEngine;
    GCurrentEngine = this;
    Core.SetProjectContentDir(Config.ContentDir);
    Modules = std::make_unique<FModuleManager>();

    BuildNativeTypes();
    for (const FContentRegistrar& Content : Config.Content)
        Content(*this);
    Core.GetRandom().Seed(Config.Seed);
    BuildClassDefaults();
    bStarted = true;

    if (const FStaticallyLinkedModule* Game = FModuleManager::FindPrimaryGameModule())
        Modules->LoadModule(FName(Game->Name));
}

FEngine::~FEngine()
{
    Modules->ShutdownAll();
    DestroyAllObjects();
    if (GCurrentEngine == this)
        GCurrentEngine = Previous;
}

FEngine& FEngine::Get()
{
    check(GCurrentEngine);
    return *GCurrentEngine;
}

FEngine* FEngine::TryGet()
{
    return GCurrentEngine;
}

UClass* GetNativeClassFor(const FNativeClassInfo& Info)
{
    return FEngine::Get().GetNativeClass(Info);
}

void FEngine::RegisterObject(UObject* Object)
{
    Object->InternalIndex = Objects.Add(Object);
}

UPackage* FEngine::GetOrCreatePackage(const FString& Name)
{
    if (UPackage* const* Found = Packages.Find(Name))
        return *Found;
    UPackage* Package = NewMetaObject<UPackage>(*this, nullptr, FName(Name));
    if (Name.StartsWith(FString(u"/Script/")))
        Package->PackageFlags |= PKG_CompiledIn;
    if (!NativeClasses.IsEmpty())
        SetMetaClass(Package, UPackage::StaticClass());
    Packages.Add(Name, Package);
    return Package;
}

UPackage* FEngine::FindPackage(const FString& Name) const
{
    UPackage* const* Found = Packages.Find(Name);
    return Found ? *Found : nullptr;
}

void FEngine::BuildNativeTypes()
{
    TArray<UObject*> MetaObjects;
    TransientPackage = GetOrCreatePackage(FString(u"/Engine/Transient"));
    MetaObjects.Add(TransientPackage);
    for (const char* Name : FTypeRegistry::Packages())
        MetaObjects.AddUnique(GetOrCreatePackage(FString(Name)));

    // Shells first, so that every registration below can name any type.
    const auto& ClassInfos = FTypeRegistry::Classes();
    NativeClasses.SetNum(static_cast<int32>(ClassInfos.size()));
    for (FNativeClassInfo* Info : ClassInfos)
    {
        UPackage* Package = GetOrCreatePackage(FString(Info->Package));
        MetaObjects.AddUnique(Package);
        UClass* Class = NewMetaObject<UClass>(*this, Package, FName(Info->Name));
        Class->NativeInfo = Info;
        Class->ClassConstructor = Info->Construct;
        Class->ClassFlags = CLASS_Native;
        Class->StructureSize = static_cast<int32>(Info->Size);
        NativeClasses[Info->Index] = Class;
        MetaObjects.Add(Class);
    }
    for (FNativeClassInfo* Info : ClassInfos)
        if (FNativeClassInfo* SuperInfo = Info->GetSuperInfo())
            NativeClasses[Info->Index]->SuperStruct = NativeClasses[SuperInfo->Index];

    const auto& EnumInfos = FTypeRegistry::Enums();
    Enums.SetNum(static_cast<int32>(EnumInfos.size()));
    for (FNativeEnumInfo* Info : EnumInfos)
    {
        UPackage* Package = GetOrCreatePackage(FString(Info->Package));
        MetaObjects.AddUnique(Package);
        UEnum* Enum = NewMetaObject<UEnum>(*this, Package, FName(Info->Name));
        Enum->CppForm = Info->bScoped ? UEnum::ECppForm::EnumClass : UEnum::ECppForm::Regular;
        for (const auto& [Name, Value] : Info->Values)
        {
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
        UScriptStruct* Struct = NewMetaObject<UScriptStruct>(*this, Package, FName(Info->Name));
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
        UFunction* Signature = NewMetaObject<UFunction>(
            *this, Package, FName(FString(Info->Name + 1) + FString(u"__DelegateSignature")));
        Signature->FunctionFlags = FUNC_Delegate | FUNC_MulticastDelegate | FUNC_Public;
        Signatures[Info->Index] = Signature;
        MetaObjects.Add(Signature);
    }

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
            SetMetaClass(Meta, MetaClass);
        }
    }

    // Members, in registration order.
    for (FNativeStructInfo* Info : StructInfos)
    {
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
    std::function<void(UClass*)> Inherit = [&](UClass* Class)
    {
        const size_t Index = static_cast<size_t>(Class->NativeInfo->Index);
        if (Done[Index])
            return;
        Done[Index] = 1;
        if (UClass* Super = Class->GetSuperClass())
        {
            Inherit(Super);
            Class->ClassFlags |= Super->ClassFlags & CLASS_Inherit;
            if (Class->ClassConfigName.IsNone())
                Class->ClassConfigName = Super->ClassConfigName;
        }
    };
    for (UClass* Class : NativeClasses)
        Inherit(Class);
    for (UClass* Class : NativeClasses)
        Class->BuildReferenceProperties();
}

UObject* UClass::GetDefaultObject() const
{
    if (!ClassDefaultObject)
        if (FEngine* Engine = FEngine::TryGet(); Engine && Engine->HasStarted())
            Engine->BuildDefaultObject(const_cast<UClass*>(this));
    return ClassDefaultObject;
}

void FEngine::BuildClassDefaults()
{
    for (UClass* Class : NativeClasses)
        BuildDefaultObject(Class);
    for (UBlueprintGeneratedClass* Class : BlueprintOrder)
        BuildDefaultObject(Class);
}

void FEngine::BuildDefaultObject(UClass* Class)
{
    if (!Class || Class->ClassDefaultObject)
        return;
    // The reflection system's own classes have no useful defaults.
    if (Class->IsChildOf(UField::StaticClass()) || Class->IsChildOf(UPackage::StaticClass()))
        return;
    if (UClass* Super = Class->GetSuperClass())
        BuildDefaultObject(Super);
    FObjectInitializer Initializer(Class, Class->GetOutermost(),
                                   FName(FString(u"Default__") + Class->GetName()),
                                   RF_ClassDefaultObject | RF_ArchetypeObject | RF_Public | RF_RootSet);
    InitializerStack.Add(&Initializer);
    UObject* Object = Class->ClassConstructor ? Class->ClassConstructor(Initializer) : nullptr;
    InitializerStack.Pop();
    if (!Object)
        return; // a class whose C++ type cannot be instantiated
    Class->ClassDefaultObject = Object;
    if (Class->HasAnyClassFlags(CLASS_CompiledFromBlueprint))
    {
        FString Error;
        if (!static_cast<UBlueprintGeneratedClass*>(Class)->ApplyContent(Object, Error))
            UE_LOG(LogEngine, Error, TEXT("Blueprint %s: %s"), *Class->GetPathName(), *Error);
    }
    Object->PostInitProperties();
}

UObject* StaticConstructObject(const FStaticConstructObjectParameters& Params)
{
    UClass* Class = Params.Class;
    if (!Class || !Class->ClassConstructor)
        return nullptr;
    FEngine& Engine = FEngine::Get();
    if (Class->HasAnyClassFlags(CLASS_Abstract))
    {
        UE_LOG(LogEngine, Error, TEXT("Cannot construct an object of abstract class %s"), *Class->GetName());
        return nullptr;
    }
    UObject* Outer = Params.Outer ? Params.Outer : Engine.GetTransientPackage();
    const FName Name = Params.Name.IsNone() ? Engine.MakeUniqueObjectName(Outer, Class) : Params.Name;
    FObjectInitializer Initializer(Class, Outer, Name, Params.Flags);
    Engine.GetInitializerStack().Add(&Initializer);
    UObject* Object = Class->ClassConstructor(Initializer);
    Engine.GetInitializerStack().Pop();
    if (!Object)
        return nullptr;
    if (Class->HasAnyClassFlags(CLASS_CompiledFromBlueprint))
    {
        FString Error;
        if (!static_cast<UBlueprintGeneratedClass*>(Class)->ApplyContent(Object, Error))
            UE_LOG(LogEngine, Error, TEXT("Blueprint %s: %s"), *Class->GetPathName(), *Error);
    }
    if (Params.InstanceValues)
        Params.InstanceValues(Object);
    Object->PostInitProperties();
    return Object;
}

FName FEngine::MakeUniqueObjectName(const UObject* Outer, UClass* Class)
{
    const FName ClassName = Class->GetFName();
    int32& Counter = NameCounters.FindOrAdd(ClassName);
    for (;;)
    {
        const FName Name(FString::Printf(TEXT("%s_%d"), *ClassName.ToString(), Counter++));
        if (!Objects.IsNameInUse(Outer, Name))
            return Name;
    }
}

// ---- Content ----

FBlueprintBuilder FEngine::CreateBlueprint(UClass* Parent, const FString& Path)
{
    check(Parent);
    check(!BlueprintClasses.Contains(Path));
    UPackage* Package = GetOrCreatePackage(Path);
    const int32 Slash = Path.Find(FString(u"/"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
    const FString ShortName = Path.Mid(Slash + 1);
    UBlueprintGeneratedClass* Class =
        NewMetaObject<UBlueprintGeneratedClass>(*this, Package, FName(ShortName + FString(u"_C")));
    SetMetaClass(Class, UBlueprintGeneratedClass::StaticClass());
    Class->ContentPath = Path;
    Class->SuperStruct = Parent;
    Class->ClassFlags = (Parent->ClassFlags & CLASS_Inherit) | CLASS_CompiledFromBlueprint;
    Class->ClassConfigName = Parent->ClassConfigName;
    Class->ClassConstructor = Parent->ClassConstructor;
    Class->NativeInfo = Parent->NativeInfo;
    Class->StructureSize = Parent->StructureSize;
    Class->BuildReferenceProperties();
    BlueprintClasses.Add(Path, Class);
    BlueprintOrder.Add(Class);
    return FBlueprintBuilder(Class);
}

UBlueprintGeneratedClass* FEngine::FindBlueprintClass(const FString& Path) const
{
    UBlueprintGeneratedClass* const* Found = BlueprintClasses.Find(Path);
    return Found ? *Found : nullptr;
}

void FEngine::RegisterAsset(const FString& Path, UObject* Asset)
{
    Asset->AddToRoot();
    Assets.Add(Path, Asset);
}

UObject* FEngine::FindAsset(const FString& Path) const
{
    UObject* const* Found = Assets.Find(Path);
    return Found ? *Found : nullptr;
}

UClass* FEngine::FindClassByPath(const FString& InPath) const
{
    FString Path = InPath.TrimStartAndEnd();
    // Class'/Game/X.X_C' wrappers and the ".Name_C" suffix are both accepted.
    if (Path.EndsWith(FString(u"'")))
    {
        const int32 Quote = Path.Find(FString(u"'"));
        Path = Path.Mid(Quote + 1, Path.Len() - Quote - 2);
    }
    if (Path.StartsWith(FString(u"/Script/")))
    {
        FString PackageName, ClassName;
        if (!Path.Split(FString(u"."), &PackageName, &ClassName))
            return nullptr;
        for (UClass* Class : NativeClasses)
            if (Class->GetFName() == FName(ClassName) && Class->GetOutermost()->GetName() == PackageName)
                return Class;
        return nullptr;
    }
    FString PackagePath = Path, ObjectName;
    if (Path.Split(FString(u"."), &PackagePath, &ObjectName, ESearchCase::CaseSensitive, ESearchDir::FromEnd))
    {
        UBlueprintGeneratedClass* Class = FindBlueprintClass(PackagePath);
        return Class && Class->GetFName() == FName(ObjectName) ? Class : nullptr;
    }
    return FindBlueprintClass(Path);
}

UObject* FEngine::FindObjectByPath(const FString& Path) const
{
    if (UObject* Asset = FindAsset(Path))
        return Asset;
    if (UPackage* Package = FindPackage(Path))
        return Package;
    return FindClassByPath(Path);
}

UClass* FEngine::FindContentClass(const FString& Path, UClass* Base)
{
    const FString Key = Path + FString(u"|") + (Base ? Base->GetName() : FString());
    if (UClass* const* Cached = ClassFinderCache.Find(Key))
        return *Cached;
    UClass* Class = FindClassByPath(Path);
    if (!Class)
        UE_LOG(LogEngine, Warning, TEXT("Class finder: no class at %s"), *Path);
    else if (Base && !Class->IsChildOf(Base))
    {
        UE_LOG(LogEngine, Warning, TEXT("Class finder: %s is not a %s"), *Path, *Base->GetName());
        Class = nullptr;
    }
    ClassFinderCache.Add(Key, Class);
    return Class;
}

UObject* FEngine::GetSettings(UClass* Class)
{
    if (UObject* const* Found = Settings.Find(Class))
        return *Found;
    FStaticConstructObjectParameters Params;
    Params.Class = Class;
    Params.Outer = TransientPackage;
    Params.Flags = RF_RootSet;
    UObject* Object = StaticConstructObject(Params);
    Settings.Add(Class, Object);
    return Object;
}

UClass* FindClassByPath(const FString& Path)
{
    return FEngine::Get().FindClassByPath(Path);
}

UObject* StaticFindObject(UClass* Class, const FString& Path)
{
    UObject* Found = FEngine::Get().FindObjectByPath(Path);
    return Found && (!Class || Found->IsA(Class)) ? Found : nullptr;
}

UPackage* FindPackage(const FString& Name)
{
    return FEngine::Get().FindPackage(Name);
}

// ---- Lifetime ----

void FEngine::MarkPendingKill(UObject* Object)
{
    if (!Object || Object->IsPendingKill() || Object->HasAnyFlags(RF_RootSet))
        return;
    Object->SetFlags(RF_PendingKill);
    PendingKill.Add(Object);
}

int32 FEngine::CollectGarbage()
{
    if (PendingKill.IsEmpty())
        return 0;
    // Objects go with their outer (sub-objects, and anything made inside what goes).
    for (int32 Index = 0; Index < Objects.NumSlots(); ++Index)
    {
        UObject* Object = Objects.GetByIndex(Index);
        if (!Object || Object->IsPendingKill())
            continue;
        for (UObject* Outer = Object->GetOuter(); Outer; Outer = Outer->GetOuter())
            if (Outer->IsPendingKill())
            {
                Object->SetFlags(RF_PendingKill);
                PendingKill.Add(Object);
                break;
            }
    }
    // Clear every reflected reference to what goes.
    for (int32 Index = 0; Index < Objects.NumSlots(); ++Index)
    {
        UObject* Object = Objects.GetByIndex(Index);
        if (!Object || Object->IsPendingKill())
            continue;
        if (UClass* Class = Object->GetClass())
            for (FProperty* Property : Class->GetReferenceProperties())
                Property->ClearDeadReferences(Property->ContainerPtrToValuePtr(Object));
        if (!Object->Subobjects.IsEmpty())
            Object->Subobjects.RemoveAll([](UObject* Sub) { return Sub->IsPendingKill(); });
    }
    TArray<UObject*> Doomed = std::move(PendingKill);
    PendingKill = TArray<UObject*>();
    for (UObject* Object : Doomed)
        Object->BeginDestroy();
    for (UObject* Object : Doomed)
        delete Object;
    return Doomed.Num();
}

void FEngine::DestroyAllObjects()
{
    // Newest first, so outers outlive what they hold.
    for (int32 Index = Objects.NumSlots() - 1; Index >= 0; --Index)
        if (UObject* Object = Objects.GetByIndex(Index); Object && !Object->HasAnyFlags(RF_BeginDestroyed))
            Object->BeginDestroy();
    for (int32 Index = Objects.NumSlots() - 1; Index >= 0; --Index)
        delete Objects.GetByIndex(Index);
    PendingKill.Empty();
}

// ---- Events ----

int32 FEngine::AddEventListener(FEventListener Listener)
{
    const int32 Handle = NextListenerHandle++;
    EventListeners.Add({Handle, std::move(Listener)});
    return Handle;
}

void FEngine::RemoveEventListener(int32 Handle)
{
    EventListeners.RemoveAll([Handle](const auto& Entry) { return Entry.Key == Handle; });
}

void FEngine::NotifyEventRaised(UObject* Object, UFunction* Function)
{
    for (int32 Index = 0; Index < EventListeners.Num(); ++Index)
        EventListeners[Index].Value(Object, Function);
}

// ---- Blueprint classes ----

bool UBlueprintGeneratedClass::ApplyContent(UObject* Object, FString& OutError) const
{
    if (UClass* Super = GetSuperClass(); Super && Super->HasAnyClassFlags(CLASS_CompiledFromBlueprint))
        if (!static_cast<UBlueprintGeneratedClass*>(Super)->ApplyContent(Object, OutError))
            return false;
    bool bOk = true;
    for (const FComponentTemplate& Template : Components)
    {
        FStaticConstructObjectParameters Params;
        Params.Class = Template.Class;
        Params.Outer = Object;
        Params.Name = Template.Name;
        Params.Flags = Object->IsTemplate() ? RF_DefaultSubObject | RF_ArchetypeObject : RF_DefaultSubObject;
        UObject* Component = StaticConstructObject(Params);
        if (!Component)
        {
            OutError = FString::Printf(TEXT("cannot create component %s"), *Template.Name.ToString());
            bOk = false;
            continue;
        }
        FBlueprintSubobjects::Add(Object, Component);
        for (const FApply& Apply : Template.Values)
            bOk = Apply(Component, OutError) && bOk;
        Object->OnBlueprintSubobjectAdded(Component, Template.AttachParent);
    }
    for (const FApply& Apply : Defaults)
        bOk = Apply(Object, OutError) && bOk;
    return bOk;
}

void FBlueprintSubobjects::Add(UObject* Owner, UObject* Subobject)
{
    Owner->Subobjects.Add(Subobject);
}

FBlueprintBuilder& FBlueprintBuilder::AddComponent(UClass* ComponentClass, const char* Name,
                                                   const char* AttachParent)
{
    check(ComponentClass);
    UBlueprintGeneratedClass::FComponentTemplate Template;
    Template.Name = FName(Name);
    Template.Class = ComponentClass;
    Template.AttachParent = AttachParent ? FName(AttachParent) : NAME_None;
    Class->Components.Add(std::move(Template));
    return *this;
}

FBlueprintBuilder& FBlueprintBuilder::Implements(UClass* Interface)
{
    FImplementedInterface Entry;
    Entry.Class = Interface;
    Entry.bImplementedByK2 = true;
    Class->Interfaces.Add(Entry);
    return *this;
}

UFunction* BlueprintDetail::AddScriptFunction(UBlueprintGeneratedClass* Class, FName Name,
                                              UFunction* Prototype, UFunction::FThunk Script)
{
    UFunction* Function = NewMetaObject<UFunction>(FEngine::Get(), Class, Name);
    SetMetaClass(Function, UFunction::StaticClass());
    if (Prototype)
    {
        Function->FunctionFlags = Prototype->FunctionFlags;
        Function->ParmsType = Prototype->ParmsType;
        Function->ParmsSize = Prototype->ParmsSize;
        Function->Native = Prototype->Native;
        Function->SuperStruct = Prototype;
    }
    else
        Function->FunctionFlags = FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Public;
    Function->Script = std::move(Script);
    Class->AddFunction(Function);
    return Function;
}

UFunction* NewReflectedFunction(UClass* Owner, FName Name, uint32 FunctionFlags)
{
    UFunction* Function = NewMetaObject<UFunction>(FEngine::Get(), Owner, Name);
    SetMetaClass(Function, UFunction::StaticClass());
    Function->FunctionFlags = FunctionFlags;
    Owner->AddFunction(Function);
    return Function;
}
