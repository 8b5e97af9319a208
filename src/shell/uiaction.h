#pragma once
// Every user action (click, menu, timer, dialog OK) runs through RunUiAction, so that no
// exception crosses Qt's own frames: the silent abort is dropped, any other error is shown.
// It holds the operation gate (TBusyScope) from the action's start to its end, questions,
// file dialogs and message boxes included: what runs on its own (a newly linked station's
// read, the reader polls, the trace timer) waits until the action is over.

#include <functional>
#include <utility>

class QObject;

// Runs action; returns false when it ended by an exception (silent abort or error).
bool RunUiAction(const std::function<void()> &action);

// A timer's tick or another event that comes on its own: runs action as a user action when
// the gate is free for owner (TOperationGate::FreeFor), otherwise lets the tick go (false).
bool RunUiTick(const QObject *owner, const std::function<void()> &action);

// Runs action as a user action once the gate is free for owner: at once when it is, else
// after the actions under way have ended. Nothing runs once owner has gone.
void RunWhenFree(QObject *owner, std::function<void()> action);

// A slot for connect() that runs f through RunUiAction.
template <class F>
auto UiSlot(F &&f)
{
    return [f = std::forward<F>(f)](auto &&...) { RunUiAction(f); };
}
