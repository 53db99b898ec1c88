#pragma once

#include "CoreUObject.h"

#include <functional>
#include <vector>

struct FTimerHandle
{
    uint64 Handle = 0;
    bool IsValid() const { return Handle != 0; }
    void Invalidate() { Handle = 0; }
    bool operator==(const FTimerHandle& Other) const { return Handle == Other.Handle; }
    bool operator!=(const FTimerHandle& Other) const { return Handle != Other.Handle; }
};

DECLARE_DELEGATE(FTimerDelegate)

// The world's timers. Due timers run in due-time order (ties in the order they were set) at the timer
// step of each frame. A timer bound to an object never fires once that object is gone.
class FTimerManager
{
public:
    // Rate <= 0 clears the timer. FirstDelay < 0 means "after Rate".
    void SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& Delegate, float Rate, bool bLoop = false,
                  float FirstDelay = -1.f);
    template <typename U>
    void SetTimer(FTimerHandle& InOutHandle, U* Object, void (U::*Method)(), float Rate, bool bLoop = false,
                  float FirstDelay = -1.f)
    {
        SetTimer(InOutHandle, FTimerDelegate::CreateUObject(Object, Method), Rate, bLoop, FirstDelay);
    }
    void SetTimer(FTimerHandle& InOutHandle, std::function<void()> Callback, float Rate, bool bLoop = false,
                  float FirstDelay = -1.f);
    FTimerHandle SetTimerForNextTick(const FTimerDelegate& Delegate);

    void ClearTimer(FTimerHandle& InOutHandle);
    void ClearAllTimersForObject(const UObject* Object);
    void ClearAllTimers();
    void PauseTimer(FTimerHandle Handle);
    void UnPauseTimer(FTimerHandle Handle);
    bool TimerExists(FTimerHandle Handle) const;
    // Set and not paused.
    bool IsTimerActive(FTimerHandle Handle) const;
    bool IsTimerPaused(FTimerHandle Handle) const;
    float GetTimerRate(FTimerHandle Handle) const;
    float GetTimerElapsed(FTimerHandle Handle) const;
    float GetTimerRemaining(FTimerHandle Handle) const;
    int32 NumTimers() const { return NumLive; }

    // Advances the timer clock and runs what is due. Timers set while it runs wait for the next call.
    void Tick(float DeltaTime);
    // How many times one loop timer may fire in one Tick (a tiny rate in a long step catches up this far).
    static constexpr int32 MaxLoopCallsPerTick = 1000;
    double GetTime() const { return Now; }

private:
    struct FTimer
    {
        uint64 Id = 0;    // the handle's value; 0 for a free slot
        uint64 Order = 0; // set order, to break ties
        FTimerDelegate Delegate;
        std::function<void()> Callback;
        float Rate = 0.f;
        bool bLoop = false;
        bool bPaused = false;
        bool bNextTick = false;
        double ExpireTime = 0.0;
        double PausedRemaining = 0.0;
        int32 CallsThisTick = 0;
        // Bumped whenever it is due at another time (fired, paused, unpaused): older entries of the due
        // list are stale.
        uint32 Generation = 0;
    };
    // A timer due in the Tick running, in the order they fire.
    struct FDue
    {
        double ExpireTime;
        uint64 Order;
        uint64 Id;
        uint32 Generation;
    };
    FTimer* Find(FTimerHandle Handle);
    const FTimer* Find(FTimerHandle Handle) const;
    void Add(FTimerHandle& InOutHandle, FTimer Timer, float Rate, float FirstDelay);
    void Free(FTimer& Timer);
    // Into the due list of the Tick running, when the timer is due in it.
    void PushIfDue(const FTimer& Timer);

    // Timers live in slots that do not move while others come and go; a handle names the slot and, to
    // tell apart the timers a slot has held, a serial number.
    std::vector<FTimer> Slots;
    std::vector<int32> FreeSlots;
    std::vector<FDue> Due;
    int32 NumLive = 0;
    double Now = 0.0;
    uint64 NextSerial = 1;
    uint64 NextOrder = 1;
    uint64 OrderLimit = 0;
    bool bTicking = false;
};
