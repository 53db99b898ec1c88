/*
 * Checks that the log device stores lines, passes them to listeners, searches them and echoes them
 * to standard error. A line is stored first and then handed to the listeners in the order they
 * were added, and a listener may log again before the outer call is done. UE_LOG and GLog name no
 * device and reach the log of the innermost live FCoreContext, so those checks depend on object
 * lifetime.
 */
#include "CoreContext.h"
#include "Logging.h"

#include <gtest/gtest.h>

TEST(LogTest, StoresLinesAndTellsListeners)
{
    FOutputDevice Log;
    std::vector<std::string> Heard;
    Log.AddListener([&](const FLogLine& Line)
                    { Heard.push_back(Line.Category.ToUtf8() + " " + Line.Message.ToUtf8()); });
    Log.Serialize(FString("LogEngine"), ELogVerbosity::Warning, FString("Door Is Locked"));
    // Logf is given neither category nor verbosity, so the line gets LogTemp and Log.
    Log.Logf(u"%s opened after %d tries", u"Gate", 3);

    ASSERT_EQ(Log.GetLines().size(), 2u);
    EXPECT_EQ(Log.GetLines()[0].Verbosity, ELogVerbosity::Warning);
    EXPECT_EQ(Log.GetLines()[1].Category.ToUtf8(), "LogTemp");
    EXPECT_EQ(Log.GetLines()[1].Verbosity, ELogVerbosity::Log);
    EXPECT_EQ(Heard,
              (std::vector<std::string>{"LogEngine Door Is Locked", "LogTemp Gate opened after 3 tries"}));
    // The search ignores case: "door is" matches "Door Is Locked".
    EXPECT_TRUE(Log.Contains(FString("door is")));
    EXPECT_FALSE(Log.Contains(FString("LogEngine"))) << "only messages are searched";
    Log.Clear();
    EXPECT_FALSE(Log.Contains(FString("door")));
}

TEST(LogTest, ListenerMayLogInTurn)
{
    FOutputDevice Log;
    Log.AddListener(
        [&](const FLogLine& Line)
        {
            // The echo is sent to this listener too, so the category check is what ends the
            // recursion after one level.
            if (Line.Category == FString("LogTemp"))
                Log.Serialize(FString("LogEcho"), ELogVerbosity::Log, Line.Message + FString(" again"));
        });
    // Runs after the first listener has grown the buffer: the line it gets must still be whole.
    std::vector<std::string> Heard;
    Log.AddListener([&](const FLogLine& Line) { Heard.push_back(Line.Message.ToUtf8()); });
    for (int32 Index = 0; Index < 100; ++Index)
        Log.Log(u"line");
    ASSERT_EQ(Log.GetLines().size(), 200u);
    EXPECT_EQ(Log.GetLines()[1].Message.ToUtf8(), "line again");
    ASSERT_EQ(Heard.size(), 200u);
    // The echo passes through both listeners before the outer call reaches the second one, so it
    // is heard first although it is stored second.
    EXPECT_EQ(Heard[0], "line again");
    EXPECT_EQ(Heard[1], "line");
}

TEST(LogTest, UeLogFormatsIntoTheCurrentInstancesLog)
{
    FCoreContext Outer;
    {
        FCoreContext Inner;
        UE_LOG(LogEngine, Error, u"%s has %d keys", u"Player", 2);
        UE_LOG(LogTemp, NoLogging, u"dropped");
        GLog->Log(u"plain");
        ASSERT_EQ(Inner.GetLog().GetLines().size(), 2u);
        const FLogLine& Line = Inner.GetLog().GetLines()[0];
        EXPECT_EQ(Line.Category.ToUtf8(), "LogEngine");
        EXPECT_EQ(Line.Verbosity, ELogVerbosity::Error);
        EXPECT_EQ(Line.Message.ToUtf8(), "Player has 2 keys");
    }
    // Inner has been destroyed by now, which makes Outer current again.
    UE_LOG(LogTemp, Log, u"back");
    EXPECT_TRUE(Outer.GetLog().Contains(FString("back")));
    EXPECT_FALSE(Outer.GetLog().Contains(FString("plain")));
}

TEST(LogTest, EchoesToStandardErrorInTheEngineStyle)
{
    FOutputDevice Log;
    Log.Log(u"not echoed");
    Log.SetEchoToStderr(true);
    testing::internal::CaptureStderr();
    Log.Log(u"hello");
    Log.Serialize(FString("LogEngine"), ELogVerbosity::Warning, FString(u"caf\u00e9"));
    Log.Serialize(FString("LogAI"), ELogVerbosity::VeryVerbose, FString("x"));
    // A line at Log verbosity prints no verbosity name, while the other two do.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "LogTemp: hello\nLogEngine: Warning: caf\xC3\xA9\nLogAI: VeryVerbose: x\n");
}
