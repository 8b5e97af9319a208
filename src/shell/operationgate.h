#pragma once
// Whether the window is in the middle of a user action: its questions, file dialogs, card
// views and message boxes, and the device operations it runs on the worker. RunUiAction
// holds the gate from the start of every action to its end, so no call site has to
// remember it. What would start another exchange or change the pages on its own waits:
// a newly linked door station and a change of the link wait for Idle, the reader-scan and
// trace timers let their tick go (RunUiTick).
//
// A dialog that an action opened (a card dialog, the settings) is a place of its own:
// ticks of its own timers run while nothing was started inside it, and everything behind
// it waits. The window disables what would change the record while an operation runs.
// Window thread only.

#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

class TOperationGate : public QObject
{
    Q_OBJECT
public:
    static TOperationGate &Instance();

    // A user action is under way (an operation runs or one of its questions is open).
    static bool Busy();
    // An operation runs on the worker.
    static bool OperationRunning();
    // A tick of owner's may run now: owner's window is the one the user works in (the
    // modal dialog on top, if any) and no action was started there that is still under way.
    static bool FreeFor(const QObject *owner);

signals:
    // An operation started (true) or the last one ended (false).
    void OperationRunningChanged(bool running);
    // Nothing is busy any more; sent from the event loop once the last scope has ended.
    void Idle();
    // A scope ended; sent from the event loop (a dialog's own ticks may be free again).
    void Released();

private:
    friend class TBusyScope;
    // The scope's place: the modal dialog on top when it began (none: the main window).
    void Enter(bool operation, QWidget *place);
    void Leave(bool operation);

    int FBusy = 0;
    int FRunning = 0;
    // The place of every open scope, innermost last.
    std::vector<QPointer<QWidget>> FPlaces;
};

// Marks the window busy for its lifetime (an operation with runsOperation, otherwise a user
// action or one of its questions); scopes nest.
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
