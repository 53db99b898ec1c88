/*
 * Tests the JSON library from text to values and back: strict parsing with located errors, field
 * lookup and conversion, reading from raw bytes, and writing. Text goes through a reader made by a
 * factory into FJsonSerializer::Deserialize, which fills a value, object or array; when that fails
 * the output stays untouched and the reader holds the message. ParseObject and ObjectOf wrap these
 * steps for the tests that only need an object. The writer tests run the other way and parse their
 * own output to show that nothing changes on a round trip.
 */
#include "Json.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Outcome of one parse. Error is a copy of the message, because the reader that holds it is gone
// once ParseObject returns.
struct FParsed
{
    bool bOk = false;
    TSharedPtr<FJsonObject> Object;
    std::string Error;
};

FParsed ParseObject(const FString& Text)
{
    FParsed Result;
    const TSharedRef<TJsonReader<TCHAR>> Reader = TJsonReaderFactory<TCHAR>::Create(Text);
    Result.bOk = FJsonSerializer::Deserialize(Reader, Result.Object);
    Result.Error = Reader->GetErrorMessage().ToUtf8();
    return Result;
}

// For input that is expected to parse. On failure it marks the test as failed and returns an empty
// object, so the caller can go on dereferencing the result instead of crashing on a null pointer.
TSharedPtr<FJsonObject> ObjectOf(const char* Text)
{
    FParsed Parsed = ParseObject(FString(Text));
    EXPECT_TRUE(Parsed.bOk) << Text << ": " << Parsed.Error;
    return Parsed.bOk ? Parsed.Object : MakeShared<FJsonObject>();
}

// Repeats Open and Close Depth times around Inner. Nested(2, "[", "]") gives [[]]. Objects need an
// Inner because each key must have a value: with "0" and depth 2 the result is {"k":{"k":0}}.
std::string Nested(int32 Depth, const char* Open, const char* Close, const char* Inner = "")
{
    std::string Text;
    for (int32 Index = 0; Index < Depth; ++Index)
        Text += Open;
    Text += Inner;
    for (int32 Index = 0; Index < Depth; ++Index)
        Text += Close;
    return Text;
}
} // namespace

TEST(JsonReaderTest, ReadsEveryKindOfValue)
{
    // A raw string, so the compiler leaves the backslash escapes alone and the reader has to
    // decode them.
    const TSharedPtr<FJsonObject> Root = ObjectOf(R"( {
        "name": "Sentinel", "health": 100, "speed": -2.5e1, "big": 18446744073709551615,
        "alert": true, "target": null, "path": [1, "two", [3], {"x": 4}], "spawn": {"tag": "A"},
        "text": "caf\u00e9 \ud83d\ude00 \"q\" \\ \n"
    } )");
    ASSERT_EQ(Root->Values.Num(), 9);
    EXPECT_EQ(Root->GetStringField(FString("name")).ToUtf8(), "Sentinel");
    EXPECT_EQ(Root->GetNumberField(FString("health")), 100.0);
    EXPECT_EQ(Root->GetIntegerField(FString("health")), 100);
    EXPECT_EQ(Root->GetNumberField(FString("speed")), -25.0);
    // The number has more digits than a double can hold. Both the reader and this literal round it
    // to the nearest double, so exact equality is still right.
    EXPECT_EQ(Root->GetNumberField(FString("big")), 18446744073709551615.0);
    EXPECT_TRUE(Root->GetBoolField(FString("alert")));
    // A missing field also reads as a null value, so this check is needed to show that target is
    // present and really null.
    EXPECT_TRUE(Root->HasTypedField<EJson::Null>(FString("target")));
    EXPECT_TRUE(Root->GetField<EJson::None>(FString("target"))->IsNull());

    const TArray<TSharedPtr<FJsonValue>>& Path = Root->GetArrayField(FString("path"));
    ASSERT_EQ(Path.Num(), 4);
    EXPECT_EQ(Path[0]->AsNumber(), 1.0);
    EXPECT_EQ(Path[1]->AsString().ToUtf8(), "two");
    EXPECT_EQ(Path[2]->AsArray()[0]->AsNumber(), 3.0);
    EXPECT_EQ(Path[3]->AsObject()->GetNumberField(FString("x")), 4.0);
    EXPECT_EQ(Root->GetObjectField(FString("spawn"))->GetStringField(FString("tag")).ToUtf8(), "A");
    // The two escapes d83d and de00 are a surrogate pair and must join into one character: 0x10000
    // + (0x3d << 10) + 0x200 = 0x1F600. The comparison is made case sensitive so that it is exact.
    EXPECT_TRUE(Root->GetStringField(FString("text"))
                    .Equals(FString(u"caf\u00e9 \U0001F600 \"q\" \\ \n"), ESearchCase::CaseSensitive));
}

