/*
 * Delegates bound by object and function name instead of by a native callable, so the target may
 * be any reflected function. The AddDynamic family of macros turns the written function pointer
 * into a name, the binding macros check it against the object's class, and the pair is stored as
 * an FScriptDelegate. A call resolves the weak object, finds the function by name and hands the
 * arguments to ProcessEvent as one block. The DECLARE macros create a distinct struct for each
 * delegate type, and IMPLEMENT_DELEGATE_SIGNATURE must then define and register its signature in
 * one source file.
 */
#pragma once

#include "Array.h"
#include "ClassBuilder.h"
#include "Object.h"
#include "PropertyTraits.h"
#include "WeakObjectPtr.h"

#include <tuple>

// A binding of a dynamic delegate: an object (held weakly) and the name of one of its reflected functions.
struct FScriptDelegate
{
    FWeakObjectPtr Object;
    FName FunctionName;

    // Tests only that the object lives and a name is set; whether the class has such a function is
    // found out at call time.
    bool IsBound() const { return Object.IsValid() && !FunctionName.IsNone(); }
    UObject* GetUObject() const { return Object.Get(); }
    bool operator==(const FScriptDelegate& Other) const
    {
        return Object == Other.Object && FunctionName == Other.FunctionName;
    }
};

// "&AMyActor::OnHit" -> "OnHit": what AddDynamic binds by.
FName QuobelFunctionNameFromQualified(const char* Qualified);
// Returns false for a null object without logging, and for a name the object does not reflect with
// a warning.
bool QuobelCheckBindable(UObject* Object, FName FunctionName);

namespace DynamicDelegateDetail
{
// Object must not be null, so callers resolve the weak pointer first. The lookup happens on each
// call, and a name that finds no function is skipped.
template <typename... Args> void Invoke(UObject* Object, FName FunctionName, Args... A)
{
    if (UFunction* Function = Object->FindFunction(FunctionName))
    {
        // Arguments are stored by value in declaration order, as decayed copies, so the function's
        // writes stay in this block.
        std::tuple<std::remove_cvref_t<Args>...> Parms{A...};
        Object->ProcessEvent(Function, &Parms);
    }
}
} // namespace DynamicDelegateDetail

// Dynamic single-cast delegate: bound by object and function name, called through ProcessEvent.
template <typename... Args> class TDynamicDelegate : public FScriptDelegateTag
{
public:
    // Stores the pair without checking the name, unlike BindDynamic. It replaces the previous
    // binding.
    void BindUFunction(UObject* Object, FName FunctionName)
    {
        Binding.Object = Object;
        Binding.FunctionName = FunctionName;
    }
    // The unnamed function pointer is never called. It makes the compiler confirm that the
    // function exists, while only its name is stored. If the check fails, the earlier binding
    // stays.
    template <typename U, typename F> void __Internal_BindDynamic(U* Object, F, FName FunctionName)
    {
        if (QuobelCheckBindable(Object, FunctionName))
            BindUFunction(Object, FunctionName);
    }
    bool IsBound() const { return Binding.IsBound(); }
    void Unbind() { Binding = FScriptDelegate(); }
    UObject* GetUObject() const { return Binding.GetUObject(); }
    FName GetFunctionName() const { return Binding.FunctionName; }
    // Requires a live object; use ExecuteIfBound where it may be gone.
    void Execute(Args... A) const
    {
        UObject* Object = Binding.GetUObject();
        check(Object);
        DynamicDelegateDetail::Invoke<Args...>(Object, Binding.FunctionName, A...);
    }
    // The result says that the object was alive, not that a function of that name was found and
    // run.
    bool ExecuteIfBound(Args... A) const
    {
        UObject* Object = Binding.GetUObject();
        if (!Object)
            return false;
        DynamicDelegateDetail::Invoke<Args...>(Object, Binding.FunctionName, A...);
        return true;
    }
    bool operator==(const TDynamicDelegate& Other) const { return Binding == Other.Binding; }

private:
    FScriptDelegate Binding;
};

