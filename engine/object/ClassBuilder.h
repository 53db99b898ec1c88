/*
 * Turns C++ members into reflection data: a member pointer becomes a property with a byte offset,
 * and a member function becomes a UFunction with described parameters and a callable thunk.
 * TClassBuilder writes directly into the class it wraps, so there is no final build step. For a
 * function, NewFunction creates the object, DescribeSignature records the parameter tuple, and
 * MakeThunk unpacks a block of that same tuple type. Whoever calls the thunk must supply a block
 * with exactly that layout, arguments first and the result last.
 */
#pragma once

#include "DeclaredClass.h"
#include "PropertyTraits.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// What a class registration writes into its class: flags, configuration name, properties, functions,
// events and interfaces. One line per member, next to the class; MEMBER gives the registered name and
// the member pointer together, so the two cannot drift apart:
//   C.Property(MEMBER(Area1), CPF_EditAnywhere | CPF_BlueprintReadWrite | CPF_Private);
//   C.Function(MEMBER(SetName), FUNC_BlueprintCallable, {"areaname"});
//   C.Event(EVENT(OpenDoor), FUNC_BlueprintCallable);   // declared in the header (EventMacros.h)
#define MEMBER(Name) #Name, &ThisClass::Name

// A declared event: its name, parameter names and, for a native event, the _Implementation body.
template <typename C, typename Sig> struct TEventInfo;
// Splitting the signature into R and Args lets TClassBuilder::Event deduce them from the info
// object alone.
template <typename C, typename R, typename... Args> struct TEventInfo<C, R(Args...)>
{
    const char* Name;
    const char* const* ParamNames; // null-terminated
    // Null means there is no native body, and Event then leaves the function's Native thunk empty.
    R (C::*Implementation)(Args...) = nullptr;
};

struct FDelegateSignatureInfo;
// A delegate property's signature function, from the delegate type's registration.
void SetDelegateSignature(FProperty* Property, FDelegateSignatureInfo& Signature);

// The part of class registration that does not depend on the C++ type. It only points at the class
// and does not own it.
class FClassBuilderBase
{
public:
    explicit FClassBuilderBase(UClass* InClass) : Class(InClass) {}
    UClass* GetClass() const { return Class; }

    // Declared flags (abstract, MinimalAPI, exported, interface, ...); the inherited ones come from the
    // parent.
    void AddClassFlags(uint32 Flags) { Class->ClassFlags |= Flags; }
    void SetConfigName(const char* Name) { Class->ClassConfigName = FName(Name); }
    FProperty* AddProperty(std::unique_ptr<FProperty> Property)
    {
        return Class->AddProperty(std::move(Property));
    }
    void AddInterface(UClass* Interface, void* (*NativeCast)(UObject*));

protected:
    UClass* Class;
};

