#pragma once
// A device operation started from a workbench page: RunOperation with the workbench as its
// view (pages, page switches and Upload disabled, the progress bar with its Cancel button
// hidden again on the way out).

#include "bus/devicelink.h"
#include "i18n/textcatalogue.h"
#include "settings/programoptions.h"
#include "shell/messagehelpers.h"
#include "shell/operationrun.h"
#include "shell/silentabort.h"
#include "workbench/operations/safetycopy.h"
#include "workbench/workbenchcontext.h"

template <class F>
auto AwaitDeviceOperation(TWorkbenchContext &context, F &&operation)
{
    return AwaitOperation(std::forward<F>(operation), &context.OperationView());
}

template <class F>
auto RunDeviceOperation(TWorkbenchContext &context, F &&operation) -> decltype(operation())
{
    return RunOperation(std::forward<F>(operation), &context.OperationView());
}

// Runs operation, which changes the device's cards, as RunDeviceOperation does; afterwards,
// also when it failed part-way or was cancelled, the card count shown follows the cards:
// what an operation stopped after the clearing says the station holds, or else the access
// summary read again. A cancel, or a failure after the clearing, is told by cancelledKey's
// or failedKey's text, if given.
template <class F>
void RunCardsChange(TWorkbenchContext &context, F &&operation, const QString &cancelledKey = {},
                    const QString &failedKey = {})
{
    auto result = AwaitDeviceOperation(context, std::forward<F>(operation));
    const EOperationFailure *failure = result.Failure();
    if (failure && failure->Holds())
        context.AccessCardsChanged(failure->Holds()->Written);
    else
        context.AccessCardsChanged();
    result.Take(cancelledKey, failedKey);
}

// Whether the window's clearing operations save a safety copy first: the installer's option.
inline TSafetyCopy SafetyCopyChoice()
{
    return SafetyCopyEnabled() ? TSafetyCopy::Make : TSafetyCopy::Skip;
}

// A device button pressed while no door station is linked says so and ends the action.
inline void RequireLinkedStation(TWorkbenchContext &context)
{
    if (context.Link().DeviceLinked())
        return;
    ShowInfo(Text(u"APP_NoDeviceLinked"));
    Abort();
}

// Runs operation (on the worker) on a copy of the device record, operation(TDevice_VQL27X &),
// which becomes the record again on the window thread however it ended: what an operation
// read before a failure or a cancel is kept, as the record would have kept it.
template <class F>
auto AwaitOnRecord(TWorkbenchContext &context, F &&operation)
{
    TDevice_VQL27X device = context.Device();
    auto result = AwaitDeviceOperation(context, [&] { return operation(device); });
    context.Device() = std::move(device);
    return result;
}

template <class F>
auto RunOnRecord(TWorkbenchContext &context, F &&operation)
{
    return AwaitOnRecord(context, std::forward<F>(operation)).Take();
}
