// The JSON reader on any text: never crashes, and what it accepts writes out as text that it reads back
// to the same value.
#include "FuzzSupport.h"
#include "JsonSerializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const FString Text = QuobelFuzz::TextOf(Data, Size);
    TSharedPtr<FJsonValue> Value;
    if (!FJsonSerializer::Deserialize(TJsonReaderFactory<TCHAR>::Create(Text), Value))
        return 0;
    if (!Value)
        QuobelFuzz::Fail("a document was accepted without a value");

    FString Written;
    if (!FJsonSerializer::Serialize(Value, Written))
        QuobelFuzz::Fail("an accepted value cannot be written");
    TSharedPtr<FJsonValue> Again;
    TSharedRef<TJsonReader<TCHAR>> Reader = TJsonReaderFactory<TCHAR>::Create(Written);
    if (!FJsonSerializer::Deserialize(Reader, Again) || !Again)
    {
        std::fprintf(stderr, "%s\n", Reader->GetErrorMessage().ToUtf8().c_str());
        QuobelFuzz::Fail("written JSON does not read back");
    }
    FString Rewritten;
    FJsonSerializer::Serialize(Again, Rewritten);
    if (!Rewritten.Equals(Written, ESearchCase::CaseSensitive))
        QuobelFuzz::Fail("written JSON reads back as another value");

    // The object form agrees with the value form.
    TSharedPtr<FJsonObject> Object;
    const bool bObject = FJsonSerializer::Deserialize(TJsonReaderFactory<TCHAR>::Create(Text), Object);
    if (bObject != (Value->Type == EJson::Object) || (bObject && !Object))
        QuobelFuzz::Fail("the object form disagrees with the value form");
    return 0;
}
