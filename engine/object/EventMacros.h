#pragma once

#include "ClassBuilder.h"
#include "Object.h"

#include <initializer_list>
#include <tuple>

// Blueprint events, declared once in the class's header with their result and parameters:
//   NATIVE_EVENT(bool, CanInteract, AActor*, Caller)   // wrapper, CanInteract_Implementation, name
//   IMPLEMENTABLE_EVENT(void, OnAddBuffBP, ESentinelBuffEnum, _stateToAdd)
// and registered with one line: C.Event(EVENT(CanInteract), FUNC_BlueprintCallable).
// The wrapper takes the declared parameter types, so arguments convert as in any C++ call and the
// parameter block always matches the registered signature.

namespace EventDetail
{
template <typename R, typename... Args> struct TEventParms
{
    using Type = std::tuple<std::remove_cvref_t<Args>..., R>;
};
template <typename... Args> struct TEventParms<void, Args...>
{
    using Type = std::tuple<std::remove_cvref_t<Args>...>;
};

// Raises the event by name through ProcessEvent; the result field, or a default when nothing ran.
template <typename R, typename... Args> R Raise(UObject* Self, FName Name, Args... Arguments)
{
    UFunction* Function = Self->FindFunctionChecked(Name);
    if constexpr (std::is_void_v<R>)
    {
        typename TEventParms<R, Args...>::Type Parms{Arguments...};
        Self->ProcessEvent(Function, &Parms);
    }
    else
    {
        typename TEventParms<R, Args...>::Type Parms{Arguments..., R{}};
        Self->ProcessEvent(Function, &Parms);
        return std::get<sizeof...(Args)>(Parms);
    }
}

// An implementable event: only a script gives it a body, so without one or listeners it is skipped.
template <typename R, typename... Args> R RaiseImplementable(UObject* Self, FName Name, Args... Arguments)
{
    if (!Self->CanRaiseBlueprintEvent(Name))
    {
        if constexpr (!std::is_void_v<R>)
            return R{};
        else
            return;
    }
    return Raise<R, Args...>(Self, Name, Arguments...);
}

// The static caller of an interface event: the object's script or native entry when the function is
// found, else the native side directly.
template <typename I, typename R, typename... Args>
R ExecuteInterface(UObject* Object, FName Name, R (I::*Implementation)(Args...), Args... Arguments)
{
    I* Native = nullptr;
    UFunction* Function = Object->FindFunction(Name);
    if (!Function)
        Native = static_cast<I*>(Object->GetNativeInterfaceAddress(I::UClassType::StaticClass()));
    if constexpr (std::is_void_v<R>)
    {
        std::tuple<std::remove_cvref_t<Args>...> Parms{Arguments...};
        if (Function)
            Object->ProcessEvent(Function, &Parms);
        else if (Native)
            (Native->*Implementation)(Arguments...);
    }
    else
    {
        std::tuple<std::remove_cvref_t<Args>..., R> Parms{Arguments..., R{}};
        if (Function)
            Object->ProcessEvent(Function, &Parms);
        else if (Native)
            std::get<sizeof...(Args)>(Parms) = (Native->*Implementation)(Arguments...);
        return std::get<sizeof...(Args)>(Parms);
    }
}
} // namespace EventDetail

// (T1, P1, T2, P2, ...) lists of up to four parameters.
#define QUOBEL_NARGS(...) QUOBEL_NARGS_I(__VA_OPT__(__VA_ARGS__, ) 8, 7, 6, 5, 4, 3, 2, 1, 0)
#define QUOBEL_NARGS_I(A1, A2, A3, A4, A5, A6, A7, A8, N, ...) N
#define QUOBEL_PAIRS(Kind, ...) QUOBEL_PAIRS_I(Kind, QUOBEL_NARGS(__VA_ARGS__))(__VA_ARGS__)
#define QUOBEL_PAIRS_I(Kind, N) QUOBEL_PAIRS_II(Kind, N)
#define QUOBEL_PAIRS_II(Kind, N) Kind##N

#define QUOBEL_DECL_0()
#define QUOBEL_DECL_2(T1, P1) T1 P1
#define QUOBEL_DECL_4(T1, P1, T2, P2) T1 P1, T2 P2
#define QUOBEL_DECL_6(T1, P1, T2, P2, T3, P3) T1 P1, T2 P2, T3 P3
#define QUOBEL_DECL_8(T1, P1, T2, P2, T3, P3, T4, P4) T1 P1, T2 P2, T3 P3, T4 P4
// Leading comma, for lists that follow other arguments.
#define QUOBEL_TYPES_0()
#define QUOBEL_TYPES_2(T1, P1) , T1
#define QUOBEL_TYPES_4(T1, P1, T2, P2) , T1, T2
#define QUOBEL_TYPES_6(T1, P1, T2, P2, T3, P3) , T1, T2, T3
#define QUOBEL_TYPES_8(T1, P1, T2, P2, T3, P3, T4, P4) , T1, T2, T3, T4
#define QUOBEL_ARGS_0()
#define QUOBEL_ARGS_2(T1, P1) , P1
#define QUOBEL_ARGS_4(T1, P1, T2, P2) , P1, P2
#define QUOBEL_ARGS_6(T1, P1, T2, P2, T3, P3) , P1, P2, P3
#define QUOBEL_ARGS_8(T1, P1, T2, P2, T3, P3, T4, P4) , P1, P2, P3, P4
#define QUOBEL_SIG_0() void
#define QUOBEL_SIG_2(T1, P1) T1
#define QUOBEL_SIG_4(T1, P1, T2, P2) T1, T2
#define QUOBEL_SIG_6(T1, P1, T2, P2, T3, P3) T1, T2, T3
#define QUOBEL_SIG_8(T1, P1, T2, P2, T3, P3, T4, P4) T1, T2, T3, T4
#define QUOBEL_NAMES_0()
#define QUOBEL_NAMES_2(T1, P1) #P1,
#define QUOBEL_NAMES_4(T1, P1, T2, P2) #P1, #P2,
#define QUOBEL_NAMES_6(T1, P1, T2, P2, T3, P3) #P1, #P2, #P3,
#define QUOBEL_NAMES_8(T1, P1, T2, P2, T3, P3, T4, P4) #P1, #P2, #P3, #P4,

