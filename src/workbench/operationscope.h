#pragma once
// A device operation started from a workbench page: RunOperation, and on the way out the
// progress bar and tip of the bottom bar are hidden again.

#include "bus/devicelink.h"
#include "i18n/textcatalogue.h"
#include "shell/messagehelpers.h"
#include "shell/operationrun.h"
#include "shell/silentabort.h"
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

// A device button pressed while no door station is linked says so and ends the action.
inline void RequireLinkedStation(TWorkbenchContext &context)
{
    if (context.Link().DeviceLinked())
        return;
    ShowInfo(Text(u"APP_NoDeviceLinked"));
    Abort();
}
