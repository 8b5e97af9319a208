#pragma once
// Every user action (click, menu, timer, dialog OK) runs through RunUiAction, so that no
// exception crosses Qt's own frames: the silent abort is dropped, any other error is shown.

#include <functional>
#include <utility>

// Runs action; returns false when it ended by an exception (silent abort or error).
bool RunUiAction(const std::function<void()> &action);

// A slot for connect() that runs f through RunUiAction.
template <class F>
auto UiSlot(F &&f)
{
    return [f = std::forward<F>(f)](auto &&...) { RunUiAction(f); };
}
