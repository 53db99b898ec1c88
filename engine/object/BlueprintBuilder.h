#pragma once

#include "BlueprintGeneratedClass.h"
#include "ClassBuilder.h"
#include "Engine.h"
#include "Logging.h"
#include "PropertyValueWriter.h"
#include "UObjectGlobals.h"

namespace BlueprintDetail
{
// Stores Value into a property, converting between numbers and checking it as a level's value is checked
// (FPropertyValueWriter): ranges, enumerations, object classes, classes that are not abstract.
template <typename V>
bool SetPropertyValue(FProperty* Property, void* Container, const V& Value, FString& OutError)
{
    void* Ptr = Property->ContainerPtrToValuePtr(Container);
    if (Property->IsOfType<V>())
    {
        Property->CopyValue(Ptr, &Value);
        return true;
    }
    // A writer that refuses says why; the type is the reason for the rest (made only then: every default
    // of every Blueprint object passes here).
    FString Why;
    bool bOk = false;
    if constexpr (std::is_same_v<V, bool>)
        bOk = Property->GetKind() == EPropertyKind::Bool
                  ? FPropertyValueWriter::SetBool(*Property, Ptr, Value, Why)
                  : FPropertyValueWriter::SetInteger(*Property, Ptr, Value ? 1 : 0, Why);
    else if constexpr (std::is_floating_point_v<V>)
        bOk = FPropertyValueWriter::SetNumber(*Property, Ptr, static_cast<double>(Value), Why);
    else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>)
        bOk = FPropertyValueWriter::SetInteger(*Property, Ptr, static_cast<int64>(Value), Why);
    else if constexpr (std::is_pointer_v<V> && std::is_base_of_v<UObject, std::remove_pointer_t<V>>)
    {
        UObject* Object = Value;
        if (Property->GetKind() != EPropertyKind::Class)
            bOk = FPropertyValueWriter::SetObject(*Property, Ptr, Object, Why);
        else if (!Object || Object->IsA(UClass::StaticClass()))
            bOk = FPropertyValueWriter::SetClass(*Property, Ptr, static_cast<UClass*>(Object), Why);
    }
    else if constexpr (std::is_convertible_v<V, FString>)
        bOk = FPropertyValueWriter::SetString(*Property, Ptr, FString(Value), Why);
    if (!bOk && Why.IsEmpty())
        Why = FString::Printf(TEXT("it is of type %s and cannot take this value"),
                              *FString(LexToString(Property->GetKind())));
    if (!bOk)
        OutError = FString::Printf(TEXT("property %s: %s"), *Property->GetName(), *Why);
    return bOk;
}

template <typename V>
UBlueprintGeneratedClass::FApply MakeSetter(FName SubobjectName, FName PropertyName, V Value)
{
    return [=](UObject* Object, FString& OutError)
    {
        UObject* Target = Object;
        if (!SubobjectName.IsNone())
        {
            Target = Object->GetDefaultSubobjectByName(SubobjectName);
            if (!Target)
            {
                OutError = FString::Printf(TEXT("no component %s"), *SubobjectName.ToString());
                return false;
            }
        }
        FProperty* Property = Target->GetClass()->FindPropertyByName(PropertyName);
        if (!Property)
        {
            OutError =
                FString::Printf(TEXT("no property %s on %s"), *PropertyName.ToString(), *Target->GetName());
            return false;
        }
        return SetPropertyValue(Property, Target, Value, OutError);
    };
}

template <typename Self, typename Body, typename R, typename ArgsTuple, size_t... I>
UFunction::FThunk MakeScriptThunk(Body Fn, std::index_sequence<I...>)
{
    using Parms = typename std::conditional_t<
        std::is_void_v<R>, std::tuple<ReflectionDetail::TParm<std::tuple_element_t<I + 1, ArgsTuple>>...>,
        std::tuple<ReflectionDetail::TParm<std::tuple_element_t<I + 1, ArgsTuple>>..., R>>;
    return [Fn](UObject* Object, void* RawParms)
    {
        Self* Me = static_cast<Self*>(Object);
        // A function without parameters may be called with no block at all.
        if constexpr (std::tuple_size_v<Parms> == 0)
            Fn(Me);
        else
        {
            Parms& P = *static_cast<Parms*>(RawParms);
            if constexpr (std::is_void_v<R>)
                Fn(Me, std::get<I>(P)...);
            else
                std::get<sizeof...(I)>(P) = Fn(Me, std::get<I>(P)...);
        }
    };
}

template <typename R, typename ArgsTuple, size_t... I>
void DescribeScriptSignature(UFunction& Function, std::index_sequence<I...>)
{
    ReflectionDetail::DescribeSignature<R, std::tuple_element_t<I + 1, ArgsTuple>...>(Function, {});
}

UFunction* AddScriptFunction(UBlueprintGeneratedClass* Class, FName Name, UFunction* Prototype,
                             UFunction::FThunk Script);
} // namespace BlueprintDetail

