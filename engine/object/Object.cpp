/*
 * Implements identity, event dispatch and default sub-objects for reflected objects. The creator
 * pushes an FObjectInitializer on the engine's stack; the UObject constructor takes its identity
 * from the top entry and registers itself, and CreateDefaultSubobject searches the same stack for
 * class overrides. ProcessEvent chooses between script bodies and the native entry. InternalIndex
 * ties an object to its slot in the engine's object table.
 */
#include "Object.h"

#include "Engine.h"
#include "Reflection.h"

IMPLEMENT_CLASS(UObject, "/Script/CoreUObject")

void UObject::RegisterClass(TClassBuilder<UObject>& C)
{
    C.Config("Engine");
}

UObject::UObject()
{
    // Identity comes from the initializer of the construction in progress (NewObject and friends).
    FEngine& Engine = FEngine::Get();
    TArray<FObjectInitializer*>& Stack = Engine.GetInitializerStack();
    // The top entry must exist and be unclaimed. This catches a plain new with no initializer
    // pushed, and a second object made under the same initializer.
    check(!Stack.IsEmpty() && Stack.Last()->Obj == nullptr);
    FObjectInitializer& Initializer = *Stack.Last();
    // Claims the entry, which is how CreateDefaultSubobject later recognises the initializer that
    // belongs to this object.
    Initializer.Obj = this;
    ClassPrivate = Initializer.Class;
    NamePrivate = Initializer.Name;
    OuterPrivate = Initializer.Outer;
    ObjectFlags = Initializer.Flags;
    Engine.RegisterObject(this);
}

// The argument is ignored: identity comes from the engine's stack either way.
UObject::UObject(const FObjectInitializer&) : UObject() {}

UObject::~UObject()
{
    // Without an index there is no slot to give back, and without an engine there is no table to
    // give it back to.
    if (InternalIndex != INDEX_NONE)
        if (FEngine* Engine = FEngine::TryGet())
            Engine->GetObjectTable().Free(InternalIndex);
}

FString UObject::GetPathName() const
{
    if (!OuterPrivate)
        return GetName();
    // Builds the path from the outermost object inwards. Mesh in Actor in Level in package Map
    // gives "Map", "Map.Level", "Map.Level:Actor", then "Map.Level:Actor:Mesh". An outer counts as
    // the package when it has no outer itself.
    const FString OuterPath = OuterPrivate->GetPathName();
    // Objects directly in a package are "Package.Name"; deeper ones "Package.Outer:Name".
    const bool bOuterIsPackage = OuterPrivate->GetOuter() == nullptr;
    return OuterPath + (bOuterIsPackage ? FString(u".") : FString(u":")) + GetName();
}

UPackage* UObject::GetOutermost() const
{
    const UObject* Top = this;
    while (Top->GetOuter())
        Top = Top->GetOuter();
    // A chain that ends in something other than a package gives null.
    return Top->IsA(UPackage::StaticClass()) ? static_cast<UPackage*>(const_cast<UObject*>(Top)) : nullptr;
}

bool UObject::IsA(const UClass* SomeBase) const
{
    // Objects made by NewMetaObject have a null class until SetClass runs; until then they match
    // nothing.
    return ClassPrivate && ClassPrivate->IsChildOf(SomeBase);
}

UWorld* UObject::GetWorld() const
{
    // The question travels up the outer chain until an override answers it or the chain ends in
    // null.
    if (HasAnyFlags(RF_ClassDefaultObject) || !OuterPrivate)
        return nullptr;
    return OuterPrivate->GetWorld();
}

UFunction* UObject::FindFunction(FName Name) const
{
    return ClassPrivate ? ClassPrivate->FindFunctionByName(Name) : nullptr;
}

UFunction* UObject::FindFunctionChecked(FName Name) const
{
    UFunction* Function = FindFunction(Name);
    if (!Function)
    {
        UE_LOG(LogEngine, Fatal, TEXT("Failed to find function %s in %s"), *Name.ToString(), *GetPathName());
        QuobelCheckFailed("FindFunctionChecked", __FILE__, __LINE__);
    }
    return Function;
}

void UObject::ProcessEvent(UFunction* Function, void* Parms)
{
    if (!Function)
        return;
    // A null block is accepted only for functions without parameters, since a body would read its
    // arguments from it.
    if (!Parms && Function->NumParms() > 0)
    {
        UE_LOG(LogEngine, Fatal, TEXT("%s takes parameters and was called without a parameter block"),
               *Function->GetName());
        QuobelCheckFailed("ProcessEvent without parameters", __FILE__, __LINE__);
    }
    FEngine& Engine = FEngine::Get();
    // Listeners are told before a body runs, and also when the event turns out to have none.
    if (Function->HasAnyFunctionFlags(FUNC_BlueprintEvent) && Engine.HasEventListeners())
        Engine.NotifyEventRaised(this, Function);
    // The function's own script body comes first, then a script body of the same name in the
    // object's class, then the native entry. The returns make sure that only one of them runs.
    if (Function->Script)
    {
        Function->Script(this, Parms);
        return;
    }
    // A native function found on a parent class may still have a script body in this object's class.
    if (ClassPrivate->HasAnyClassFlags(CLASS_CompiledFromBlueprint))
        if (UFunction* Script = ClassPrivate->FindScriptFunction(Function->GetFName()))
        {
            Script->Script(this, Parms);
            return;
        }
    if (Function->Native)
        Function->Native(this, Parms);
}

