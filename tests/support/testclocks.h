#pragma once
// Clocks a test hands to a bus (TBusDeviceLink, TBusChannel) in place of the tick counter.

#include "bus/busclock.h"

#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <mutex>

// Real time at first; from SetRate on it runs that many times faster (or slower), without
// a jump. A bus whose station is gone only waits out time-outs: on a fast clock they pass
// sooner, and what the bus does meanwhile stays the same. It starts just before the 32-bit
// wrap-around, so that every bus run on it crosses the wrap.
class TRateBusClock : public TBusClock
{
public:
    explicit TRateBusClock(double rate = 1.0, quint32 origin = 0xFFFFF000u)
        : FBaseTick(origin), FRate(rate) {}

    quint32 Now() const override
    {
        std::lock_guard guard(FLock);
        return NowLocked();
    }

    void SetRate(double rate)
    {
        std::lock_guard guard(FLock);
        FBaseTick = NowLocked();
        FBaseTime = Clock::now();
        FRate = rate;
    }

private:
    using Clock = std::chrono::steady_clock;

    quint32 NowLocked() const
    {
        const double realMs = std::chrono::duration<double, std::milli>(Clock::now() - FBaseTime).count();
        return FBaseTick + quint32(qint64(realMs * FRate));
    }

    mutable std::mutex FLock;
    Clock::time_point FBaseTime = Clock::now();
    quint32 FBaseTick;
    double FRate;
};

// Stands still until the test moves it on.
class TManualBusClock : public TBusClock
{
public:
    explicit TManualBusClock(quint32 start = 0xFFFFFF00u) : FNow(start) {}

    quint32 Now() const override { return FNow; }
    void Advance(quint32 ms) { FNow += ms; }

private:
    std::atomic<quint32> FNow;
};
