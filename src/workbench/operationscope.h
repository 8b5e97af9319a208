#pragma once
// A device operation started from a workbench page: RunOperation, and on the way out the
// progress bar and tip of the bottom bar are hidden again.

#include "shell/operationrun.h"
#include "workbench/workbenchcontext.h"

#include <QScopeGuard>

// Hides the context's progress when the operation's scope ends.
inline std::function<void()> HidingProgressOf(TWorkbenchContext &context)
{
    return [&context] { context.HideProgress(); };
}

template <class F>
auto RunDeviceOperation(TWorkbenchContext &context, F &&operation) -> decltype(operation())
{
    return RunOperation(std::forward<F>(operation), HidingProgressOf(context));
}

// Runs operation, which changes the device's cards, as RunDeviceOperation does; afterwards,
// also when it failed part-way, the access summary is read again, so that the card count
// shown follows the cards.
template <class F>
void RunCardsChange(TWorkbenchContext &context, F &&operation)
{
    RunDeviceOperation(context, [&] {
        const auto reread = qScopeGuard([&] { context.AccessCardsChanged(); });
        operation();
    });
}
