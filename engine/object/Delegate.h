/*
 * Native delegates that store any callable behind one signature. The binding functions wrap their
 * target in a closure kept in Invoker; those tied to an object also record it weakly in Owner, and
 * that is tested before a call because the closure itself holds only a raw pointer. The multicast
 * version keeps a list of such delegates, each under a handle, and runs them in the order they
 * were added. Execute demands a bound delegate, while ExecuteIfBound and Broadcast skip unbound
 * ones.
 */
#pragma once

#include "Array.h"
#include "Object.h"
#include "WeakObjectPtr.h"

#include <functional>
#include <tuple>

// Single-cast delegate. A delegate bound to an object reads unbound once that object is gone.
template <typename Signature> class TDelegate;

template <typename R, typename... Args> class TDelegate<R(Args...)>
{
public:
    TDelegate() = default;

    // Payload values are copied into the closure at bind time and passed after the call's own
    // arguments. A TDelegate<void(int32)> bound to Method(int32, float) with 2.0f and executed
    // with 5 calls Method(5, 2.0f).
    template <typename U, typename... Payload>
    void BindUObject(U* Object, R (U::*Method)(Args..., Payload...), Payload... Vars)
    {
        Bind(Object, [Object, Method, Vars...](Args... A) -> R { return (Object->*Method)(A..., Vars...); });
    }
    template <typename U, typename... Payload>
    void BindUObject(U* Object, R (U::*Method)(Args..., Payload...) const, Payload... Vars)
    {
        Bind(Object, [Object, Method, Vars...](Args... A) -> R { return (Object->*Method)(A..., Vars...); });
    }
    // Calls the reflected function of that name through ProcessEvent (a script body if the class has one).
    void BindUFunction(UObject* Object, FName FunctionName)
    {
        Bind(Object,
             [Object, FunctionName](Args... A) -> R
             {
                 // Looked up on each call, so the name need not resolve at bind time; if it finds
                 // nothing, the call does nothing.
                 UFunction* Function = Object->FindFunction(FunctionName);
                 if constexpr (std::is_void_v<R>)
                 {
                     // ProcessEvent receives one block of parameters. References are stripped, so
                     // the block holds copies and what the function writes there does not reach
                     // the caller's variables.
                     std::tuple<std::remove_cvref_t<Args>...> Parms{A...};
                     if (Function)
                         Object->ProcessEvent(Function, &Parms);
                 }
                 else
                 {
                     // The return value is the last element, after the arguments: with two
                     // arguments its index is 2. It starts as R{}, which is what the caller gets
                     // when the function is not found.
                     std::tuple<std::remove_cvref_t<Args>..., R> Parms{A..., R{}};
                     if (Function)
                         Object->ProcessEvent(Function, &Parms);
                     return std::get<sizeof...(Args)>(Parms);
                 }
             });
    }
    template <typename F> void BindLambda(F Functor)
    {
        // Also clears the owner, or a delegate bound earlier to an object would still depend on
        // that object's lifetime.
        Invoker = std::move(Functor);
        Owner.Reset();
        bHasOwner = false;
    }
    // The functor may capture Object raw: once the object is gone the delegate reads unbound and
    // the functor is not run.
    template <typename F> void BindWeakLambda(UObject* Object, F Functor)
    {
        Bind(Object, std::move(Functor));
    }

    template <typename U, typename M> static TDelegate CreateUObject(U* Object, M Method)
    {
        TDelegate D;
        D.BindUObject(Object, Method);
        return D;
    }
    static TDelegate CreateUFunction(UObject* Object, FName FunctionName)
    {
        TDelegate D;
        D.BindUFunction(Object, FunctionName);
        return D;
    }
    template <typename F> static TDelegate CreateLambda(F Functor)
    {
        TDelegate D;
        D.BindLambda(std::move(Functor));
        return D;
    }

    // A lambda without an owner is bound as long as it is set; with an owner, the object must also
    // still exist.
    bool IsBound() const { return Invoker && (!bHasOwner || Owner.IsValid()); }
    bool IsBoundToObject(const UObject* Object) const { return bHasOwner && Owner.Get() == Object; }
    UObject* GetUObject() const { return bHasOwner ? Owner.Get() : nullptr; }
    void Unbind()
    {
        Invoker = nullptr;
        Owner.Reset();
        bHasOwner = false;
    }

    R Execute(Args... A) const
    {
        check(IsBound());
        return Invoker(A...);
    }
    // Runs the delegate when bound; returns whether it ran.
    bool ExecuteIfBound(Args... A) const requires std::is_void_v<R>
    {
        if (!IsBound())
            return false;
        Invoker(A...);
        return true;
    }

private:
    // Replaces any earlier binding. The object bindings go through here so that Invoker, Owner and
    // bHasOwner change together.
    template <typename F> void Bind(UObject* Object, F Functor)
    {
        Invoker = std::move(Functor);
        Owner = Object;
        bHasOwner = true;
    }

    std::function<R(Args...)> Invoker;
    FWeakObjectPtr Owner;
    // Tells a delegate that never had an owner from one whose owner is gone; Owner alone reads
    // invalid in both cases.
    bool bHasOwner = false;
};