// Builds a Blueprint class in code: how content (and tests) make the game's Blueprint assets.
//   FEngine::Get().CreateBlueprint<ADoor>("/Game/Blueprints/BP_Door")
//       .Default("Price", 20.0f)
//       .AddComponent<UBoxComponent>("Trigger", "Root")
//       .SubobjectDefault("Trigger", "BoxExtent", FVector(50, 50, 50))
//       .Function("OpenDoor", [](ADoor* Self) { Self->OnOpened.Broadcast(); });
class FBlueprintBuilder
{
public:
    explicit FBlueprintBuilder(UBlueprintGeneratedClass* InClass) : Class(InClass) {}
    UBlueprintGeneratedClass* GetClass() const { return Class; }
    operator UClass*() const { return Class; }

    template <typename V> FBlueprintBuilder& Default(const char* Property, V Value)
    {
        Class->Defaults.Add(BlueprintDetail::MakeSetter(NAME_None, FName(Property), Value));
        return *this;
    }
    FBlueprintBuilder& Default(const char* Property, const char* Value)
    {
        return Default(Property, FString(Value));
    }
    // A default of a sub-object: a native one, or a component this class (or a parent Blueprint) adds.
    template <typename V>
    FBlueprintBuilder& SubobjectDefault(const char* Subobject, const char* Property, V Value)
    {
        Class->Defaults.Add(BlueprintDetail::MakeSetter(FName(Subobject), FName(Property), Value));
        return *this;
    }
    FBlueprintBuilder& AddComponent(UClass* ComponentClass, const char* Name,
                                    const char* AttachParent = nullptr);
    template <typename C>
    FBlueprintBuilder& AddComponent(const char* Name, const char* AttachParent = nullptr)
    {
        return AddComponent(C::StaticClass(), Name, AttachParent);
    }

    // A script function: overrides a native event, implements an implementable event, receives an engine
    // Blueprint event ("ReceiveBeginPlay", "ReceiveTick", ...), or is a new function that delegates and
    // timers can bind by name. Body takes the object first: [](AMyActor* Self, float Delta) { ... }.
    template <typename F> FBlueprintBuilder& Function(const char* Name, F Body)
    {
        using Traits = ReflectionDetail::TCallableTraits<F>;
        using ArgsTuple = typename Traits::ArgsTuple;
        using R = typename Traits::Result;
        using Self = std::remove_pointer_t<std::tuple_element_t<0, ArgsTuple>>;
        constexpr size_t NumArgs = std::tuple_size_v<ArgsTuple> - 1;
        check(Class->IsChildOf(Self::StaticClass()));
        UFunction* Prototype = Class->FindFunctionByName(FName(Name));
        UFunction* Function =
            BlueprintDetail::AddScriptFunction(Class, FName(Name), Prototype,
                                               BlueprintDetail::MakeScriptThunk<Self, F, R, ArgsTuple>(
                                                   Body, std::make_index_sequence<NumArgs>{}));
        if (!Prototype)
            BlueprintDetail::DescribeScriptSignature<R, ArgsTuple>(*Function,
                                                                   std::make_index_sequence<NumArgs>{});
        else
            CheckSignature<R, ArgsTuple>(Prototype, std::make_index_sequence<NumArgs>{});
        return *this;
    }

    // An interface implemented in content only (no native side).
    FBlueprintBuilder& Implements(UClass* Interface);
    template <typename I> FBlueprintBuilder& Implements() { return Implements(I::StaticClass()); }

    // Input events of a pawn, bound after its native SetupPlayerInputComponent.
    template <typename F> FBlueprintBuilder& InputAction(const char* Action, uint8 KeyEvent, F Body)
    {
        using Self = std::remove_pointer_t<
            std::tuple_element_t<0, typename ReflectionDetail::TCallableTraits<F>::ArgsTuple>>;
        Class->InputActions.Add(
            {FName(Action), KeyEvent, [Body](UObject* O) { Body(static_cast<Self*>(O)); }});
        return *this;
    }
    template <typename F> FBlueprintBuilder& InputAxis(const char* Axis, F Body)
    {
        using Self = std::remove_pointer_t<
            std::tuple_element_t<0, typename ReflectionDetail::TCallableTraits<F>::ArgsTuple>>;
        Class->InputAxes.Add(
            {FName(Axis), [Body](UObject* O, float Value) { Body(static_cast<Self*>(O), Value); }});
        return *this;
    }

private:
    template <typename R, typename ArgsTuple, size_t... I>
    void CheckSignature(UFunction* Prototype, std::index_sequence<I...>)
    {
        using Parms = typename ReflectionDetail::TParmsOf<R, std::tuple_element_t<I + 1, ArgsTuple>...>::Type;
        if (*Prototype->ParmsType != typeid(Parms))
        {
            UE_LOG(LogEngine, Fatal,
                   TEXT("Script function %s of %s does not match the signature of its event"),
                   *Prototype->GetName(), *Class->GetName());
            QuobelCheckFailed("Blueprint function signature", __FILE__, __LINE__);
        }
    }

    UBlueprintGeneratedClass* Class;
};

template <typename T> FBlueprintBuilder FEngine::CreateBlueprint(const FString& Path)
{
    return CreateBlueprint(T::StaticClass(), Path);
}