TEST(JsonReaderTest, ReadsAnyTopLevelValueAndNonAsciiText)
{
    // Some texts have whitespace around the value, which is allowed on both sides.
    const struct
    {
        const char* Text;
        EJson Type;
    } Cases[] = {{" 42 ", EJson::Number}, {"\"s\"", EJson::String},       {"true", EJson::Boolean},
                 {"null", EJson::Null},   {"\t[1, 2]\r\n", EJson::Array}, {"{}", EJson::Object}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Text);
        TSharedPtr<FJsonValue> Value;
        ASSERT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(FString(Case.Text)), Value));
        EXPECT_EQ(Value->Type, Case.Type);
    }

    // Both the key and the value lie outside ASCII, so the lookup has to work on decoded
    // characters too.
    TSharedPtr<FJsonObject> Object;
    ASSERT_TRUE(FJsonSerializer::Deserialize(
        TJsonReaderFactory<>::Create(FString(u"{\"Gr\u00fc\u00df\": \"\u20ac\"}")), Object));
    EXPECT_TRUE(Object->GetStringField(FString(u"Gr\u00fc\u00df")).Equals(FString(u"\u20ac")));

    TArray<TSharedPtr<FJsonValue>> Array;
    EXPECT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(FString("[1, {}]")), Array));
    EXPECT_EQ(Array.Num(), 2);
}

TEST(JsonReaderTest, RejectsMalformedInputWithTheByteOffset)
{
    // Offset is a piece of text the error message must contain. Offsets count from 0: in [1,] the
    // bracket that comes where a value is due is byte 3. Input that stops too early is reported at
    // its end, so a lone { gives byte 1 and [1, 2 gives byte 5. Rows with just "byte" only ask
    // that some offset is given.
    const struct
    {
        const char* Text;
        const char* Offset;
    } Cases[] = {
        {"", "byte 0"},
        {"   ", "byte 3"},
        {"{", "byte 1"},
        {"[1,]", "byte 3"},
        {"{\"a\":1,}", "byte 7"},
        {"{\"a\" 1}", "byte 5"},
        {"{\"a\":}", "byte 5"},
        {"{a:1}", "byte 1"},
        {"['x']", "byte 1"},
        {"tru", "byte"},
        {"01", "byte 1"},
        {"1.", "byte"},
        {"NaN", "byte 0"},
        {"1e400", "byte"},
        {"\"\\x\"", "byte 2"},
        {"\"unterminated", "byte"},
        {"\"tab\there\"", "byte 4"},
        {"[1, 2", "byte 5"},
        {"// comment\n{}", "byte"},
        {"{\"a\":\n  [1, }", "line 2"},
        // Strict: one value and nothing after it but whitespace.
        {"{} x", "byte 3"},
        {"{}{}", "byte 2"},
        {"[1]]", "byte 3"},
        {"1 2", "byte 2"},
        {"{},", "byte 2"},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Text);
        // Created anew for each row, so a null value afterwards means that the failed parse wrote
        // nothing.
        TSharedPtr<FJsonValue> Value;
        const TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(FString(Case.Text));
        EXPECT_FALSE(FJsonSerializer::Deserialize(Reader, Value));
        EXPECT_FALSE(Value) << "the output is left as it was";
        EXPECT_NE(Reader->GetErrorMessage().ToUtf8().find(Case.Offset), std::string::npos)
            << Reader->GetErrorMessage().ToUtf8();
    }
}

TEST(JsonReaderTest, ObjectFormRefusesOtherTopLevelValues)
{
    // The text is valid JSON, so the refusal comes from the object form of Deserialize and not
    // from the syntax.
    const FParsed Parsed = ParseObject(FString("[1]"));
    EXPECT_FALSE(Parsed.bOk);
    EXPECT_FALSE(Parsed.Object);
    EXPECT_NE(Parsed.Error.find("expected an object"), std::string::npos) << Parsed.Error;
}

