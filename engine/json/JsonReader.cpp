/*
 * Turns JSON text into a tree of FJsonValue nodes. ReadDocument passes the UTF-8 copy made by the
 * constructor to nlohmann's SAX parser, and FJsonTreeBuilder turns its events directly into nodes,
 * without an nlohmann document in between. The builder stops a parse by returning false from an
 * event and leaves flags that say why. A repeated key or too deep nesting comes without a
 * position, so ReadDocument scans the text a second time to find the byte for its message.
 */
#include "JsonReader.h"

#include "JsonObject.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace
{
using FNlohmannJson = nlohmann::json;

FString FromUtf8(const std::string& Text)
{
    // Most keys and values are ASCII: widen them without the general decoder.
    for (const char C : Text)
        if (static_cast<unsigned char>(C) >= 0x80)
            return FString(Utf8ToUtf16(Text));
    // Each byte is below 0x80 here, so widening it to one UTF-16 unit equals decoding it. Other
    // bytes must not get this far: where char is signed they would be sign-extended.
    return FString(std::u16string(Text.begin(), Text.end()));
}

// Builds the engine's value tree straight from the parser's events.
class FJsonTreeBuilder
{
public:
    explicit FJsonTreeBuilder(bool bInUniqueKeys) : bUniqueKeys(bInUniqueKeys) {}

    // Stays null until the first Add, which runs with an empty stack and so stores the document's
    // outermost value.
    TSharedPtr<FJsonValue> Root;
    bool bTooDeep = false;
    // The first repeated key: which key of the document (counted from 0) and both spellings.
    bool bDuplicateKey = false;
    size_t DuplicateKeyIndex = 0;
    FString DuplicateKey;
    FString EarlierKey;
    std::string Error;
    size_t ErrorOffset = 0;

    bool null() { return Add(MakeShared<FJsonValueNull>()); }
    bool boolean(bool Value) { return Add(MakeShared<FJsonValueBoolean>(Value)); }
    bool number_integer(FNlohmannJson::number_integer_t Value)
    {
        // Every number is kept as a double, so an integer beyond 2^53 may be rounded:
        // 9007199254740993 is stored as 9007199254740992.
        return Add(MakeShared<FJsonValueNumber>(static_cast<double>(Value)));
    }
    bool number_unsigned(FNlohmannJson::number_unsigned_t Value)
    {
        return Add(MakeShared<FJsonValueNumber>(static_cast<double>(Value)));
    }
    bool number_float(FNlohmannJson::number_float_t Value, const FNlohmannJson::string_t&)
    {
        return Add(MakeShared<FJsonValueNumber>(Value));
    }
    bool string(FNlohmannJson::string_t& Value) { return Add(MakeShared<FJsonValueString>(FromUtf8(Value))); }
    bool binary(FNlohmannJson::binary_t&) { return false; } // not produced by text input

    bool start_object(std::size_t)
    {
        if (!CanNest())
            return false;
        TSharedPtr<FJsonObject> Object = MakeShared<FJsonObject>();
        // Taken before the shared pointer is moved away. The tree owns the object from then on,
        // and the frame only borrows it.
        FJsonObject* Raw = Object.get();
        // Must come before the push: Add attaches to the top frame, which is still the parent
        // here.
        Add(MakeShared<FJsonValueObject>(std::move(Object)));
        Stack.push_back(FFrame{Raw, nullptr});
        return true;
    }
    bool key(FNlohmannJson::string_t& Name)
    {
        // Held until the value's event arrives. In {"a":{"b":1}} start_object uses up "a" before
        // "b" overwrites it, so one field is enough for all levels.
        Key = FromUtf8(Name);
        // Counts keys over the whole document, not per object, which is the numbering
        // FindKeyOffset repeats.
        const size_t Index = NumKeys++;
        if (!bUniqueKeys || !Stack.back().Object->Values.Contains(Key))
            return true;
        bDuplicateKey = true;
        DuplicateKeyIndex = Index;
        DuplicateKey = Key;
        // Fetches the spelling the object already holds, which may differ from Key in case.
        for (const auto& Pair : Stack.back().Object->Values)
            if (Pair.Key == Key)
                EarlierKey = Pair.Key;
        // Ends the parse without a parse_error call, so Error stays empty and ReadDocument has to
        // go by the flag.
        return false;
    }
    bool end_object()
    {
        Stack.pop_back();
        return true;
    }
    bool start_array(std::size_t)
    {
        if (!CanNest())
            return false;
        TSharedPtr<FJsonValueArray> Array = MakeShared<FJsonValueArray>();
        // Points at the array inside the heap node, so it stays valid when the parent's array
        // grows and moves its shared pointers.
        TArray<TSharedPtr<FJsonValue>>* Raw = &Array->GetMutableArray();
        Add(std::move(Array));
        Stack.push_back(FFrame{nullptr, Raw});
        return true;
    }
    bool end_array()
    {
        Stack.pop_back();
        return true;
    }
    bool parse_error(std::size_t Position, const std::string&, const nlohmann::detail::exception& Exception)
    {
        // The parser counts the offending byte as read.
        ErrorOffset = Position > 0 ? Position - 1 : 0;
        // For the text [1,] the parser has read 4 bytes when it rejects the bracket, so the offset
        // is 3.
        Error = Exception.what();
        // Drop the library's "[json.exception.parse_error.101] parse error at line 1, column 2: " prefix.
        const size_t Bracket = Error.find("] ");
        if (Error.starts_with("[json.exception.") && Bracket != std::string::npos)
            Error.erase(0, Bracket + 2);
        // The position goes because ReadDocument writes its own. Number overflow messages have
        // only the bracketed prefix, hence the separate test.
        if (Error.starts_with("parse error"))
        {
            const size_t Colon = Error.find(": ");
            if (Colon != std::string::npos)
                Error.erase(0, Colon + 2);
        }
        return false;
    }

private:
    // One open container. Exactly one of the two pointers is set, and Add tells objects from
    // arrays by it.
    struct FFrame
    {
        FJsonObject* Object;
        TArray<TSharedPtr<FJsonValue>>* Array;
    };
    // Open containers, outermost first; its size is the current nesting depth.
    std::vector<FFrame> Stack;
    FString Key;
    size_t NumKeys = 0;
    bool bUniqueKeys;

    bool CanNest()
    {
        // Tested before the push: with 63 containers open a 64th may still open, with 64 open the
        // next is refused.
        if (Stack.size() < static_cast<size_t>(TJsonReader<TCHAR>::MaxDepth))
            return true;
        bTooDeep = true;
        return false;
    }

    // Places a finished scalar or a newly opened container: as the root, under the pending Key of
    // an object, or at the end of an array. It returns true so that the scalar events can pass its
    // result on to the parser.
    bool Add(TSharedPtr<FJsonValue>&& Value)
    {
        if (Stack.empty())
            Root = std::move(Value);
        else if (Stack.back().Object)
            Stack.back().Object->Values.Add(Key, std::move(Value)); // a repeated key: the last one wins
        else
            Stack.back().Array->Add(std::move(Value));
        return true;
    }
};

// Byte offset of the bracket that opens one level more than allowed (only run after a depth failure).
size_t FindTooDeepOffset(const std::string& Text)
{
    // Brackets inside strings must not count, so the scan tracks quotes. For 65 opening brackets
    // in a row it returns 64, the offset of the last one.
    int32 Depth = 0;
    bool bInString = false;
    for (size_t Index = 0; Index < Text.size(); ++Index)
    {
        const char C = Text[Index];
        if (bInString)
        {
            // Skips the escaped character, so that \" does not end the string.
            if (C == '\\')
                ++Index;
            else if (C == '"')
                bInString = false;
        }
        else if (C == '"')
            bInString = true;
        else if (C == '[' || C == '{')
        {
            if (++Depth > TJsonReader<TCHAR>::MaxDepth)
                return Index;
        }
        else if (C == ']' || C == '}')
            --Depth;
    }
    return Text.size();
}

// Byte offset of the key-th object key of a document (counted from 0); the text is well formed up to it.
size_t FindKeyOffset(const std::string& Text, size_t KeyIndex)
{
    // For {"a":1,"A":2} and KeyIndex 1 the result is 7, the opening quote of "A".
    size_t Keys = 0;
    for (size_t Index = 0; Index < Text.size(); ++Index)
    {
        if (Text[Index] != '"')
            continue;
        const size_t Start = Index;
        for (++Index; Index < Text.size() && Text[Index] != '"'; ++Index)
            if (Text[Index] == '\\')
                ++Index;
        // A key is the string that a colon follows.
        size_t Next = Index + 1;
        while (Next < Text.size() && std::isspace(static_cast<unsigned char>(Text[Next])))
            ++Next;
        // The order of the tests matters: Keys advances only when a colon follows, so string
        // values are not counted.
        if (Next < Text.size() && Text[Next] == ':' && Keys++ == KeyIndex)
            return Start;
    }
    return Text.size();
}

// Line and column (both from 1) of a byte offset, for the message.
std::pair<size_t, size_t> LineAndColumn(const std::string& Text, size_t Offset)
{
    size_t Line = 1, LineStart = 0;
    for (size_t Index = 0; Index < Offset && Index < Text.size(); ++Index)
        if (Text[Index] == '\n')
            ++Line, LineStart = Index + 1;
    return {Line, Offset - LineStart + 1};
}
} // namespace

