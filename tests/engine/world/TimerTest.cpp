/*
 * Drives a timer manager by hand with chosen time steps and checks which callbacks run, in which
 * order and how often. Callbacks append to the fixture's log or to local counters, either as
 * lambdas or through a method of a test object, and the tests compare the result with the due
 * times worked out beforehand. A handle stands for one timer at a time, so setting it again
 * replaces its timer. Nothing fires until Tick is called, and a timer set inside a callback waits
 * for the Tick after that.
 */
#include "EngineTestFixture.h"
#include "Reflection.h"
#include "TimerManager.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class UTimerTestTarget : public UObject
{
    DECLARE_CLASS(UTimerTestTarget, UObject)
public:
    // Has to be set before Fire runs, which uses it without a check; MakeTarget does so.
    std::vector<std::string>* Log = nullptr;
    std::string Name;
    void Fire() { Log->push_back(Name); }
};

IMPLEMENT_CLASS(UTimerTestTarget, "/Script/QuobelTests")
void UTimerTestTarget::RegisterClass(TClassBuilder<UTimerTestTarget>&) {}

class TimerTest : public FEngineTest
{
protected:
    UTimerTestTarget* MakeTarget(const char* Name)
    {
        UTimerTestTarget* Target = NewObject<UTimerTestTarget>();
        Target->Log = &Log;
        Target->Name = Name;
        return Target;
    }
    // The closure keeps the bare pointer What and the fixture, so pass a string that outlives the
    // timer, such as a literal.
    std::function<void()> Note(const char* What)
    {
        return [this, What] { Log.push_back(What); };
    }

    FTimerManager Timers;
    std::vector<std::string> Log;
};

TEST_F(TimerTest, DueTimersFireInDueTimeOrderAndTiesInSetOrder)
{
    FTimerHandle A, B, C, D;
    Timers.SetTimer(A, Note("A"), 0.3f);
    Timers.SetTimer(B, Note("B"), 0.1f);
    Timers.SetTimer(C, MakeTarget("C"), &UTimerTestTarget::Fire, 0.3f);
    // The last argument is the delay of the first call and replaces the rate for it: D is due at
    // 0.1, level with B, and not at 5.
    Timers.SetTimer(D, Note("D"), 5.f, false, 0.1f);
    Timers.Tick(0.05f);
    EXPECT_THAT(Log, IsEmpty());
    // Four timers are overdue at once. B and D at 0.1 come before A and C at 0.3, and each pair
    // keeps the order it was set in.
    Timers.Tick(1.f);
    EXPECT_THAT(Log, ElementsAre("B", "D", "A", "C"));
    EXPECT_FALSE(Timers.TimerExists(A)) << "a one-shot timer is gone once it fired";
    EXPECT_FALSE(Timers.IsTimerActive(A));
}

TEST_F(TimerTest, ZeroRateClearsAndResettingAHandleReplacesItsTimer)
{
    FTimerHandle Handle;
    Timers.SetTimer(Handle, Note("first"), 1.f);
    ASSERT_TRUE(Timers.IsTimerActive(Handle));
    Timers.SetTimer(Handle, Note("second"), 2.f);
    EXPECT_EQ(Timers.NumTimers(), 1);
    EXPECT_FLOAT_EQ(Timers.GetTimerRate(Handle), 2.f);
    Timers.Tick(0.5f);
    EXPECT_FLOAT_EQ(Timers.GetTimerElapsed(Handle), 0.5f);
    EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(Handle), 1.5f);
    // The two steps add up to 0.5 + 1.5 = 2, exactly the due time, which is late enough to fire.
    Timers.Tick(1.5f);
    EXPECT_THAT(Log, ElementsAre("second"));

    Timers.SetTimer(Handle, Note("looping"), 1.f, true);
    // A rate of zero takes away the looping timer the handle held and also resets the handle.
    Timers.SetTimer(Handle, Note("never"), 0.f);
    EXPECT_FALSE(Handle.IsValid());
    EXPECT_EQ(Timers.NumTimers(), 0);
    Timers.SetTimer(Handle, Note("never"), -1.f);
    EXPECT_FALSE(Handle.IsValid());
    Timers.ClearTimer(Handle); // clearing an invalid handle is harmless
    // With no timer behind the handle, -1 is the answer rather than 0, which could mean due now.
    EXPECT_EQ(Timers.GetTimerRemaining(Handle), -1.f);
}

TEST_F(TimerTest, LoopTimerCatchesUpWithinABound)
{
    FTimerHandle Loop, Fast;
    int32 Loops = 0;
    int32 FastCalls = 0;
    Timers.SetTimer(
        Loop, [&Loops] { ++Loops; }, 0.1f, true);
    Timers.Tick(1.f);
    EXPECT_EQ(Loops, 10);
    // The total is 1.25, so the calls for 1.1 and 1.2 are made. The next is due at 1.3, counted
    // from the due times and not from the Tick, which leaves 0.05.
    Timers.Tick(0.25f);
    EXPECT_EQ(Loops, 12);
    EXPECT_NEAR(Timers.GetTimerRemaining(Loop), 0.05f, 1e-4f) << "the cadence is kept";

    Timers.SetTimer(
        Fast, [&FastCalls] { ++FastCalls; }, 1e-6f, true);
    // One second would hold about a million calls at this rate. The Tick stops at the limit, and
    // the timer stays active.
    Timers.Tick(1.f);
    EXPECT_EQ(FastCalls, FTimerManager::MaxLoopCallsPerTick);
    EXPECT_TRUE(Timers.IsTimerActive(Fast));
}