TEST(JsonReaderTest, RefusesNestingDeeperThanTheLimit)
{
    // The depths 64 and 65 and the expected message below are written out, so a change of the
    // limit should stop the build here first.
    static_assert(TJsonReader<>::MaxDepth == 64);
    const struct
    {
        const char* Open;
        const char* Close;
        const char* Inner;
    } Shapes[] = {{"[", "]", ""}, {"{\"k\":", "}", "0"}};
    for (const auto& Shape : Shapes)
    {
        SCOPED_TRACE(Shape.Open);
        TSharedPtr<FJsonValue> Value;
        EXPECT_TRUE(FJsonSerializer::Deserialize(
            TJsonReaderFactory<>::Create(FString(Nested(64, Shape.Open, Shape.Close, Shape.Inner))), Value));

        // The successful parse filled Value. It has to be emptied, or the check that a failed
        // parse leaves it null would fail.
        Value.reset();
        const TSharedRef<TJsonReader<>> Reader =
            TJsonReaderFactory<>::Create(FString(Nested(65, Shape.Open, Shape.Close, Shape.Inner)));
        EXPECT_FALSE(FJsonSerializer::Deserialize(Reader, Value));
        EXPECT_FALSE(Value);
        const std::string Error = Reader->GetErrorMessage().ToUtf8();
        EXPECT_NE(Error.find("deeper than 64"), std::string::npos) << Error;
        // The error points at the opening that goes too deep, which has 64 openings before it:
        // byte 64 for arrays, and 64 * 5 = 320 for objects, whose opening is five characters long.
        // The trailing space keeps 64 from matching a longer number such as 640.
        EXPECT_NE(Error.find("byte " + std::to_string(64 * std::string(Shape.Open).size()) + " "),
                  std::string::npos)
            << Error;
    }
    // Far deeper input must fail just as cleanly, without exhausting the stack.
    TSharedPtr<FJsonValue> Value;
    EXPECT_FALSE(
        FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(FString(Nested(200000, "[", "]"))), Value));
}

TEST(JsonObjectTest, FieldNamesIgnoreCaseAndTheLastDuplicateWins)
{
    const TSharedPtr<FJsonObject> Root =
        ObjectOf(R"({"GameMode": "Survival", "a": 1, "A": 2, "b": [1], "b": {}})");
    EXPECT_EQ(Root->GetStringField(FString("gamemode")).ToUtf8(), "Survival");
    EXPECT_TRUE(Root->HasField(FString("GAMEMODE")));
    EXPECT_TRUE(Root->HasTypedField<EJson::String>(FString("gameMode")));
    // Seven characters of spelling do not matter here: GameMode, a and b remain, as "A" overwrote
    // "a" and the second "b" replaced the first, type included.
    EXPECT_EQ(Root->Values.Num(), 3);
    EXPECT_EQ(Root->GetNumberField(FString("a")), 2.0);
    EXPECT_TRUE(Root->HasTypedField<EJson::Object>(FString("b")));
    EXPECT_FALSE(Root->HasTypedField(FString("b"), EJson::Array));

    // No field has this name, so it is added and makes four. The next call finds GameMode under
    // another spelling and replaces its value.
    Root->SetNumberField(FString("NEW"), 3);
    Root->SetStringField(FString("gamemode"), FString("Story"));
    EXPECT_EQ(Root->GetIntegerField(FString("new")), 3);
    EXPECT_EQ(Root->GetStringField(FString("GameMode")).ToUtf8(), "Story");
    Root->RemoveField(FString("GAMEMODE"));
    EXPECT_FALSE(Root->HasField(FString("GameMode")));
    // Three fields, plus NEW, minus GameMode.
    EXPECT_EQ(Root->Values.Num(), 3);
}