bool UObject::CanRaiseBlueprintEvent(FName Name) const
{
    // With listeners present, the answer is true for every name. Otherwise a native class answers
    // false without a lookup.
    return FEngine::Get().HasEventListeners() ||
           (!ClassPrivate->IsNative() && ClassPrivate->FindScriptFunction(Name));
}

void UObject::CheckParmsType(UFunction* Function, const std::type_info& Type) const
{
    // The tuple types must match exactly, with no conversions: a tuple of int32 is refused where
    // the signature has a tuple of float. A null function passes, because ProcessEvent ignores it.
    if (Function && *Function->ParmsType != Type)
    {
        UE_LOG(LogEngine, Fatal, TEXT("Parameter block of %s does not match its signature"),
               *Function->GetName());
        QuobelCheckFailed("ProcessEvent parameter block type", __FILE__, __LINE__);
    }
}

void* UObject::GetInterfaceAddress(UClass* InterfaceClass)
{
    if (!InterfaceClass)
        return nullptr;
    // Goes from the object's class to its parents, so the nearest entry wins. An entry for a
    // derived interface also answers for its base. NativeCast does the conversion because the
    // native side can lie at a different address than the UObject.
    for (const UClass* Class = ClassPrivate; Class; Class = Class->GetSuperClass())
        for (const FImplementedInterface& Entry : Class->GetInterfaces())
            if (Entry.Class && Entry.Class->IsChildOf(InterfaceClass) && Entry.NativeCast)
                return Entry.NativeCast(this);
    return nullptr;
}

UObject* UObject::GetDefaultSubobjectByName(FName Name) const
{
    for (UObject* Subobject : Subobjects)
        if (Subobject->GetFName() == Name)
            return Subobject;
    return nullptr;
}

bool UObject::IsValidLowLevel() const
{
    FEngine* Engine = FEngine::TryGet();
    // The slot must point back to this object; a slot that now holds another object fails the
    // comparison.
    return Engine && InternalIndex != INDEX_NONE &&
           Engine->GetObjectTable().GetByIndex(InternalIndex) == this;
}

void UObject::MarkPendingKill()
{
    FEngine::Get().MarkPendingKill(this);
}

void UObject::OnBlueprintSubobjectAdded(UObject*, FName) {}

UObject* UObject::CreateDefaultSubobject(FName Name, UClass* ReturnType, UClass* ClassToCreate,
                                         bool bIsRequired, bool bTransient)
{
    UClass* Class = ClassToCreate;
    FEngine& Engine = FEngine::Get();
    // Searches from the top down, because nested constructions may have pushed entries above this
    // object's own. If no entry matches, ClassToCreate is used unchanged.
    for (int32 Index = Engine.GetInitializerStack().Num() - 1; Index >= 0; --Index)
    {
        const FObjectInitializer* Initializer = Engine.GetInitializerStack()[Index];
        if (Initializer->Obj == this)
        {
            bool bSkip = false;
            Class = Initializer->FindSubobjectClassOverride(Name, ClassToCreate, bSkip);
            if (bSkip && !bIsRequired)
                return nullptr;
            // A skip request cannot remove a required sub-object, so the default class is created
            // instead.
            if (bSkip)
                Class = ClassToCreate;
            break;
        }
    }
    if (!Class || !Class->IsChildOf(ReturnType) || Class->HasAnyClassFlags(CLASS_Abstract))
    {
        UE_LOG(LogEngine, Error, TEXT("Cannot create sub-object %s of %s"), *Name.ToString(), *GetName());
        // A missing, unrelated or abstract class is logged and replaced by the declared type.
        Class = ReturnType;
    }
    FStaticConstructObjectParameters Params;
    Params.Class = Class;
    Params.Outer = this;
    Params.Name = Name;
    EObjectFlags Flags = RF_DefaultSubObject;
    // Parts of a template become templates too, so IsTemplate also holds for them.
    if (IsTemplate())
        Flags = Flags | RF_ArchetypeObject;
    if (bTransient)
        Flags = Flags | RF_Transient;
    Params.Flags = Flags;
    UObject* Subobject = StaticConstructObject(Params);
    if (Subobject)
        Subobjects.Add(Subobject);
    return Subobject;
}

FObjectInitializer& FObjectInitializer::Get()
{
    TArray<FObjectInitializer*>& Stack = FEngine::Get().GetInitializerStack();
    // Callable only while a construction is in progress.
    check(!Stack.IsEmpty());
    return *Stack.Last();
}

UClass* FObjectInitializer::FindSubobjectClassOverride(FName SubobjectName, UClass* Default,
                                                       bool& bSkip) const
{
    bSkip = false;
    // An entry holding null means skip, as DoNotCreateDefaultSubobject records it; no entry at all
    // means use the default.
    if (UClass* const* Found = SubobjectClassOverrides.Find(SubobjectName))
    {
        if (!*Found)
        {
            bSkip = true;
            return nullptr;
        }
        // An override that does not derive from the default is silently dropped, so the code that
        // creates the sub-object still gets the type it asked for.
        return (*Found)->IsChildOf(Default) ? *Found : Default;
    }
    return Default;
}