struct FDelegateHandle
{
    // Zero means no binding. TMulticastDelegate numbers from 1, so a handle from Add is valid.
    uint64 Id = 0;
    bool IsValid() const { return Id != 0; }
    void Reset() { Id = 0; }
    bool operator==(const FDelegateHandle& Other) const { return Id == Other.Id; }
};

// Native multicast delegate. Broadcast calls a snapshot, so listeners may add or remove during it.
template <typename Signature> class TMulticastDelegate;

template <typename... Args> class TMulticastDelegate<void(Args...)>
{
public:
    using FDelegate = TDelegate<void(Args...)>;

    // Ids are not reused after Remove, so an old handle cannot match a later entry. They are
    // counted per delegate object, so a handle means something only to the delegate that issued
    // it.
    FDelegateHandle Add(FDelegate Delegate)
    {
        FDelegateHandle Handle{NextId++};
        Entries.Add({Handle, std::move(Delegate)});
        return Handle;
    }
    template <typename U, typename M> FDelegateHandle AddUObject(U* Object, M Method)
    {
        return Add(FDelegate::CreateUObject(Object, Method));
    }
    FDelegateHandle AddUFunction(UObject* Object, FName FunctionName)
    {
        return Add(FDelegate::CreateUFunction(Object, FunctionName));
    }
    template <typename F> FDelegateHandle AddLambda(F Functor)
    {
        return Add(FDelegate::CreateLambda(std::move(Functor)));
    }
    bool Remove(FDelegateHandle Handle)
    {
        return Entries.RemoveAll([Handle](const FEntry& E) { return E.Handle == Handle; }) > 0;
    }
    // Finds only entries bound with an owner. Plain lambdas have none and must be removed by
    // handle.
    int32 RemoveAll(const UObject* Object)
    {
        return Entries.RemoveAll([Object](const FEntry& E) { return E.Delegate.IsBoundToObject(Object); });
    }
    void Clear() { Entries.Empty(); }
    // Entries whose object is gone stay listed until removed, so a non-empty list can still read
    // unbound.
    bool IsBound() const
    {
        return Entries.ContainsByPredicate([](const FEntry& E) { return E.Delegate.IsBound(); });
    }
    void Broadcast(Args... A) const
    {
        // A listener removed during the broadcast still runs this time if its object lives, and
        // one added waits for the next. Object lifetime is tested just before each call, not when
        // the copy is made.
        const TArray<FEntry> Snapshot = Entries;
        for (const FEntry& Entry : Snapshot)
            Entry.Delegate.ExecuteIfBound(A...);
    }

private:
    struct FEntry
    {
        FDelegateHandle Handle;
        FDelegate Delegate;
    };
    TArray<FEntry> Entries;
    uint64 NextId = 1;
};

// These make aliases, not new types: two names declared with the same signature are the same type.
#define DECLARE_DELEGATE(Name) using Name = TDelegate<void()>;
#define DECLARE_DELEGATE_OneParam(Name, T1) using Name = TDelegate<void(T1)>;
#define DECLARE_DELEGATE_TwoParams(Name, T1, T2) using Name = TDelegate<void(T1, T2)>;
#define DECLARE_DELEGATE_ThreeParams(Name, T1, T2, T3) using Name = TDelegate<void(T1, T2, T3)>;
#define DECLARE_DELEGATE_RetVal(R, Name) using Name = TDelegate<R()>;
#define DECLARE_DELEGATE_RetVal_OneParam(R, Name, T1) using Name = TDelegate<R(T1)>;
#define DECLARE_MULTICAST_DELEGATE(Name) using Name = TMulticastDelegate<void()>;
#define DECLARE_MULTICAST_DELEGATE_OneParam(Name, T1) using Name = TMulticastDelegate<void(T1)>;
#define DECLARE_MULTICAST_DELEGATE_TwoParams(Name, T1, T2) using Name = TMulticastDelegate<void(T1, T2)>;