TEST(JsonReaderTest, UniqueKeysReadingRefusesRepeatedKeysAndNulsNamingThem)
{
    // The position is that of the repeated key's opening quote, with bytes counted from 0 but
    // lines and columns from 1, hence byte 9 and column 10. The message quotes the earlier
    // spelling when it differs. In the last row the key is written as an escape, so keys have to
    // be compared after decoding.
    const struct
    {
        const char* Text;
        const char* Expected;
    } Cases[] = {
        {R"({"a": 1, "a": 2})", "byte 9 (line 1, column 10): duplicate key \"a\""},
        {R"({"name": 1, "Name": 2})", "byte 12 (line 1, column 13): duplicate key \"Name\" (the object has "
                                      "\"name\" already; keys ignore case)"},
        {"{\"x\": [{\"k\": 1},\n {\"k\": 1, \"K\": {}}]}", "(line 2, column 11): duplicate key \"K\""},
        {R"({"s": "a: \"b\"", "t": {"u": 1}, "\u0074": 2})",
         "byte 33 (line 1, column 34): duplicate key \"t\""},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Text);
        TSharedPtr<FJsonValue> Value;
        const TSharedRef<TJsonReader<>> Reader =
            TJsonReaderFactory<>::CreateWithUniqueKeys(FString(Case.Text));
        EXPECT_FALSE(FJsonSerializer::Deserialize(Reader, Value));
        EXPECT_FALSE(Value);
        EXPECT_NE(Reader->GetErrorMessage().ToUtf8().find(Case.Expected), std::string::npos)
            << Reader->GetErrorMessage().ToUtf8();
        // The default reading still takes it, the last key winning.
        EXPECT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(FString(Case.Text)), Value));
    }

    TSharedPtr<FJsonValue> Value;
    // The explicit length of 10 keeps the two NULs, at which a constructor taking only a pointer
    // would stop. The object fills bytes 0 to 7, so the first NUL is byte 8.
    const TSharedRef<TJsonReader<>> Nul =
        TJsonReaderFactory<>::CreateWithUniqueKeys(FString(std::u16string(u"{\"a\": 1}\0\0", 10)));
    EXPECT_FALSE(FJsonSerializer::Deserialize(Nul, Value));
    EXPECT_NE(Nul->GetErrorMessage().ToUtf8().find("byte 8 (line 1, column 9): a NUL character"),
              std::string::npos)
        << Nul->GetErrorMessage().ToUtf8();

    // Equal keys in different objects, and equal values, are fine.
    EXPECT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::CreateWithUniqueKeys(
                                                 FString(R"({"a": {"a": "a"}, "b": [{"a": 1}, {"a": 2}]})")),
                                             Value));
}

TEST(JsonFileReaderTest, NamesTheFaultOfTheFileWithoutItsName)
{
    // Bytes is a std::string so that it can hold NULs, and the rows containing them pass their
    // length. The four bytes of the UTF-16 row are { and }, each followed by a zero byte.
    const struct
    {
        const char* Name;
        std::string Bytes;
        const char* Expected;
    } Cases[] = {
        {"syntax", "{\"a\": }", "malformed JSON at byte 6 (line 1, column 7): "},
        {"repeated key", "{\"a\": 1, \"A\": 2}",
         "malformed JSON at byte 9 (line 1, column 10): duplicate key \"A\""},
        {"UTF-16 without a mark", std::string("{\0}\0", 4), "the text is UTF-16 without a byte-order mark"},
        {"NUL byte", std::string("{}\0", 3), "the text holds a NUL byte (byte 2)"},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        TSharedPtr<FJsonValue> Value;
        FString Error;
        EXPECT_FALSE(FJsonFileReader::ReadBytes(reinterpret_cast<const uint8*>(Case.Bytes.data()),
                                                static_cast<int32>(Case.Bytes.size()), Value, Error));
        EXPECT_FALSE(Value);
        // The message has to begin with the fault itself, which leaves room for the caller to put
        // a file name in front.
        EXPECT_TRUE(Error.ToUtf8().starts_with(Case.Expected)) << Error.ToUtf8();
    }
    TSharedPtr<FJsonValue> Value;
    FString Error;
    // Starts with the UTF-8 byte-order mark, which must be skipped and not treated as content. The
    // last hex escape ends at the brace because that is not a hex digit.
    const std::string Good = "\xEF\xBB\xBF{\"a\": [1]}";
    ASSERT_TRUE(FJsonFileReader::ReadBytes(reinterpret_cast<const uint8*>(Good.data()),
                                           static_cast<int32>(Good.size()), Value, Error))
        << Error.ToUtf8();
    EXPECT_EQ(Value->AsObject()->GetArrayField(FString("a")).Num(), 1);
    // A file that cannot be opened has a result of its own, so callers can tell it from one with
    // bad content.
    EXPECT_EQ(FJsonFileReader::ReadFile(FString("/nonexistent/level.json"), Value, Error),
              FJsonFileReader::EResult::CannotRead);
}

