/*
 * Refers to objects by table slot and serial number instead of by address. TWeakObjectPtr adds the
 * type on top of FWeakObjectPtr, which does the work; each access resolves the pair again through
 * Get. Comparison between weak pointers and hashing use only the stored pair.
 */
#pragma once

#include "CoreTypes.h"

#include <functional>

class UObject;

// Weak reference to an object: (slot, serial) in the current engine's object table. Reads null once the
// object is pending kill or gone, so it never dangles.
struct FWeakObjectPtr
{
    FWeakObjectPtr() = default;
    FWeakObjectPtr(const UObject* Object) { operator=(Object); }
    FWeakObjectPtr& operator=(const UObject* Object);

    UObject* Get() const;
    bool IsValid() const { return Get() != nullptr; }
    // True when it once pointed at an object that is now gone (as opposed to never set).
    bool IsStale() const { return ObjectIndex != INDEX_NONE && Get() == nullptr; }
    void Reset()
    {
        ObjectIndex = INDEX_NONE;
        ObjectSerialNumber = 0;
    }
    // Does not resolve either side, so two references to the same dead object stay equal, while a
    // stale one differs from one that was reset.
    bool operator==(const FWeakObjectPtr& Other) const
    {
        return ObjectIndex == Other.ObjectIndex && ObjectSerialNumber == Other.ObjectSerialNumber;
    }
    bool operator!=(const FWeakObjectPtr& Other) const { return !(*this == Other); }
    // Slot 5 with serial 3 gives 5 ^ 196608 = 196613.
    uint32 GetHash() const
    {
        return static_cast<uint32>(ObjectIndex) ^ (static_cast<uint32>(ObjectSerialNumber) << 16);
    }

private:
    int32 ObjectIndex = INDEX_NONE;
    int32 ObjectSerialNumber = 0;
};

template <typename T> class TWeakObjectPtr
{
public:
    TWeakObjectPtr() = default;
    TWeakObjectPtr(std::nullptr_t) {}
    template <typename U> TWeakObjectPtr(U* Object) : Weak(static_cast<const T*>(Object)) {}
    template <typename U> TWeakObjectPtr(const TWeakObjectPtr<U>& Other) : Weak(Other.GetWeak())
    {
        // Permits only conversion towards a base class, which makes the cast in Get valid for the
        // copied reference.
        static_assert(std::is_base_of_v<T, U>);
    }
    template <typename U> TWeakObjectPtr& operator=(U* Object)
    {
        Weak = static_cast<const T*>(Object);
        return *this;
    }
    TWeakObjectPtr& operator=(std::nullptr_t)
    {
        Weak.Reset();
        return *this;
    }

    T* Get() const { return static_cast<T*>(Weak.Get()); }
    T* operator->() const { return Get(); }
    // Get may return null, so test the pointer before dereferencing.
    T& operator*() const { return *Get(); }
    bool IsValid() const { return Weak.IsValid(); }
    bool IsStale() const { return Weak.IsStale(); }
    explicit operator bool() const { return IsValid(); }
    void Reset() { Weak.Reset(); }
    bool operator==(const TWeakObjectPtr& Other) const { return Weak == Other.Weak; }
    bool operator!=(const TWeakObjectPtr& Other) const { return Weak != Other.Weak; }
    // Resolves first, so a stale pointer equals null here.
    bool operator==(const T* Other) const { return Get() == Other; }
    const FWeakObjectPtr& GetWeak() const { return Weak; }

private:
    FWeakObjectPtr Weak;
};

// The hash stays the same after the object dies, so a key can still be found and removed from a
// container.
template <typename T> struct std::hash<TWeakObjectPtr<T>>
{
    size_t operator()(const TWeakObjectPtr<T>& P) const noexcept { return P.GetWeak().GetHash(); }
};