namespace ReflectionDetail
{
template <typename M, typename T> int32 MemberOffset(M T::*Member)
{
    // Storage only lends a suitably aligned address: no T is constructed, so T needs no default
    // constructor here. The distance from the start of the buffer to the member is the offset, for
    // example 4 for a float that follows a single int32.
    alignas(T) static unsigned char Storage[sizeof(T)];
    T* Probe = reinterpret_cast<T*>(Storage);
    return static_cast<int32>(reinterpret_cast<unsigned char*>(&(Probe->*Member)) - Storage);
}

// Blocks store values, so a const FString& parameter takes an FString slot.
template <typename T> using TParm = std::remove_cvref_t<T>;

// Parameter block of R(Args...): the arguments, then the result.
template <typename R, typename... Args> struct TParmsOf
{
    using Type = std::tuple<TParm<Args>..., R>;
};
// A tuple cannot hold void, so without a result the block has the arguments alone.
template <typename... Args> struct TParmsOf<void, Args...>
{
    using Type = std::tuple<TParm<Args>...>;
};

// Adds one property per tuple element. The comma fold runs left to right, which keeps the
// properties in parameter order with the result at the end. An empty tuple runs nothing, hence the
// maybe_unused marks.
template <typename Tuple, size_t... I>
void AddParams(UFunction& Function, std::index_sequence<I...>,
               [[maybe_unused]] const std::vector<std::string>& Names, [[maybe_unused]] bool bHasReturn,
               [[maybe_unused]] const bool* bIsOut)
{
    // Offsets are measured on a real tuple because the standard does not fix how std::tuple orders
    // its elements in memory. This requires each parameter and result type to be default
    // constructible.
    [[maybe_unused]] Tuple Probe{};
    [[maybe_unused]] const unsigned char* Base = reinterpret_cast<const unsigned char*>(&Probe);
    [[maybe_unused]] constexpr size_t Count = sizeof...(I);
    (
        [&]
        {
            // With two arguments and a result Count is 3, so index 2 is the result.
            const bool bReturn = bHasReturn && I == Count - 1;
            // Missing names are filled in by position: a second parameter with only one name
            // supplied becomes "Param1". Surplus names are ignored.
            FString ParamName = bReturn            ? FString("ReturnValue")
                                : I < Names.size() ? FString(Names[I])
                                                   : FString::Printf(TEXT("Param%d"), static_cast<int32>(I));
            uint64 Flags = CPF_Parm;
            if (bReturn)
                Flags |= CPF_ReturnParm | CPF_OutParm;
            else if (bIsOut[I])
                Flags |= CPF_OutParm;
            const int32 Offset =
                static_cast<int32>(reinterpret_cast<const unsigned char*>(&std::get<I>(Probe)) - Base);
            FProperty* Param = Function.AddProperty(
                MakeProperty<std::tuple_element_t<I, Tuple>>(FName(ParamName), Offset, Flags));
            if (bReturn)
                Function.ReturnProperty = Param;
        }(),
        ...);
}

// Fills a function's signature from R(Args...).
template <typename R, typename... Args>
void DescribeSignature(UFunction& Function, const std::vector<std::string>& Names)
{
    using Tuple = typename TParmsOf<R, Args...>::Type;
    // The exact tuple type serves as the signature's identity; FBlueprintBuilder compares it
    // before accepting a script body for an existing function. References and const are already
    // stripped, so they make no difference to that comparison.
    Function.ParmsType = &typeid(Tuple);
    Function.ParmsSize = static_cast<int32>(sizeof(Tuple));
    constexpr bool bHasReturn = !std::is_void_v<R>;
    // FString& is an output, while const FString& and FString are inputs. The extra false keeps
    // the array from having no elements when there are no arguments.
    const bool bIsOut[] = {
        (std::is_lvalue_reference_v<Args> && !std::is_const_v<std::remove_reference_t<Args>>)..., false};
    AddParams<Tuple>(Function, std::make_index_sequence<std::tuple_size_v<Tuple>>{}, Names, bHasReturn,
                     bIsOut);
    // A result counts as an output too, matching the CPF_OutParm flag it gets in AddParams.
    if (bHasReturn ||
        (... || (std::is_lvalue_reference_v<Args> && !std::is_const_v<std::remove_reference_t<Args>>)))
        Function.FunctionFlags |= FUNC_HasOutParms;
}

// The object as the class that declares the member function: a UObject subclass, or the native side
// of an interface (null when the object does not implement it natively).
template <typename C> C* ContextAs(UObject* Object)
{
    // This cast is unchecked: the caller must pass an object that really is a C.
    if constexpr (std::is_base_of_v<UObject, C>)
        return static_cast<C*>(Object);
    else
        return static_cast<C*>(Object->GetInterfaceAddress(C::UClassType::StaticClass()));
}

// Wraps a member function so it can be called with just an object and an untyped block. The thunk
// captures only the member pointer, so one thunk serves every instance.
template <typename C, typename F, typename R, typename... Args, size_t... I>
UFunction::FThunk MakeThunk(F Fn, std::index_sequence<I...>)
{
    using Tuple = typename TParmsOf<R, Args...>::Type;
    return [Fn](UObject* Object, void* RawParms)
    {
        C* Self = ContextAs<C>(Object);
        // The call is dropped without an error, and a result slot in the block keeps its former
        // value.
        if (!Self)
            return;
        // A function without parameters may be called with no block at all.
        if constexpr (std::tuple_size_v<Tuple> == 0)
            (Self->*Fn)();
        else
        {
            // Nothing verifies the block's type, so it must be a Tuple. Arguments are passed as
            // references into it, so what the function writes to a non-const reference parameter
            // stays in the block for the caller to read.
            Tuple& Parms = *static_cast<Tuple*>(RawParms);
            if constexpr (std::is_void_v<R>)
                (Self->*Fn)(std::get<I>(Parms)...);
            else
                std::get<sizeof...(Args)>(Parms) = (Self->*Fn)(std::get<I>(Parms)...);
        }
    };
}

// Lambdas and other function objects are described through their operator(). It must be a single,
// non-template one: a lambda with auto parameters has no one signature to take.
template <typename T> struct TCallableTraits : TCallableTraits<decltype(&T::operator())>
{
};
template <typename L, typename R, typename... Args> struct TCallableTraits<R (L::*)(Args...) const>
{
    using Result = R;
    using ArgsTuple = std::tuple<Args...>;
};
// Matches mutable lambdas, whose operator() is not const.
template <typename L, typename R, typename... Args> struct TCallableTraits<R (L::*)(Args...)>
{
    using Result = R;
    using ArgsTuple = std::tuple<Args...>;
};
template <typename R, typename... Args> struct TCallableTraits<R (*)(Args...)>
{
    using Result = R;
    using ArgsTuple = std::tuple<Args...>;
};
} // namespace ReflectionDetail

