#include "TimerManager.h"

#include "Logging.h"

#include <algorithm>
#include <cmath>

namespace
{
// Steps and rates are floats: a timer due within this much of the clock is due now, so that a rate that
// is a whole number of steps does not slip a frame through rounding.
constexpr double DueSlack = 1e-5;
} // namespace

namespace
{
constexpr uint64 SlotBits = 32;
constexpr uint64 SlotMask = (uint64(1) << SlotBits) - 1;

// The heap's order: the earliest due first, ties in set order.
bool DueLater(const auto& A, const auto& B)
{
    return A.ExpireTime > B.ExpireTime || (A.ExpireTime == B.ExpireTime && A.Order > B.Order);
}
} // namespace

FTimerManager::FTimer* FTimerManager::Find(FTimerHandle Handle)
{
    if (!Handle.IsValid())
        return nullptr;
    const uint64 Slot = Handle.Handle & SlotMask;
    if (Slot >= Slots.size() || Slots[Slot].Id != Handle.Handle)
        return nullptr;
    return &Slots[Slot];
}

const FTimerManager::FTimer* FTimerManager::Find(FTimerHandle Handle) const
{
    return const_cast<FTimerManager*>(this)->Find(Handle);
}

void FTimerManager::Add(FTimerHandle& InOutHandle, FTimer Timer, float Rate, float FirstDelay)
{
    size_t Slot;
    if (!FreeSlots.empty())
    {
        Slot = static_cast<size_t>(FreeSlots.back());
        FreeSlots.pop_back();
    }
    else
    {
        Slot = Slots.size();
        Slots.emplace_back();
    }
    Timer.Id = (NextSerial++ << SlotBits) | static_cast<uint64>(Slot);
    Timer.Order = NextOrder++;
    Timer.Rate = Rate;
    Timer.ExpireTime = Now + (FirstDelay >= 0.f ? FirstDelay : Rate);
    InOutHandle.Handle = Timer.Id;
    Slots[Slot] = std::move(Timer);
    ++NumLive;
}

void FTimerManager::Free(FTimer& Timer)
{
    const size_t Slot = static_cast<size_t>(Timer.Id & SlotMask);
    Timer = FTimer();
    FreeSlots.push_back(static_cast<int32>(Slot));
    --NumLive;
}

void FTimerManager::PushIfDue(const FTimer& Timer)
{
    if (!bTicking || Timer.bPaused || Timer.Order >= OrderLimit || Timer.ExpireTime > Now + DueSlack)
        return;
    Due.push_back(FDue{Timer.ExpireTime, Timer.Order, Timer.Id, Timer.Generation});
    std::push_heap(Due.begin(), Due.end(), [](const FDue& A, const FDue& B) { return DueLater(A, B); });
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& Delegate, float Rate,
                             bool bLoop, float FirstDelay)
{
    ClearTimer(InOutHandle);
    if (!(Rate > 0.f) || !std::isfinite(Rate))
        return;
    if (!Delegate.IsBound())
    {
        UE_LOG(LogEngine, Warning,
               TEXT("SetTimer: the delegate is not bound (or its object is gone); no timer set"));
        return;
    }
    FTimer Timer;
    Timer.Delegate = Delegate;
    Timer.bLoop = bLoop;
    Add(InOutHandle, std::move(Timer), Rate, FirstDelay);
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, std::function<void()> Callback, float Rate,
                             bool bLoop, float FirstDelay)
{
    ClearTimer(InOutHandle);
    if (!(Rate > 0.f) || !std::isfinite(Rate))
        return;
    if (!Callback)
    {
        UE_LOG(LogEngine, Warning, TEXT("SetTimer: empty callback; no timer set"));
        return;
    }
    FTimer Timer;
    Timer.Callback = std::move(Callback);
    Timer.bLoop = bLoop;
    Add(InOutHandle, std::move(Timer), Rate, FirstDelay);
}

FTimerHandle FTimerManager::SetTimerForNextTick(const FTimerDelegate& Delegate)
{
    FTimerHandle Handle;
    if (!Delegate.IsBound())
        return Handle;
    FTimer Timer;
    Timer.Delegate = Delegate;
    Timer.bNextTick = true;
    // Due at once: the next Tick runs it (one that is running now never does, by the set-order rule).
    Add(Handle, std::move(Timer), 0.f, 0.f);
    return Handle;
}

void FTimerManager::ClearTimer(FTimerHandle& InOutHandle)
{
    if (FTimer* Timer = Find(InOutHandle))
        Free(*Timer);
    InOutHandle.Invalidate();
}

