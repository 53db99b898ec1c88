/*
 * Maps the engine's smart pointer names onto the standard library, so ownership follows its rules.
 */
#pragma once

#include <memory>

// Shared pointers are the standard library's.
template <typename T> using TSharedPtr = std::shared_ptr<T>;
// Same type as TSharedPtr, so it can hold null.
template <typename T> using TSharedRef = std::shared_ptr<T>;
template <typename T> using TWeakPtr = std::weak_ptr<T>;
template <typename T> using TUniquePtr = std::unique_ptr<T>;

template <typename T, typename... ArgsType> TSharedRef<T> MakeShared(ArgsType&&... Args)
{
    return std::make_shared<T>(std::forward<ArgsType>(Args)...);
}
// Takes ownership of Ptr; wrapping the same raw pointer twice would delete it twice.
template <typename T, typename... ArgsType> TSharedRef<T> MakeShareable(T* Ptr)
{
    return TSharedPtr<T>(Ptr);
}
template <typename T, typename... ArgsType> TUniquePtr<T> MakeUnique(ArgsType&&... Args)
{
    return std::make_unique<T>(std::forward<ArgsType>(Args)...);
}
