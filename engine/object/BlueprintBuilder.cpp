// What the builder writes into a Blueprint class beyond property defaults: components, content-only
// interfaces and script functions (the bodies content gives to events and functions).
#include "BlueprintBuilder.h"

#include "ObjectBootstrap.h"
#include "Reflection.h"

// Describes a component as a template on the Blueprint class; nothing is instantiated here.
// Templates keep the order of the calls, and the returned builder allows chaining.
FBlueprintBuilder& FBlueprintBuilder::AddComponent(UClass* ComponentClass, const char* Name,
                                                   const char* AttachParent)
{
    check(ComponentClass);
    UBlueprintGeneratedClass::FComponentTemplate Template;
    Template.Name = FName(Name);
    Template.Class = ComponentClass;
    // Without a parent name the template records NAME_None.
    Template.AttachParent = AttachParent ? FName(AttachParent) : NAME_None;
    Class->Components.Add(std::move(Template));
    return *this;
}

FBlueprintBuilder& FBlueprintBuilder::Implements(UClass* Interface)
{
    FImplementedInterface Entry;
    Entry.Class = Interface;
    // Marks the interface as implemented by the Blueprint rather than by native code.
    Entry.bImplementedByK2 = true;
    Class->Interfaces.Add(Entry);
    return *this;
}

UFunction* BlueprintDetail::AddScriptFunction(UBlueprintGeneratedClass* Class, FName Name,
                                              UFunction* Prototype, UFunction::FThunk Script)
{
    UFunction* Function = FObjectBootstrap::NewMetaObject<UFunction>(FEngine::Get(), Class, Name);
    FObjectBootstrap::SetClass(Function, UFunction::StaticClass());
    if (Prototype)
    {
        // A function with a prototype takes over its flags, parameter type and size, and native
        // entry, so both agree on the parameter block. SuperStruct links back to the prototype.
        Function->FunctionFlags = Prototype->FunctionFlags;
        Function->ParmsType = Prototype->ParmsType;
        Function->ParmsSize = Prototype->ParmsSize;
        Function->Native = Prototype->Native;
        Function->SuperStruct = Prototype;
    }
    else
        Function->FunctionFlags = FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Public;
    // Set in both cases, and before AddFunction, so the class receives a function that is
    // completely filled in.
    Function->Script = std::move(Script);
    Class->AddFunction(Function);
    return Function;
}
