/*
 * Converts between JSON text and FJsonValue trees. The Deserialize overloads for objects and
 * arrays go through the one for values, then check the kind of the root before they touch the
 * output. In the other direction a short-lived FJsonTextWriter walks the tree recursively and
 * appends to the target string's own buffer. The Serialize overloads defined here empty the target
 * first, while WriteObject and WriteArray add to what it holds.
 */
#include "JsonSerializer.h"

namespace
{
class FJsonTextWriter
{
public:
    FJsonTextWriter(std::u16string& InOut, bool bInPretty) : Out(InOut), bPretty(bInPretty) {}

    void WriteValue(const FJsonValue* Value)
    {
        // A null pointer in a container is written as null, which keeps the separators and the
        // text valid.
        if (!Value)
        {
            Out += u"null";
            return;
        }
        switch (Value->Type)
        {
        case EJson::String:
            WriteString(Value->AsString());
            break;
        case EJson::Number:
        case EJson::Boolean:
            // AsString gives true, false or the number's JSON text, none of which needs quotes or
            // escapes. Infinities and NaN arrive here as null.
            Out += Value->AsString().GetCharArray();
            break;
        case EJson::Array:
            WriteArray(Value->AsArray());
            break;
        case EJson::Object:
            // The value may hold a null object pointer, so the type alone does not allow the
            // dereference.
            if (const TSharedPtr<FJsonObject>& Object = Value->AsObject())
                WriteObject(*Object);
            else
                Out += u"null";
            break;
        case EJson::None:
        case EJson::Null:
            Out += u"null";
            break;
        }
    }

    void WriteObject(const FJsonObject& Object)
    {
        Out += u'{';
        bool bFirst = true;
        // Raised before the first field, because NewLine indents by Depth; Close lowers it again.
        ++Depth;
        for (const auto& Pair : Object.Values)
        {
            Separate(bFirst);
            WriteString(Pair.Key);
            Out += bPretty ? u": " : u":";
            WriteValue(Pair.Value.get());
        }
        // If bFirst is still true the loop wrote nothing, so it doubles as the empty flag.
        Close(bFirst, u'}');
    }

    void WriteArray(const TArray<TSharedPtr<FJsonValue>>& Array)
    {
        Out += u'[';
        bool bFirst = true;
        ++Depth;
        for (const TSharedPtr<FJsonValue>& Element : Array)
        {
            Separate(bFirst);
            WriteValue(Element.get());
        }
        Close(bFirst, u']');
    }

private:
    std::u16string& Out;
    bool bPretty;
    int32 Depth = 0;

    void NewLine()
    {
        Out += u'\n';
        Out.append(static_cast<size_t>(Depth), u'\t');
    }

    // Called before each field or element, so no comma trails the last one. Pretty output of
    // {"a":1} is a brace, a newline, a tab, "a": 1, a newline and the closing brace.
    void Separate(bool& bFirst)
    {
        if (!bFirst)
            Out += u',';
        bFirst = false;
        if (bPretty)
            NewLine();
    }

    void Close(bool bEmpty, TCHAR Bracket)
    {
        // Lowered before the newline, so the bracket lines up with the line that opened it. An
        // empty container stays {} or [] even in pretty output.
        --Depth;
        if (bPretty && !bEmpty)
            NewLine();
        Out += Bracket;
    }

    void WriteString(const FString& Text)
    {
        static constexpr char16_t Hex[] = u"0123456789abcdef";
        Out += u'"';
        for (const TCHAR C : Text)
        {
            switch (C)
            {
            case u'"':
                Out += u"\\\"";
                break;
            case u'\\':
                Out += u"\\\\";
                break;
            case u'\b':
                Out += u"\\b";
                break;
            case u'\f':
                Out += u"\\f";
                break;
            case u'\n':
                Out += u"\\n";
                break;
            case u'\r':
                Out += u"\\r";
                break;
            case u'\t':
                Out += u"\\t";
                break;
            default:
                if (C < 0x20)
                {
                    Out += u"\\u00";
                    Out += Hex[C >> 4];
                    Out += Hex[C & 0xF];
                }
                else
                {
                    Out += C;
                }
            }
        }
        Out += u'"';
    }
};
} // namespace

bool FJsonSerializer::Deserialize(const TSharedRef<TJsonReader<TCHAR>>& Reader,
                                  TSharedPtr<FJsonValue>& OutValue)
{
    return Reader && Reader->ReadDocument(OutValue);
}

bool FJsonSerializer::Deserialize(const TSharedRef<TJsonReader<TCHAR>>& Reader,
                                  TSharedPtr<FJsonObject>& OutObject)
{
    TSharedPtr<FJsonValue> Value;
    if (!Deserialize(Reader, Value))
        return false;
    // Value is not null here, since ReadDocument succeeds only with a root.
    if (Value->Type != EJson::Object)
    {
        // The reader itself succeeded and left its message empty, so the reason for this failure
        // is set here.
        Reader->ErrorMessage = FString(u"Invalid JSON at byte 0 (line 1, column 1): expected an object");
        return false;
    }
    // Shares ownership of the object, which therefore outlives the wrapper released on return.
    OutObject = Value->AsObject();
    return true;
}

bool FJsonSerializer::Deserialize(const TSharedRef<TJsonReader<TCHAR>>& Reader,
                                  TArray<TSharedPtr<FJsonValue>>& OutArray)
{
    TSharedPtr<FJsonValue> Value;
    if (!Deserialize(Reader, Value))
        return false;
    if (Value->Type != EJson::Array)
    {
        Reader->ErrorMessage = FString(u"Invalid JSON at byte 0 (line 1, column 1): expected an array");
        return false;
    }
    // AsArray refers to storage inside Value, which this function is about to release, so the
    // array is assigned to the output rather than referred to.
    OutArray = Value->AsArray();
    return true;
}

bool FJsonSerializer::Serialize(const TSharedPtr<FJsonObject>& Object, FString& Out)
{
    if (!Object)
        return false;
    // Comes after the null check, so a refused call leaves Out as it was.
    Out.Empty();
    WriteObject(*Object, Out, false);
    return true;
}

bool FJsonSerializer::Serialize(const TSharedPtr<FJsonValue>& Value, FString& Out)
{
    if (!Value)
        return false;
    Out.Empty();
    FJsonTextWriter(Out.GetCharArray(), false).WriteValue(Value.get());
    return true;
}

bool FJsonSerializer::Serialize(const TArray<TSharedPtr<FJsonValue>>& Array, FString& Out)
{
    Out.Empty();
    WriteArray(Array, Out, false);
    return true;
}

void FJsonSerializer::WriteObject(const FJsonObject& Object, FString& Out, bool bPretty)
{
    FJsonTextWriter(Out.GetCharArray(), bPretty).WriteObject(Object);
}

void FJsonSerializer::WriteArray(const TArray<TSharedPtr<FJsonValue>>& Array, FString& Out, bool bPretty)
{
    FJsonTextWriter(Out.GetCharArray(), bPretty).WriteArray(Array);
}