TEST_F(TimerTest, TimerOfAGoneObjectNeverFiresAndIsDropped)
{
    FTimerHandle Handle;
    UTimerTestTarget* Target = MakeTarget("gone");
    Timers.SetTimer(Handle, Target, &UTimerTestTarget::Fire, 0.1f, true);
    Target->MarkPendingKill();
    Timers.Tick(1.f);
    EXPECT_THAT(Log, IsEmpty());
    EXPECT_FALSE(Timers.TimerExists(Handle));

    // Once the object is collected too.
    Target = MakeTarget("collected");
    Timers.SetTimer(Handle, FTimerDelegate::CreateUObject(Target, &UTimerTestTarget::Fire), 0.1f);
    Target->MarkPendingKill();
    // Target may no longer exist after this, so nothing below reads it.
    Engine->CollectGarbage();
    Timers.Tick(1.f);
    EXPECT_THAT(Log, IsEmpty());
}

TEST_F(TimerTest, TimerSetInACallbackWaitsForTheNextTick)
{
    FTimerHandle Outer, Inner, Self;
    Timers.SetTimer(
        Outer,
        [&]
        {
            Log.push_back("outer");
            // A first delay of zero makes the timer due at once, yet it must not join the Tick
            // that is running.
            Timers.SetTimer(Inner, Note("inner"), 0.5f, false, 0.f);
        },
        0.1f);
    // A loop timer that resets its own handle: the new timer waits too.
    Timers.SetTimer(
        Self,
        [&]
        {
            Log.push_back("self");
            // Replaces the timer whose callback is running. The old 0.2 loop would have had
            // further calls within this Tick; they must not come.
            Timers.SetTimer(Self, Note("self again"), 0.01f);
        },
        0.2f, true);
    Timers.Tick(1.f);
    EXPECT_THAT(Log, ElementsAre("outer", "self"));
    Timers.Tick(0.01f);
    EXPECT_THAT(Log, ElementsAre("outer", "self", "inner", "self again"));
}

TEST_F(TimerTest, PausedTimerKeepsItsRemainingTime)
{
    FTimerHandle Handle;
    Timers.SetTimer(Handle, Note("fired"), 1.f);
    Timers.Tick(0.25f);
    Timers.PauseTimer(Handle);
    EXPECT_TRUE(Timers.IsTimerPaused(Handle));
    EXPECT_FALSE(Timers.IsTimerActive(Handle));
    Timers.Tick(5.f);
    EXPECT_THAT(Log, IsEmpty());
    Timers.UnPauseTimer(Handle);
    EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(Handle), 0.75f);
    // The 0.25 before the pause and this 0.75 make up the full second; the 5 seconds spent paused
    // do not count.
    Timers.Tick(0.75f);
    EXPECT_THAT(Log, ElementsAre("fired"));
}

// Callbacks that clear, pause and unpause other timers due in the same Tick: what is cleared or paused
// does not fire, what is unpaused and due fires in its place in the order.
TEST_F(TimerTest, TimersChangedByCallbacksKeepTheOrderOfTheTick)
{
    FTimerHandle A, B, C, D, E;
    // The times here are sums of powers of two, which floats hold exactly, so the ties at 0.5 are
    // real ties.
    Timers.SetTimer(
        A,
        [&]
        {
            Log.push_back("A");
            Timers.ClearTimer(C);
            Timers.PauseTimer(B);
        },
        0.125f);
    Timers.SetTimer(B, Note("B"), 0.375f);
    Timers.SetTimer(C, Note("C"), 0.5f);
    Timers.SetTimer(D, Note("D"), 0.5f);
    bool bFirst = true;
    Timers.SetTimer(
        E,
        [&]
        {
            Log.push_back("E");
            // Only the first of E's two calls, at 0.25, unpauses B.
            if (std::exchange(bFirst, false))
                Timers.UnPauseTimer(B);
        },
        0.25f, true);
    Timers.Tick(0.5f);
    // C was cleared by A. B is back in time to fire before D. At 0.5 both D and E are due, and D
    // goes first as it was set first.
    EXPECT_THAT(Log, ElementsAre("A", "E", "B", "D", "E"));
    EXPECT_EQ(Timers.NumTimers(), 1);
}

TEST_F(TimerTest, ManyTimersDueInOneTickFireInDueOrderThenSetOrder)
{
    // Each timer needs its own handle, since setting one again would replace its timer.
    std::vector<FTimerHandle> Handles(200);
    std::vector<std::pair<int32, int32>> Expected; // (due step, set index)
    std::vector<int32> Fired;
    for (int32 Index = 0; Index < 200; ++Index)
    {
        // Steps run from 1 to 16 in a scattered order: indices 0, 1, 2, 3 give 1, 6, 11, 16. With
        // 200 timers on 16 steps, each step is shared by at least 12.
        const int32 Step = (Index * 37) % 16 + 1;
        Expected.emplace_back(Step, Index);
        Timers.SetTimer(
            Handles[static_cast<size_t>(Index)], [&Fired, Index] { Fired.push_back(Index); },
            static_cast<float>(Step) / 16.f);
    }
    // Pairs sort by step and then by index, which is the due order with ties in set order.
    std::sort(Expected.begin(), Expected.end());
    Timers.Tick(1.f);
    std::vector<int32> Order;
    for (const auto& [Step, Index] : Expected)
        Order.push_back(Index);
    EXPECT_EQ(Fired, Order);
    EXPECT_EQ(Timers.NumTimers(), 0);
}
} // namespace
