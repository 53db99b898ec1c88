#include "TimerManager.h"

#include "Logging.h"

#include <cmath>

namespace
{
// Steps and rates are floats: a timer due within this much of the clock is due now, so that a rate that
// is a whole number of steps does not slip a frame through rounding.
constexpr double DueSlack = 1e-5;
} // namespace

FTimerManager::FTimer* FTimerManager::Find(FTimerHandle Handle)
{
    if (!Handle.IsValid())
        return nullptr;
    return Timers.FindByPredicate([Handle](const FTimer& Timer) { return Timer.Id == Handle.Handle; });
}

const FTimerManager::FTimer* FTimerManager::Find(FTimerHandle Handle) const
{
    return const_cast<FTimerManager*>(this)->Find(Handle);
}

void FTimerManager::Add(FTimerHandle& InOutHandle, FTimer Timer, float Rate, float FirstDelay)
{
    Timer.Id = NextId++;
    Timer.Order = NextOrder++;
    Timer.Rate = Rate;
    Timer.ExpireTime = Now + (FirstDelay >= 0.f ? FirstDelay : Rate);
    InOutHandle.Handle = Timer.Id;
    Timers.Add(std::move(Timer));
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
    if (InOutHandle.IsValid())
        Timers.RemoveAll([Id = InOutHandle.Handle](const FTimer& Timer) { return Timer.Id == Id; });
    InOutHandle.Invalidate();
}

void FTimerManager::ClearAllTimersForObject(const UObject* Object)
{
    if (!Object)
        return;
    Timers.RemoveAll([Object](const FTimer& Timer) { return Timer.Delegate.IsBoundToObject(Object); });
}

void FTimerManager::ClearAllTimers()
{
    Timers.Empty();
}

void FTimerManager::PauseTimer(FTimerHandle Handle)
{
    if (FTimer* Timer = Find(Handle); Timer && !Timer->bPaused)
    {
        Timer->PausedRemaining = Timer->ExpireTime - Now;
        Timer->bPaused = true;
    }
}

void FTimerManager::UnPauseTimer(FTimerHandle Handle)
{
    if (FTimer* Timer = Find(Handle); Timer && Timer->bPaused)
    {
        Timer->ExpireTime = Now + Timer->PausedRemaining;
        Timer->bPaused = false;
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
    const uint64 OrderLimit = NextOrder;
    for (FTimer& Timer : Timers)
        Timer.CallsThisTick = 0;

    for (;;)
    {
        int32 Best = INDEX_NONE;
        for (int32 Index = 0; Index < Timers.Num(); ++Index)
        {
            const FTimer& Timer = Timers[Index];
            if (Timer.bPaused || Timer.Order >= OrderLimit || Timer.ExpireTime > Now + DueSlack)
                continue;
            if (Best == INDEX_NONE || Timer.ExpireTime < Timers[Best].ExpireTime ||
                (Timer.ExpireTime == Timers[Best].ExpireTime && Timer.Order < Timers[Best].Order))
                Best = Index;
        }
        if (Best == INDEX_NONE)
            break;

        FTimer& Timer = Timers[Best];
        if (!Timer.Callback && !Timer.Delegate.IsBound())
        {
            // Its object is gone: dropped without firing.
            Timers.RemoveAt(Best);
            continue;
        }
        // Copies: the callback may set or clear timers, which moves the array.
        const FTimerDelegate Delegate = Timer.Delegate;
        const std::function<void()> Callback = Timer.Callback;
        if (Timer.bLoop)
        {
            Timer.ExpireTime += Timer.Rate;
            if (++Timer.CallsThisTick >= MaxLoopCallsPerTick && Timer.ExpireTime <= Now + DueSlack)
            {
                // Too far behind to catch up: resume on the rate's cadence after now.
                const double Behind = Now - Timer.ExpireTime;
                Timer.ExpireTime += (std::floor(Behind / Timer.Rate) + 1.0) * Timer.Rate;
                if (Timer.ExpireTime <= Now + DueSlack)
                    Timer.ExpireTime = Now + 2.0 * DueSlack;
            }
        }
        else
            Timers.RemoveAt(Best);

        if (Callback)
            Callback();
        else
            Delegate.ExecuteIfBound();
    }
    bTicking = false;
}