void FTimerManager::ClearAllTimersForObject(const UObject* Object)
{
    if (!Object)
        return;
    for (FTimer& Timer : Slots)
        if (Timer.Id && Timer.Delegate.IsBoundToObject(Object))
            Free(Timer);
}

void FTimerManager::ClearAllTimers()
{
    for (FTimer& Timer : Slots)
        if (Timer.Id)
            Free(Timer);
}

void FTimerManager::PauseTimer(FTimerHandle Handle)
{
    if (FTimer* Timer = Find(Handle); Timer && !Timer->bPaused)
    {
        Timer->PausedRemaining = Timer->ExpireTime - Now;
        Timer->bPaused = true;
        ++Timer->Generation;
    }
}

void FTimerManager::UnPauseTimer(FTimerHandle Handle)
{
    if (FTimer* Timer = Find(Handle); Timer && Timer->bPaused)
    {
        Timer->ExpireTime = Now + Timer->PausedRemaining;
        Timer->bPaused = false;
        ++Timer->Generation;
        // Unpaused by a timer that fired: due now, it runs in this Tick like any other.
        PushIfDue(*Timer);
    }
}

bool FTimerManager::TimerExists(FTimerHandle Handle) const
{
    return Find(Handle) != nullptr;
}

bool FTimerManager::IsTimerActive(FTimerHandle Handle) const
{
    const FTimer* Timer = Find(Handle);
    return Timer && !Timer->bPaused;
}

bool FTimerManager::IsTimerPaused(FTimerHandle Handle) const
{
    const FTimer* Timer = Find(Handle);
    return Timer && Timer->bPaused;
}

float FTimerManager::GetTimerRate(FTimerHandle Handle) const
{
    const FTimer* Timer = Find(Handle);
    return Timer ? Timer->Rate : -1.f;
}

float FTimerManager::GetTimerRemaining(FTimerHandle Handle) const
{
    const FTimer* Timer = Find(Handle);
    if (!Timer)
        return -1.f;
    return static_cast<float>(Timer->bPaused ? Timer->PausedRemaining : Timer->ExpireTime - Now);
}

float FTimerManager::GetTimerElapsed(FTimerHandle Handle) const
{
    const FTimer* Timer = Find(Handle);
    if (!Timer)
        return -1.f;
    return Timer->Rate - GetTimerRemaining(Handle);
}

void FTimerManager::Tick(float DeltaTime)
{
    // A callback that ticks the timers again would run timers out of order.
    if (bTicking)
        return;
    if (DeltaTime > 0.f && std::isfinite(DeltaTime))
        Now += DeltaTime;
    bTicking = true;
    // Timers set from here on (in callbacks) wait for the next Tick.
    OrderLimit = NextOrder;
    // The timers due now, earliest first; one that fires again within this Tick goes back in.
    Due.clear();
    for (FTimer& Timer : Slots)
    {
        Timer.CallsThisTick = 0;
        if (Timer.Id)
            PushIfDue(Timer);
    }

    const auto Later = [](const FDue& A, const FDue& B) { return DueLater(A, B); };
    while (!Due.empty())
    {
        std::pop_heap(Due.begin(), Due.end(), Later);
        const FDue Next = Due.back();
        Due.pop_back();
        FTimer* Found = Find(FTimerHandle{Next.Id});
        // Cleared, paused or due at another time since it went in.
        if (!Found || Found->Generation != Next.Generation)
            continue;

        FTimer& Timer = *Found;
        if (!Timer.Callback && !Timer.Delegate.IsBound())
        {
            // Its object is gone: dropped without firing.
            Free(Timer);
            continue;
        }
        // Copies: the callback may set or clear timers, and this one with them.
        const FTimerDelegate Delegate = Timer.Delegate;
        const std::function<void()> Callback = Timer.Callback;
        if (Timer.bLoop)
        {
            Timer.ExpireTime += Timer.Rate;
            ++Timer.Generation;
            if (++Timer.CallsThisTick >= MaxLoopCallsPerTick && Timer.ExpireTime <= Now + DueSlack)
            {
                // Too far behind to catch up: resume on the rate's cadence after now.
                const double Behind = Now - Timer.ExpireTime;
                Timer.ExpireTime += (std::floor(Behind / Timer.Rate) + 1.0) * Timer.Rate;
                if (Timer.ExpireTime <= Now + DueSlack)
                    Timer.ExpireTime = Now + 2.0 * DueSlack;
            }
            PushIfDue(Timer);
        }
        else
            Free(Timer);

        if (Callback)
            Callback();
        else
            Delegate.ExecuteIfBound();
    }
    bTicking = false;
}
