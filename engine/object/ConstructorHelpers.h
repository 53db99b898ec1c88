/*
 * Looks up a class or an asset by path in the running engine while the finder is being
 * constructed, and keeps the typed result so the caller can test Succeeded before using it.
 */
#pragma once

#include "Engine.h"
#include "SubclassOf.h"

// Resolves content from constructors, against the current engine instance's content registry.
struct ConstructorHelpers
{
    template <typename T> struct FClassFinder
    {
        explicit FClassFinder(const TCHAR* Path)
            : Class(FEngine::Get().FindContentClass(FString(Path), T::StaticClass()))
        {
        }
        bool Succeeded() const { return Class.Get() != nullptr; }
        TSubclassOf<T> Class;
    };

    template <typename T> struct FObjectFinder
    {
        explicit FObjectFinder(const TCHAR* Path)
        {
            // An asset that is not a T counts as not found, which keeps the downcast valid.
            UObject* Found = FEngine::Get().FindAsset(FString(Path));
            Object = Found && Found->IsA(T::StaticClass()) ? static_cast<T*>(Found) : nullptr;
        }
        bool Succeeded() const { return Object != nullptr; }
        T* Object = nullptr;
    };
};
