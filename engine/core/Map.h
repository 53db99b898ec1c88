/*
 * Keeps pairs in an array, in insertion order, beside a hash index from each key to its position
 * in that array. Lookups go through the index and iteration through the array, so every change
 * must keep the two in step. Adding a new key appends at the end, and removing one shifts the
 * later positions down.
 */
#pragma once

#include "Array.h"

#include <functional>
#include <unordered_map>
#include <utility>

template <typename K, typename V> struct TPair
{
    K Key;
    V Value;
    bool operator==(const TPair& Other) const { return Key == Other.Key && Value == Other.Value; }
};

// Map that iterates in insertion order (levels, saves and logs stay deterministic). Keys hash with
// std::hash, so FString and FName keys ignore case as their equality does.
template <typename K, typename V> class TMap
{
public:
    using ElementType = TPair<K, V>;

    int32 Num() const { return Pairs.Num(); }
    bool IsEmpty() const { return Pairs.IsEmpty(); }

    // Adds or replaces the value of Key.
    V& Add(const K& Key, const V& Value)
    {
        // An existing key keeps its place in the order and its first spelling; only the value
        // changes.
        if (V* Existing = Find(Key))
        {
            *Existing = Value;
            return *Existing;
        }
        // Num() is read before the append, so it is the position the new pair is about to take.
        Index.emplace(Key, Pairs.Num());
        Pairs.Add(ElementType{Key, Value});
        return Pairs.Last().Value;
    }
    V& Add(const K& Key, V&& Value)
    {
        if (V* Existing = Find(Key))
        {
            *Existing = std::move(Value);
            return *Existing;
        }
        Index.emplace(Key, Pairs.Num());
        Pairs.Add(ElementType{Key, std::move(Value)});
        return Pairs.Last().Value;
    }
    // Resets the value to V{} when the key exists, where FindOrAdd leaves it alone.
    V& Add(const K& Key) { return Add(Key, V{}); }
    V& FindOrAdd(const K& Key)
    {
        if (V* Existing = Find(Key))
            return *Existing;
        return Add(Key, V{});
    }
    // The pointer is into the array, so adding or removing pairs may leave it dangling.
    V* Find(const K& Key)
    {
        auto It = Index.find(Key);
        return It == Index.end() ? nullptr : &Pairs[It->second].Value;
    }
    const V* Find(const K& Key) const
    {
        auto It = Index.find(Key);
        return It == Index.end() ? nullptr : &Pairs[It->second].Value;
    }
    V FindRef(const K& Key) const
    {
        const V* Found = Find(Key);
        return Found ? *Found : V{};
    }
    V& FindChecked(const K& Key)
    {
        V* Found = Find(Key);
        check(Found);
        return *Found;
    }
    bool Contains(const K& Key) const { return Index.find(Key) != Index.end(); }
    // Unlike std::map, this does not insert: the key must be present.
    V& operator[](const K& Key) { return FindChecked(Key); }

    // Removes Key, keeping the order of the others; returns how many pairs went (0 or 1).
    int32 Remove(const K& Key)
    {
        auto It = Index.find(Key);
        if (It == Index.end())
            return 0;
        const int32 Removed = It->second;
        Index.erase(It);
        Pairs.RemoveAt(Removed);
        // Close the gap in the index: with A, B, C at 0, 1, 2, removing B leaves A at 0 and moves
        // C from 2 to 1. The loop visits every entry, so a removal costs time in proportion to the
        // map's size.
        for (auto& Entry : Index)
            if (Entry.second > Removed)
                --Entry.second;
        return 1;
    }
    void Empty()
    {
        Pairs.Empty();
        Index.clear();
    }
    void Reserve(int32 Number)
    {
        Pairs.Reserve(Number);
        Index.reserve(static_cast<size_t>(Number));
    }
    TArray<K> GetKeys() const
    {
        TArray<K> Keys;
        for (const ElementType& Pair : Pairs)
            Keys.Add(Pair.Key);
        return Keys;
    }
    int32 GetKeys(TArray<K>& Out) const
    {
        Out = GetKeys();
        return Out.Num();
    }

    // The Key handed out here is writable, but changing it would leave the index on the old key.
    auto begin() { return Pairs.begin(); }
    auto end() { return Pairs.end(); }
    auto begin() const { return Pairs.begin(); }
    auto end() const { return Pairs.end(); }

    // Order counts: the same pairs added in another order compare unequal.
    bool operator==(const TMap& Other) const { return Pairs == Other.Pairs; }

private:
    TArray<ElementType> Pairs;
    std::unordered_map<K, int32> Index;
};