// Dynamic multicast delegate: Blueprints and native code bind reflected functions by name. Broadcast calls
// a snapshot of the bindings, so a listener that binds or unbinds during it is safe.
template <typename... Args> class TDynamicMulticastDelegate : public FMulticastScriptDelegateTag
{
public:
    using FParms = std::tuple<std::remove_cvref_t<Args>...>;

    // Drops bindings whose object is gone, then appends this one: a binding added twice runs twice.
    void Add(UObject* Object, FName FunctionName)
    {
        Compact();
        InvocationList.Add(FScriptDelegate{Object, FunctionName});
    }
    // As Add, unless the same binding is already there.
    void AddUnique(UObject* Object, FName FunctionName)
    {
        Compact();
        FScriptDelegate Binding{Object, FunctionName};
        // Equality covers both object and name, so one object may still be listed with several
        // functions.
        if (!InvocationList.Contains(Binding))
            InvocationList.Add(Binding);
    }
    // Removes all matching entries, so a binding added twice is gone after one call.
    void Remove(const UObject* Object, FName FunctionName)
    {
        InvocationList.RemoveAll([&](const FScriptDelegate& B)
                                 { return B.Object.Get() == Object && B.FunctionName == FunctionName; });
    }
    void RemoveAll(const UObject* Object)
    {
        InvocationList.RemoveAll([&](const FScriptDelegate& B) { return B.Object.Get() == Object; });
    }
    bool Contains(const UObject* Object, FName FunctionName) const
    {
        return InvocationList.ContainsByPredicate(
            [&](const FScriptDelegate& B)
            { return B.Object.Get() == Object && B.FunctionName == FunctionName; });
    }
    void Clear() { InvocationList.Empty(); }
    bool IsBound() const
    {
        return InvocationList.ContainsByPredicate([](const FScriptDelegate& B) { return B.IsBound(); });
    }
    // Counts stored entries, including those whose object has gone since the last Add or
    // AddUnique; IsBound ignores such entries.
    int32 NumBindings() const { return InvocationList.Num(); }
    const TArray<FScriptDelegate>& GetInvocationList() const { return InvocationList; }

    void Broadcast(Args... A) const
    {
        const TArray<FScriptDelegate> Snapshot = InvocationList;
        // The object is resolved just before its call, so one destroyed by an earlier listener is
        // skipped. A binding removed meanwhile still runs from the snapshot if its object lives.
        for (const FScriptDelegate& Binding : Snapshot)
            if (UObject* Object = Binding.GetUObject())
                DynamicDelegateDetail::Invoke<Args...>(Object, Binding.FunctionName, A...);
    }

    // Target of the AddDynamic macro. A failed check leaves the list as it was, so a mistyped or
    // unreflected name is reported at bind time rather than skipped at each broadcast.
    template <typename U, typename F> void __Internal_AddDynamic(U* Object, F, FName FunctionName)
    {
        if (QuobelCheckBindable(Object, FunctionName))
            Add(Object, FunctionName);
    }
    template <typename U, typename F> void __Internal_AddUniqueDynamic(U* Object, F, FName FunctionName)
    {
        if (QuobelCheckBindable(Object, FunctionName))
            AddUnique(Object, FunctionName);
    }
    template <typename U, typename F> void __Internal_RemoveDynamic(U* Object, F, FName FunctionName)
    {
        // Needs no bindable check: a pair that is not in the list simply matches nothing.
        Remove(Object, FunctionName);
    }
    template <typename U, typename F> bool __Internal_IsAlreadyBound(U* Object, F, FName FunctionName) const
    {
        return Contains(Object, FunctionName);
    }

    // Fills a signature function (registration of the delegate type).
    static void DescribeSignature(UFunction& Function, const std::vector<std::string>& ParamNames)
    {
        // The return type is fixed to void, as a broadcast has no single result to give back.
        ReflectionDetail::DescribeSignature<void, Args...>(Function, ParamNames);
    }

private:
    // Runs only when a binding is added. Until then dead entries stay in the list and are passed
    // over by Broadcast and IsBound.
    void Compact()
    {
        InvocationList.RemoveAll([](const FScriptDelegate& B) { return !B.Object.IsValid(); });
    }

    // Kept in the order of adding, which is also the order of calls.
    TArray<FScriptDelegate> InvocationList;
};