// The typed front end used by a class's registration. Flags, Config and Implements return the
// builder for chaining, while Property, Function and Event return what they created so the caller
// can adjust it.
template <typename T> class TClassBuilder : public FClassBuilderBase
{
public:
    using FClassBuilderBase::FClassBuilderBase;

    TClassBuilder& Flags(uint32 ClassFlags)
    {
        AddClassFlags(ClassFlags);
        return *this;
    }
    TClassBuilder& Config(const char* Name)
    {
        SetConfigName(Name);
        return *this;
    }
    // A native implementation of interface I (the reflected class, such as UInteractable).
    template <typename I> TClassBuilder& Implements()
    {
        using FNative = typename I::NativeInterfaceType;
        static_assert(std::is_base_of_v<FNative, T>, "the class must derive from the native interface");
        // Casting through T is what makes the address right: the interface part usually lies at
        // some distance from the start of the object, and void* would lose that adjustment. Having
        // no captures, the lambda converts to the plain function pointer that AddInterface takes.
        AddInterface(I::StaticClass(),
                     [](UObject* Object) -> void* { return static_cast<FNative*>(static_cast<T*>(Object)); });
        return *this;
    }

    // A delegate property finds its signature from its type.
    template <typename M> FProperty* Property(const char* Name, M T::*Member, uint64 PropertyFlags = CPF_None)
    {
        FProperty* Added =
            AddProperty(MakeProperty<M>(FName(Name), ReflectionDetail::MemberOffset(Member), PropertyFlags));
        // Detected at compile time, so other member types need no SignatureInfo.
        if constexpr (requires { M::SignatureInfo(); })
            SetDelegateSignature(Added, M::SignatureInfo());
        return Added;
    }

    // A pointer to a class of a layer above, which this one only declares:
    //   C.Property(MEMBER(Instigator), PawnClass, CPF_BlueprintReadWrite);  // TDeclaredClass<APawn>
    template <typename P>
    FProperty* Property(const char* Name, P* T::*Member, const TDeclaredClass<P>& PointeeClass,
                        uint64 PropertyFlags = CPF_None)
    {
        // P may be only declared here, so the property is described by PointeeClass instead of by
        // P's own class. The assertion confirms that the pointer has the size of an untyped one.
        static_assert(sizeof(P*) == sizeof(void*));
        return AddProperty(MakeDeclaredObjectProperty(FName(Name), ReflectionDetail::MemberOffset(Member),
                                                      PropertyFlags, PointeeClass.GetInfo()));
    }

    // An event declared with NATIVE_EVENT, IMPLEMENTABLE_EVENT or INTERFACE_EVENT.
    template <typename C, typename R, typename... Args>
    UFunction* Event(const TEventInfo<C, R(Args...)>& Info, uint32 FunctionFlags = FUNC_None)
    {
        const uint32 Flags = FunctionFlags | FUNC_Event | FUNC_BlueprintEvent;
        std::vector<std::string> Names;
        for (const char* const* Param = Info.ParamNames; *Param; ++Param)
            Names.emplace_back(*Param);
        // With a body the event gets a native thunk, which can run when no script overrides it.
        if (Info.Implementation)
            return AddNative<C, R, Args...>(Info.Name, Info.Implementation, Flags | FUNC_Native, Names);
        // The null pointer is never called; its type carries R and Args into AddEvent by
        // deduction.
        return AddEvent(Info.Name, Flags, Names, static_cast<R (*)(Args...)>(nullptr));
    }

    // C is deduced from the member pointer and can be a base of T, since naming an inherited
    // function through ThisClass yields a pointer to the base's member. The thunk therefore casts
    // to C.
    template <typename C, typename R, typename... Args>
    UFunction* Function(const char* Name, R (C::*Fn)(Args...), uint32 FunctionFlags = FUNC_None,
                        std::initializer_list<const char*> ParamNames = {})
    {
        return AddNative<C, R, Args...>(Name, Fn, FunctionFlags | FUNC_Native,
                                        {ParamNames.begin(), ParamNames.end()});
    }
    // A pointer to a const member function is a different type, so it needs its own overload,
    // which also records FUNC_Const.
    template <typename C, typename R, typename... Args>
    UFunction* Function(const char* Name, R (C::*Fn)(Args...) const, uint32 FunctionFlags = FUNC_None,
                        std::initializer_list<const char*> ParamNames = {})
    {
        return AddNative<C, R, Args...>(Name, Fn, FunctionFlags | FUNC_Native | FUNC_Const,
                                        {ParamNames.begin(), ParamNames.end()});
    }

private:
    UFunction* NewFunction(const char* Name, uint32 FunctionFlags);

    template <typename C, typename R, typename... Args, typename F>
    UFunction* AddNative(const char* Name, F Fn, uint32 FunctionFlags,
                         const std::vector<std::string>& ParamNames)
    {
        // The flags go in at creation, before DescribeSignature adds FUNC_HasOutParms to them;
        // assigning them afterwards would lose that bit.
        UFunction* Function = NewFunction(Name, FunctionFlags);
        ReflectionDetail::DescribeSignature<R, Args...>(*Function, ParamNames);
        Function->Native =
            ReflectionDetail::MakeThunk<C, F, R, Args...>(Fn, std::make_index_sequence<sizeof...(Args)>{});
        return Function;
    }
    // Describes the signature and leaves Native empty. The unnamed last parameter exists only for
    // type deduction.
    template <typename R, typename... Args>
    UFunction* AddEvent(const char* Name, uint32 FunctionFlags, const std::vector<std::string>& ParamNames,
                        R (*)(Args...))
    {
        UFunction* Function = NewFunction(Name, FunctionFlags);
        ReflectionDetail::DescribeSignature<R, Args...>(*Function, ParamNames);
        return Function;
    }
};

