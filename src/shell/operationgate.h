#pragma once
// Whether the window is in the middle of a device operation: one runs on the worker, or
// the user is answering one of its questions (a save dialog, the card view before a
// restore). The events that would start another operation look at this state: a newly
// linked door station waits for Idle, the reader-scan and trace timers let their tick go.
// The window disables what would change the record while an operation runs.

#include <QObject>

class TOperationGate : public QObject
{
    Q_OBJECT
public:
    static TOperationGate &Instance();

    // An operation runs or one of its questions is open.
    static bool Busy();
    // An operation runs on the worker.
    static bool OperationRunning();

signals:
    // An operation started (true) or the last one ended (false).
    void OperationRunningChanged(bool running);
    // Nothing is busy any more; sent from the event loop once the last scope has ended.
    void Idle();

private:
    friend class TBusyScope;
    void Enter(bool operation);
    void Leave(bool operation);

    int FBusy = 0;
    int FRunning = 0;
};

// Marks the window busy for its lifetime (an operation with runsOperation, otherwise one of
// its questions); scopes nest.
class TBusyScope
{
public:
    explicit TBusyScope(bool runsOperation = false);
    ~TBusyScope();
    TBusyScope(const TBusyScope &) = delete;
    TBusyScope &operator=(const TBusyScope &) = delete;

private:
    bool FRunsOperation;
};