TEST(JsonObjectTest, MissingOrWrongTypedFieldsGiveDefaults)
{
    const TSharedPtr<FJsonObject> Root =
        ObjectOf(R"({"s": "text", "n": 5, "b": true, "arr": [1], "obj": {"k": 1}, "nil": null})");
    // Each loop names the fields that do not fit the type asked for; here only arr is left out. No
    // other value is wrapped into an array.
    for (const char* Name : {"missing", "s", "n", "b", "obj", "nil"})
    {
        SCOPED_TRACE(Name);
        EXPECT_TRUE(Root->GetArrayField(FString(Name)).IsEmpty());
        const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
        EXPECT_FALSE(Root->TryGetArrayField(FString(Name), Array));
    }
    for (const char* Name : {"missing", "s", "n", "b", "arr", "nil"})
    {
        SCOPED_TRACE(Name);
        // A miss gives a null pointer here, while GetArrayField gives an empty array, so callers
        // must check before they use the object.
        EXPECT_FALSE(Root->GetObjectField(FString(Name)));
        const TSharedPtr<FJsonObject>* Object = nullptr;
        EXPECT_FALSE(Root->TryGetObjectField(FString(Name), Object));
    }
    // n and b are left out because numbers and booleans convert into each other. The string s
    // stays in, as "text" is neither a number nor a boolean.
    for (const char* Name : {"missing", "s", "arr", "obj", "nil"})
    {
        SCOPED_TRACE(Name);
        EXPECT_EQ(Root->GetNumberField(FString(Name)), 0.0);
        EXPECT_EQ(Root->GetIntegerField(FString(Name)), 0);
        EXPECT_FALSE(Root->GetBoolField(FString(Name)));
        double Number = -1.0;
        EXPECT_FALSE(Root->TryGetNumberField(FString(Name), Number));
        bool bValue = true;
        EXPECT_FALSE(Root->TryGetBoolField(FString(Name), bValue));
    }
    // Strings, numbers and booleans all have a text form, so only the remaining kinds fail.
    for (const char* Name : {"missing", "arr", "obj", "nil"})
    {
        SCOPED_TRACE(Name);
        EXPECT_TRUE(Root->GetStringField(FString(Name)).IsEmpty());
        FString Text(u"kept");
        EXPECT_FALSE(Root->TryGetStringField(FString(Name), Text));
    }
    EXPECT_FALSE(Root->TryGetField(FString("missing")));
    EXPECT_TRUE(Root->GetField(FString("missing"))->IsNull()) << "never null, so chained calls are safe";
    // GetField with a type does not convert: the field exists, but as a string, so asking for a
    // number gives the null value.
    EXPECT_TRUE(Root->GetField(FString("s"), EJson::Number)->IsNull());
    EXPECT_EQ(Root->GetField<EJson::String>(FString("s"))->AsString().ToUtf8(), "text");
}

TEST(JsonObjectTest, ScalarsConvertAsTheEngineConvertsThem)
{
    const TSharedPtr<FJsonObject> Root = ObjectOf(
        R"({"n": 5, "f": 0.25, "zero": 0, "t": true, "num": "12.5", "word": "True", "x": "12a", "half": 2.5,
            "neg": -2.5, "huge": 3e9, "list": ["a", "b"], "mixed": ["a", [1]]})");
    EXPECT_EQ(Root->GetStringField(FString("n")).ToUtf8(), "5");
    EXPECT_EQ(Root->GetStringField(FString("f")).ToUtf8(), "0.25");
    EXPECT_EQ(Root->GetStringField(FString("t")).ToUtf8(), "true");
    EXPECT_EQ(Root->GetNumberField(FString("num")), 12.5);
    EXPECT_EQ(Root->GetNumberField(FString("x")), 0.0) << "only a string that is all number converts";
    EXPECT_EQ(Root->GetNumberField(FString("t")), 1.0);
    EXPECT_TRUE(Root->GetBoolField(FString("word")));
    EXPECT_TRUE(Root->GetBoolField(FString("n")));
    EXPECT_FALSE(Root->GetBoolField(FString("zero")));
    bool bValue = false;
    // "12a" is neither a boolean word nor wholly a number, so there is nothing to convert.
    EXPECT_FALSE(Root->TryGetBoolField(FString("x"), bValue));

    int32 Integer = 0;
    EXPECT_TRUE(Root->TryGetNumberField(FString("half"), Integer));
    EXPECT_EQ(Integer, 3) << "rounded half away from zero";
    EXPECT_TRUE(Root->TryGetNumberField(FString("neg"), Integer));
    EXPECT_EQ(Integer, -3);
    // 3e9 is above 2147483647, the largest int32. The call reports failure instead of wrapping or
    // clamping, and the same number fits the int64 below.
    EXPECT_FALSE(Root->TryGetNumberField(FString("huge"), Integer)) << "out of range";
    int64 Wide = 0;
    EXPECT_TRUE(Root->TryGetNumberField(FString("huge"), Wide));
    EXPECT_EQ(Wide, 3000000000);

    TArray<FString> Strings;
    EXPECT_TRUE(Root->TryGetStringArrayField(FString("list"), Strings));
    EXPECT_EQ(Strings, (TArray<FString>{FString("a"), FString("b")}));
    // One element that is not a scalar makes the whole call fail; it is not skipped.
    EXPECT_FALSE(Root->TryGetStringArrayField(FString("mixed"), Strings));
}