// The argument is used twice, as a pointer and as text: AddDynamic(this, &AMyActor::OnHit) passes
// the pointer for the compiler to check and "OnHit" as the name to bind. Write the function out at
// the call, because a variable holding the pointer would give the variable's own name.
#define AddDynamic(UserObject, FuncName)                                                                     \
    __Internal_AddDynamic(UserObject, FuncName, QuobelFunctionNameFromQualified(#FuncName))
#define AddUniqueDynamic(UserObject, FuncName)                                                               \
    __Internal_AddUniqueDynamic(UserObject, FuncName, QuobelFunctionNameFromQualified(#FuncName))
// The object and name must match those given when binding; the pointer itself plays no part in the
// match.
#define RemoveDynamic(UserObject, FuncName)                                                                  \
    __Internal_RemoveDynamic(UserObject, FuncName, QuobelFunctionNameFromQualified(#FuncName))
#define IsAlreadyBound(UserObject, FuncName)                                                                 \
    __Internal_IsAlreadyBound(UserObject, FuncName, QuobelFunctionNameFromQualified(#FuncName))
// For single-cast delegates; the others in this group need the multicast type.
#define BindDynamic(UserObject, FuncName)                                                                    \
    __Internal_BindDynamic(UserObject, FuncName, QuobelFunctionNameFromQualified(#FuncName))

// Dynamic delegate types. Parameter names are kept for the signature ("AreaName").
#define QUOBEL_DYNAMIC_DELEGATE_TYPE(Name, Base, ...)                                                        \
    struct Name : Base                                                                                       \
    {                                                                                                        \
        static FDelegateSignatureInfo& SignatureInfo();                                                      \
        static std::vector<std::string> ParamNames() { return {__VA_ARGS__}; }                               \
    };

// Types and parameter names alternate in the arguments: OneParam(FOnEntered, FName, AreaName)
// yields a struct FOnEntered over TDynamicMulticastDelegate<FName> whose ParamNames returns
// {"AreaName"}. Being a struct and not an alias, it keeps its own signature even when another
// delegate takes the same types.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE(Name)                                                             \
    QUOBEL_DYNAMIC_DELEGATE_TYPE(Name, TDynamicMulticastDelegate<>)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(Name, T1, P1)                                            \
    QUOBEL_DYNAMIC_DELEGATE_TYPE(Name, TDynamicMulticastDelegate<T1>, #P1)
// From two parameters on, the base type contains commas that the preprocessor would take as
// argument separators. QUOBEL_WRAP keeps the base together as one argument.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(Name, T1, P1, T2, P2)                                   \
    QUOBEL_DYNAMIC_DELEGATE_TYPE(Name, QUOBEL_WRAP(TDynamicMulticastDelegate<T1, T2>), #P1, #P2)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(Name, T1, P1, T2, P2, T3, P3)                         \
    QUOBEL_DYNAMIC_DELEGATE_TYPE(Name, QUOBEL_WRAP(TDynamicMulticastDelegate<T1, T2, T3>), #P1, #P2, #P3)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(Name, T1, P1, T2, P2, T3, P3, T4, P4)                  \
    QUOBEL_DYNAMIC_DELEGATE_TYPE(Name, QUOBEL_WRAP(TDynamicMulticastDelegate<T1, T2, T3, T4>), #P1, #P2,     \
                                 #P3, #P4)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(Name, T1, P1, T2, P2, T3, P3, T4, P4, T5, P5)          \
    QUOBEL_DYNAMIC_DELEGATE_TYPE(Name, QUOBEL_WRAP(TDynamicMulticastDelegate<T1, T2, T3, T4, T5>), #P1, #P2, \
                                 #P3, #P4, #P5)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(Name, T1, P1, T2, P2, T3, P3, T4, P4, T5, P5, T6, P6)   \
    QUOBEL_DYNAMIC_DELEGATE_TYPE(Name, QUOBEL_WRAP(TDynamicMulticastDelegate<T1, T2, T3, T4, T5, T6>), #P1,  \
                                 #P2, #P3, #P4, #P5, #P6)
// Single-cast counterparts, built the same way on TDynamicDelegate.
#define DECLARE_DYNAMIC_DELEGATE(Name) QUOBEL_DYNAMIC_DELEGATE_TYPE(Name, TDynamicDelegate<>)
#define DECLARE_DYNAMIC_DELEGATE_OneParam(Name, T1, P1)                                                      \
    QUOBEL_DYNAMIC_DELEGATE_TYPE(Name, TDynamicDelegate<T1>, #P1)

// May follow the macros that mention it, since macros are expanded where they are used, but it
// must be defined before the first such use.
#define QUOBEL_WRAP(...) __VA_ARGS__

// Registers a dynamic delegate type's signature in a package as "Name__DelegateSignature" (without the
// prefix letter).
#define IMPLEMENT_DELEGATE_SIGNATURE(Name, PackageName)                                                      \
    FDelegateSignatureInfo& Name::SignatureInfo()                                                            \
    {                                                                                                        \
        static FDelegateSignatureInfo Info{                                                                  \
            #Name, PackageName, [](UFunction& F) { Name::DescribeSignature(F, Name::ParamNames()); }};       \
        return Info;                                                                                         \
    }                                                                                                        \
    static FRegisterDelegateSignature QUOBEL_CONCAT(GRegisterSignature_, Name)(&Name::SignatureInfo());