TJsonReader<TCHAR>::TJsonReader(const FString& Text, bool bInUniqueKeys)
    : Utf8(Text.ToUtf8()), bUniqueKeys(bInUniqueKeys)
{
}

bool TJsonReader<TCHAR>::ReadDocument(TSharedPtr<FJsonValue>& OutValue)
{
    // A reader may be used again, so the message of an earlier failure must not linger.
    ErrorMessage.Empty();
    FJsonTreeBuilder Builder(bUniqueKeys);
    bool bOk = false;
    // The parser would stop at a NUL with a message about something else.
    const size_t Nul = bUniqueKeys ? Utf8.find('\0') : std::string::npos;
    if (Nul != std::string::npos)
    {
        Builder.ErrorOffset = Nul;
        Builder.Error = "a NUL character, which JSON text never holds";
    }
    else
    {
        try
        {
            bOk = FNlohmannJson::sax_parse(Utf8.data(), Utf8.data() + Utf8.size(), &Builder,
                                           FNlohmannJson::input_format_t::json, /*strict*/ true);
        }
        catch (const std::exception& Exception)
        {
            // Keeps the promise not to throw: a standard exception becomes an ordinary failure
            // with its text as the message.
            Builder.Error = Exception.what();
        }
    }
    if (bOk && Builder.Root)
    {
        OutValue = std::move(Builder.Root);
        return true;
    }
    // The builder's two own refusals leave Error empty, so they are handled before the general
    // fallback. Each stops the parse, so at most one flag is set.
    if (Builder.bDuplicateKey)
    {
        Builder.ErrorOffset = FindKeyOffset(Utf8, Builder.DuplicateKeyIndex);
        Builder.Error = "duplicate key \"" + Builder.DuplicateKey.ToUtf8() + "\"";
        // The case-sensitive comparison adds the explanation for "a" against "A" but not for an
        // exact repeat.
        if (!Builder.DuplicateKey.Equals(Builder.EarlierKey, ESearchCase::CaseSensitive))
            Builder.Error +=
                " (the object has \"" + Builder.EarlierKey.ToUtf8() + "\" already; keys ignore case)";
    }
    else if (Builder.bTooDeep)
    {
        Builder.ErrorOffset = FindTooDeepOffset(Utf8);
        Builder.Error = "containers nest deeper than " + std::to_string(MaxDepth) + " levels";
    }
    else if (Builder.Error.empty())
        Builder.Error = "unreadable document";
    const auto [Line, Column] = LineAndColumn(Utf8, Builder.ErrorOffset);
    ErrorMessage = FString::FromUtf8("Invalid JSON at byte " + std::to_string(Builder.ErrorOffset) +
                                     " (line " + std::to_string(Line) + ", column " + std::to_string(Column) +
                                     "): " + Builder.Error);
    return false;
}
