/*
 * Backs FName with one process-wide table that gives each distinct text, ignoring case, a number.
 * Constructors look their text up and add it if new, after which a name is just that number;
 * ToString and LexicalLess go back to the table for the text. Entry 0 is "None", and empty or null
 * text maps to it as well.
 */
#include "NameTypes.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace
{
struct FIgnoreCaseHash
{
    // Must fold case exactly as FIgnoreCaseEqual does: texts that compare equal have to hash
    // alike, or a lookup would miss them.
    size_t operator()(std::u16string_view Text) const noexcept
    {
        // Same folding as FString::Hash, without building an FString for the lookup.
        uint32 Result = 2166136261u;
        for (TCHAR C : Text)
        {
            const TCHAR F = FChar::ToLower(C);
            Result = (Result ^ (F & 0xFF)) * 16777619u;
            Result = (Result ^ (F >> 8)) * 16777619u;
        }
        return Result;
    }
};

struct FIgnoreCaseEqual
{
    bool operator()(std::u16string_view A, std::u16string_view B) const noexcept
    {
        if (A.size() != B.size())
            return false;
        for (size_t I = 0; I < A.size(); ++I)
            if (A[I] != B[I] && FChar::ToLower(A[I]) != FChar::ToLower(B[I]))
                return false;
        return true;
    }
};

// Append-only: entries never move (deque), so the index can key on views of their text.
class FNameTable
{
public:
    static FNameTable& Get()
    {
        // Built on first use, so names made at static initialisation work; never destroyed, so names
        // used by other statics' destructors still work.
        static FNameTable* Table = new FNameTable;
        return *Table;
    }

    uint32 FindOrAdd(std::u16string_view Text)
    {
        if (Text.empty())
            return 0;
        // Held over both search and insert, so two threads adding the same new name get the same
        // index.
        std::lock_guard<std::mutex> Lock(Mutex);
        auto It = Index.find(Text);
        if (It != Index.end())
            return It->second;
        const uint32 NewIndex = static_cast<uint32>(Entries.size());
        const FString& Stored = Entries.emplace_back(std::u16string(Text));
        // The key views the stored copy, not Text, which belongs to the caller and may be gone
        // after the call.
        Index.emplace(std::u16string_view(Stored.GetCharArray()), NewIndex);
        return NewIndex;
    }

    // Returns a copy made under the lock; an index past the end reads as "None".
    FString GetText(uint32 NameIndex)
    {
        std::lock_guard<std::mutex> Lock(Mutex);
        return NameIndex < Entries.size() ? Entries[NameIndex] : Entries[0];
    }

    int32 Compare(uint32 A, uint32 B)
    {
        std::lock_guard<std::mutex> Lock(Mutex);
        const FString& TextA = A < Entries.size() ? Entries[A] : Entries[0];
        const FString& TextB = B < Entries.size() ? Entries[B] : Entries[0];
        return TextA.Compare(TextB, ESearchCase::IgnoreCase);
    }

private:
    FNameTable()
    {
        Entries.emplace_back(u"None");
        // Makes "none" in any case find index 0, the value a default FName holds.
        Index.emplace(std::u16string_view(Entries[0].GetCharArray()), 0);
    }

    std::mutex Mutex;
    std::deque<FString> Entries;
    std::unordered_map<std::u16string_view, uint32, FIgnoreCaseHash, FIgnoreCaseEqual> Index;
};
} // namespace

FName::FName(const FString& Text) : Index(FNameTable::Get().FindOrAdd(Text.GetCharArray())) {}

FName::FName(const TCHAR* Text) : Index(Text ? FNameTable::Get().FindOrAdd(Text) : 0) {}

FName::FName(const char* Utf8) : Index(Utf8 ? FNameTable::Get().FindOrAdd(Utf8ToUtf16(Utf8)) : 0) {}

// Table order is the order of first use: if "beta" was made before "Alpha", operator< puts beta
// first and this puts Alpha first.
bool FName::LexicalLess(const FName& Other) const
{
    return Index != Other.Index && FNameTable::Get().Compare(Index, Other.Index) < 0;
}

FString FName::ToString() const
{
    return FNameTable::Get().GetText(Index);
}
