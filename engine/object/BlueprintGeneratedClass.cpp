/*
 * Puts content onto a newly constructed object. ApplyContent first recurses into the parent
 * Blueprint class, then creates this class's components, giving each its own values and announcing
 * it to the owner, and last runs the defaults.
 */
#include "BlueprintGeneratedClass.h"

#include "Reflection.h"

IMPLEMENT_CLASS(UBlueprintGeneratedClass, "/Script/Engine")

void UBlueprintGeneratedClass::RegisterClass(TClassBuilder<UBlueprintGeneratedClass>&) {}

bool UBlueprintGeneratedClass::ApplyContent(UObject* Object, FString& OutError) const
{
    // A failed parent stops here, because this class's values may target components the parent
    // adds.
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
        // Apply stands left of &&, so later values are still tried after a failure.
        for (const FApply& Apply : Template.Values)
            bOk = Apply(Component, OutError) && bOk;
        Object->OnBlueprintSubobjectAdded(Component, Template.AttachParent);
    }
    // Defaults come after the components because a setter may name one created above.
    for (const FApply& Apply : Defaults)
        bOk = Apply(Object, OutError) && bOk;
    return bOk;
}

void FBlueprintSubobjects::Add(UObject* Owner, UObject* Subobject)
{
    Owner->Subobjects.Add(Subobject);
}
