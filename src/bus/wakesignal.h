#pragma once
// A signal another thread raises to cut a blocking wait short: the bus thread waits on it
// together with the serial port, so a placed command or a stop request needs no polling.
// It stays raised until the waiting side consumes it, so a signal raised between two
// waits is not lost.

#include <condition_variable>
#include <mutex>

class TWakeSignal
{
public:
    TWakeSignal();
    ~TWakeSignal();
    TWakeSignal(const TWakeSignal &) = delete;
    TWakeSignal &operator=(const TWakeSignal &) = delete;

    // Raises the signal; safe from any thread.
    void Signal();
    // Clears the signal; true when it was raised.
    bool Consume();
    // Waits at most timeoutMs for the signal and consumes it; true when it came.
    bool Wait(int timeoutMs);
    // A descriptor that polls readable while the signal is raised (-1 where the platform
    // has none; waits on the port are then not cut short).
    int PollHandle() const { return FEventFd; }

private:
    int FEventFd = -1;
    // Used where there is no event descriptor.
    std::mutex FLock;
    std::condition_variable FRaised;
    bool FSignalled = false;
};
