#pragma once
// One device operation at a time on the window thread. While an operation runs (or waits
// for the answer to one of its questions), the events that would start another (a newly
// linked door station, the reader-scan and trace timers) leave their work for later: it
// runs once, in order, after the last running operation has ended.

#include <functional>

class QObject;

class TOperationGate
{
public:
    // An operation runs.
    static bool Busy();
    // Runs action now when no operation runs; otherwise after the running one has ended,
    // from the event loop.
    static void RunWhenIdle(std::function<void()> action);
};

// Marks an operation running for its lifetime; scopes nest.
class TBusyScope
{
public:
    TBusyScope();
    ~TBusyScope();
    TBusyScope(const TBusyScope &) = delete;
    TBusyScope &operator=(const TBusyScope &) = delete;
};

// A slot for a timer, or any signal whose handler starts a device operation: runs action as
// a user action (RunUiAction) when no operation runs; while one runs, once after it has
// ended, however often the signal came meanwhile. Nothing runs once receiver has gone.
std::function<void()> WhenIdleSlot(QObject *receiver, std::function<void()> action);
