#pragma once

class UClass;

// A class reference restricted to T and its subclasses: assigning any other class stores null.
template <typename T> class TSubclassOf
{
public:
    using ElementType = T;

    TSubclassOf() = default;
    TSubclassOf(UClass* InClass) { operator=(InClass); }
    TSubclassOf& operator=(UClass* InClass);

    UClass* Get() const { return Class; }
    operator UClass*() const { return Class; }
    UClass* operator->() const { return Class; }
    UClass* operator*() const { return Class; }
    T* GetDefaultObject() const;
    bool operator==(const TSubclassOf& Other) const { return Class == Other.Class; }

private:
    UClass* Class = nullptr;
};