UFunction* NewReflectedFunction(UClass* Owner, FName Name, uint32 FunctionFlags);

// Only the name conversion is repeated for each T; the creation itself is one ordinary function.
template <typename T> UFunction* TClassBuilder<T>::NewFunction(const char* Name, uint32 FunctionFlags)
{
    return NewReflectedFunction(Class, FName(Name), FunctionFlags);
}

// Structures: the same for a reflected structure's members.
class FStructBuilderBase
{
public:
    explicit FStructBuilderBase(UScriptStruct* InStruct) : Struct(InStruct) {}
    UScriptStruct* GetStruct() const { return Struct; }

protected:
    UScriptStruct* Struct;
};

// Registers members with the same offset calculation as classes, but without the step that looks
// up a delegate's signature.
template <typename T> class TStructBuilder : public FStructBuilderBase
{
public:
    using FStructBuilderBase::FStructBuilderBase;
    template <typename M> FProperty* Property(const char* Name, M T::*Member, uint64 PropertyFlags = CPF_None)
    {
        // The offset is relative to the structure, so reading the member needs the address of the
        // structure itself, not of the object that contains it.
        return Struct->AddProperty(
            MakeProperty<M>(FName(Name), ReflectionDetail::MemberOffset(Member), PropertyFlags));
    }
};