TEST(JsonSerializerTest, WritesCompactTextThatReadsBack)
{
    const TSharedPtr<FJsonObject> Root = MakeShared<FJsonObject>();
    Root->SetStringField(FString("s"), FString(u"a\"b\\\n\t\u0001\u00e9"));
    Root->SetNumberField(FString("i"), 3);
    Root->SetNumberField(FString("f"), -0.1);
    Root->SetNumberField(FString("big"), 1e20);
    // JSON has no notation for infinity, so null is written in its place.
    Root->SetNumberField(FString("inf"), std::numeric_limits<double>::infinity());
    Root->SetBoolField(FString("b"), false);
    Root->SetField(FString("z"), MakeShared<FJsonValueNull>());
    Root->SetArrayField(FString("a"),
                        {MakeShared<FJsonValueNumber>(1), MakeShared<FJsonValueString>(FString("x"))});
    Root->SetObjectField(FString("o"), MakeShared<FJsonObject>());

    FString Text;
    ASSERT_TRUE(FJsonSerializer::Serialize(Root, Text));
    // The fields must come out in the order they were set, and whole numbers such as 3 without a
    // fraction.
    EXPECT_TRUE(
        Text.Equals(FString(u"{\"s\":\"a\\\"b\\\\\\n\\t\\u0001\u00e9\",\"i\":3,\"f\":-0.1,\"big\":1e+20,"
                            u"\"inf\":null,\"b\":false,\"z\":null,\"a\":[1,\"x\"],\"o\":{}}"),
                    ESearchCase::CaseSensitive))
        << Text.ToUtf8();

    const FParsed Parsed = ParseObject(Text);
    ASSERT_TRUE(Parsed.bOk) << Parsed.Error;
    FString Again;
    // Compares text with text, since the infinity has already become null and the objects
    // themselves would differ.
    ASSERT_TRUE(FJsonSerializer::Serialize(Parsed.Object, Again));
    EXPECT_TRUE(Again.Equals(Text, ESearchCase::CaseSensitive)) << Again.ToUtf8();

    // A null object is refused, not written as null.
    EXPECT_FALSE(FJsonSerializer::Serialize(TSharedPtr<FJsonObject>(), Text));
}

TEST(JsonSerializerTest, PrettyWriterIndentsWithTabs)
{
    const TSharedPtr<FJsonObject> Root = ObjectOf(R"({"a": [1, {}], "e": []})");
    // The text already there must survive, because the writer appends to the string it is given.
    // It works through a pointer, so the string has to outlive it.
    FString Text(u"prefix ");
    const TSharedRef<TJsonWriter<>> Writer = TJsonWriterFactory<>::Create(&Text);
    ASSERT_TRUE(FJsonSerializer::Serialize(Root, Writer));
    EXPECT_TRUE(Writer->Close());
    // Each level adds one tab, and empty arrays and objects stay on one line without a break
    // inside.
    EXPECT_EQ(Text.ToUtf8(), "prefix {\n\t\"a\": [\n\t\t1,\n\t\t{}\n\t],\n\t\"e\": []\n}");

    FString Compact;
    // The same object with the condensed policy gives no whitespace at all, so the layout depends
    // on the writer and not on the data.
    ASSERT_TRUE(FJsonSerializer::Serialize(
        Root, TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Compact)));
    EXPECT_EQ(Compact.ToUtf8(), "{\"a\":[1,{}],\"e\":[]}");
}
