/*
 * Wraps std::vector in an array with int32 sizes and indices, where INDEX_NONE (-1) means "not
 * found". Lookups are linear and compare with ==, or take a predicate. Only the RemoveAt pair
 * checks its indices; element access, Insert and Pop leave that to the caller. As with the vector
 * beneath, growing or removing can invalidate pointers, references and iterators taken earlier.
 */
#pragma once

#include "CoreTypes.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

// The engine's dynamic array over std::vector, with the engine's names and semantics.
template <typename T> class TArray
{
public:
    using ElementType = T;

    TArray() = default;
    TArray(std::initializer_list<T> Init) : Data(Init) {}
    // Copies Count elements, so the source need not outlive the array.
    TArray(const T* Ptr, int32 Count) : Data(Ptr, Ptr + Count) {}
    // Takes over the vector's storage when given an rvalue; explicit, so a vector never turns into
    // an array unnoticed.
    explicit TArray(std::vector<T> V) : Data(std::move(V)) {}

    int32 Num() const { return static_cast<int32>(Data.size()); }
    bool IsEmpty() const { return Data.empty(); }
    bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
    T* GetData() { return Data.data(); }
    const T* GetData() const { return Data.data(); }

    // Not bounds-checked: Index must satisfy IsValidIndex.
    T& operator[](int32 Index) { return Data[static_cast<size_t>(Index)]; }
    const T& operator[](int32 Index) const { return Data[static_cast<size_t>(Index)]; }
    // Counts back from the end: 0 is the last element, 1 the one before. The array must hold more
    // than IndexFromEnd elements.
    T& Last(int32 IndexFromEnd = 0) { return Data[Data.size() - 1 - static_cast<size_t>(IndexFromEnd)]; }
    const T& Last(int32 IndexFromEnd = 0) const
    {
        return Data[Data.size() - 1 - static_cast<size_t>(IndexFromEnd)];
    }
    T& Top() { return Last(); }

    int32 Add(const T& Item)
    {
        Data.push_back(Item);
        return Num() - 1;
    }
    int32 Add(T&& Item)
    {
        Data.push_back(std::move(Item));
        return Num() - 1;
    }
    template <typename... ArgsType> int32 Emplace(ArgsType&&... Args)
    {
        Data.emplace_back(std::forward<ArgsType>(Args)...);
        return Num() - 1;
    }
    // Returns the index of the equal element already there, or of the new one. Each call searches
    // the whole array in the worst case.
    int32 AddUnique(const T& Item)
    {
        const int32 Found = Find(Item);
        return Found != INDEX_NONE ? Found : Add(Item);
    }
    // Returns the index of the first new element: with 2 elements, AddDefaulted(3) returns 2 and
    // leaves 5. The new ones are value-initialised, so numbers start at zero.
    int32 AddDefaulted(int32 Count = 1)
    {
        const int32 First = Num();
        Data.resize(Data.size() + static_cast<size_t>(Count));
        return First;
    }
    void Append(const TArray& Other) { Data.insert(Data.end(), Other.Data.begin(), Other.Data.end()); }
    // Index may run from 0 to Num(), where Num() appends; later elements shift up by one.
    void Insert(const T& Item, int32 Index) { Data.insert(Data.begin() + Index, Item); }
    T Pop()
    {
        // Moved out first, because pop_back destroys the element. The array must not be empty.
        T Item = std::move(Data.back());
        Data.pop_back();
        return Item;
    }

    // Removes every element equal to Item, keeping the order of the rest; returns how many went.
    int32 Remove(const T& Item)
    {
        const size_t Before = Data.size();
        Data.erase(std::remove(Data.begin(), Data.end(), Item), Data.end());
        return static_cast<int32>(Before - Data.size());
    }
    // Removes only the first equal element, keeping the order of the rest; returns 1, or 0 if
    // there was none.
    int32 RemoveSingle(const T& Item)
    {
        const int32 Index = Find(Item);
        if (Index == INDEX_NONE)
            return 0;
        RemoveAt(Index);
        return 1;
    }
    template <typename Pred> int32 RemoveAll(Pred Predicate)
    {
        const size_t Before = Data.size();
        // remove_if packs the kept elements to the front in their order, and erase then cuts off
        // the leftover tail.
        Data.erase(std::remove_if(Data.begin(), Data.end(), Predicate), Data.end());
        return static_cast<int32>(Before - Data.size());
    }
    void RemoveAt(int32 Index, int32 Count = 1)
    {
        check(Index >= 0 && Count >= 0 && Index + Count <= Num());
        Data.erase(Data.begin() + Index, Data.begin() + Index + Count);
    }
    // Fills the gap with the last element instead of shifting, so it takes constant time but
    // changes the order: removing index 1 from [a, b, c, d] leaves [a, d, c].
    void RemoveAtSwap(int32 Index)
    {
        check(IsValidIndex(Index));
        std::swap(Data[static_cast<size_t>(Index)], Data.back());
        Data.pop_back();
    }

    bool Contains(const T& Item) const { return std::find(Data.begin(), Data.end(), Item) != Data.end(); }
    template <typename Pred> bool ContainsByPredicate(Pred Predicate) const
    {
        return std::find_if(Data.begin(), Data.end(), Predicate) != Data.end();
    }
    int32 Find(const T& Item) const
    {
        auto It = std::find(Data.begin(), Data.end(), Item);
        return It == Data.end() ? INDEX_NONE : static_cast<int32>(It - Data.begin());
    }
    bool Find(const T& Item, int32& OutIndex) const
    {
        // Written on a miss too, so OutIndex then holds INDEX_NONE rather than its old value.
        OutIndex = Find(Item);
        return OutIndex != INDEX_NONE;
    }
    // The pointer leads into the array's own storage, so it lasts only until the array reallocates
    // or the element moves; null if nothing matches.
    template <typename Pred> T* FindByPredicate(Pred Predicate)
    {
        auto It = std::find_if(Data.begin(), Data.end(), Predicate);
        return It == Data.end() ? nullptr : &*It;
    }
    template <typename Pred> int32 IndexOfByPredicate(Pred Predicate) const
    {
        auto It = std::find_if(Data.begin(), Data.end(), Predicate);
        return It == Data.end() ? INDEX_NONE : static_cast<int32>(It - Data.begin());
    }

    void Empty(int32 Slack = 0)
    {
        // clear() destroys the elements but keeps the vector's capacity, so Slack matters only
        // when it exceeds that.
        Data.clear();
        if (Slack > 0)
            Data.reserve(static_cast<size_t>(Slack));
    }
    void Reset() { Data.clear(); }
    void Reserve(int32 Count) { Data.reserve(static_cast<size_t>(Count)); }
    // Cuts the tail off or adds value-initialised elements.
    void SetNum(int32 Count) { Data.resize(static_cast<size_t>(Count)); }
    void Init(const T& Value, int32 Count) { Data.assign(static_cast<size_t>(Count), Value); }
    // Less must be a strict ordering (false for equal items). Equal items may end up in either
    // order; StableSort keeps them as they were.
    template <typename Pred> void Sort(Pred Less) { std::sort(Data.begin(), Data.end(), Less); }
    template <typename Pred> void StableSort(Pred Less) { std::stable_sort(Data.begin(), Data.end(), Less); }
    void Sort() { std::sort(Data.begin(), Data.end()); }

    bool operator==(const TArray& Other) const { return Data == Other.Data; }
    bool operator!=(const TArray& Other) const { return Data != Other.Data; }

    auto begin() { return Data.begin(); }
    auto end() { return Data.end(); }
    auto begin() const { return Data.begin(); }
    auto end() const { return Data.end(); }

    // Hands out the storage itself, so a caller can move the whole vector out without copying, as
    // file appending does.
    std::vector<T>& GetVector() { return Data; }
    const std::vector<T>& GetVector() const { return Data; }

private:
    std::vector<T> Data;
};