// The name constant of an event, made once.
#define QUOBEL_EVENT_NAME(Name)                                                                              \
    static FName Name##_EventName()                                                                          \
    {                                                                                                        \
        static const FName EventName(#Name);                                                                 \
        return EventName;                                                                                    \
    }

#define QUOBEL_EVENT_INFO(R, Name, Impl, ...)                                                                \
    static TEventInfo<ThisClass, R(QUOBEL_PAIRS(QUOBEL_SIG_, __VA_ARGS__))> Name##_Event()                   \
    {                                                                                                        \
        static const char* const ParamNames[] = {QUOBEL_PAIRS(QUOBEL_NAMES_, __VA_ARGS__) nullptr};          \
        return {#Name, ParamNames, Impl};                                                                    \
    }

// The typed wrapper that raises the event by name through Raiser (EventDetail::Raise or
// RaiseImplementable), with its name constant.
#define QUOBEL_EVENT_WRAPPER(Raiser, R, Name, ...)                                                           \
public:                                                                                                      \
    R Name(QUOBEL_PAIRS(QUOBEL_DECL_, __VA_ARGS__))                                                          \
    {                                                                                                        \
        return EventDetail::Raiser<R QUOBEL_PAIRS(QUOBEL_TYPES_, __VA_ARGS__)>(                              \
            this, Name##_EventName() QUOBEL_PAIRS(QUOBEL_ARGS_, __VA_ARGS__));                               \
    }                                                                                                        \
    QUOBEL_EVENT_NAME(Name)

// A BlueprintNativeEvent of a class: Name(...) dispatches through the reflection system (a Blueprint
// override, else Name_Implementation).
#define NATIVE_EVENT(R, Name, ...)                                                                           \
    QUOBEL_EVENT_WRAPPER(Raise, R, Name, __VA_ARGS__)                                                        \
    virtual R Name##_Implementation(QUOBEL_PAIRS(QUOBEL_DECL_, __VA_ARGS__));                                \
    QUOBEL_EVENT_INFO(R, Name, &ThisClass::Name##_Implementation, __VA_ARGS__)

// The same event declared again by a class that implements a native interface (a door's CanInteract):
// the class registers its own reflected event, and its body overrides the interface's.
#define NATIVE_EVENT_OVERRIDE(R, Name, ...)                                                                  \
    QUOBEL_EVENT_WRAPPER(Raise, R, Name, __VA_ARGS__)                                                        \
    R Name##_Implementation(QUOBEL_PAIRS(QUOBEL_DECL_, __VA_ARGS__)) override;                               \
    QUOBEL_EVENT_INFO(R, Name, &ThisClass::Name##_Implementation, __VA_ARGS__)

// A BlueprintImplementableEvent: content implements it; raising it without an implementation does
// nothing (and returns a default result).
#define IMPLEMENTABLE_EVENT(R, Name, ...)                                                                    \
    QUOBEL_EVENT_WRAPPER(RaiseImplementable, R, Name, __VA_ARGS__)                                           \
    QUOBEL_EVENT_INFO(R, Name, nullptr, __VA_ARGS__)

// An event of a native interface (IInteractable): the _Implementation default body, the static caller
// Execute_Name(Object, ...) and the registration info used by the interface's reflected class.
#define INTERFACE_EVENT(R, Name, ...)                                                                        \
public:                                                                                                      \
    virtual R Name##_Implementation(QUOBEL_PAIRS(QUOBEL_DECL_, __VA_ARGS__));                                \
    static R Execute_##Name(UObject* Object QUOBEL_PAIRS(QUOBEL_TYPES_DECL_, __VA_ARGS__))                   \
    {                                                                                                        \
        return EventDetail::ExecuteInterface<ThisClass, R QUOBEL_PAIRS(QUOBEL_TYPES_, __VA_ARGS__)>(         \
            Object, Name##_EventName(),                                                                      \
            &ThisClass::Name##_Implementation QUOBEL_PAIRS(QUOBEL_ARGS_, __VA_ARGS__));                      \
    }                                                                                                        \
    QUOBEL_EVENT_NAME(Name)                                                                                  \
    QUOBEL_EVENT_INFO(R, Name, &ThisClass::Name##_Implementation, __VA_ARGS__)

#define QUOBEL_TYPES_DECL_0()
#define QUOBEL_TYPES_DECL_2(T1, P1) , T1 P1
#define QUOBEL_TYPES_DECL_4(T1, P1, T2, P2) , T1 P1, T2 P2
#define QUOBEL_TYPES_DECL_6(T1, P1, T2, P2, T3, P3) , T1 P1, T2 P2, T3 P3
#define QUOBEL_TYPES_DECL_8(T1, P1, T2, P2, T3, P3, T4, P4) , T1 P1, T2 P2, T3 P3, T4 P4

// The registration info of an event declared in this class: C.Event(EVENT(OpenDoor), Flags).
#define EVENT(Name) ThisClass::Name##_Event()
