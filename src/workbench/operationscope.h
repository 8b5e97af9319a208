#pragma once
// A device operation as part of a user action: the hourglass shows and the operation gate
// is closed while it runs; on every way out (success, failure, silent abort) the cursor
// comes back and the progress bar and tip are hidden. A failure is shown only after that,
// so no message box appears under the hourglass.

#include "bus/devicelink.h"
#include "i18n/textcatalogue.h"
#include "shell/messagehelpers.h"
#include "shell/operationgate.h"
#include "shell/silentabort.h"
#include "workbench/operations/operationfailure.h"
#include "shell/waitcursor.h"
#include "workbench/workbenchcontext.h"

#include <QScopeGuard>

#include <optional>

class TOperationScope
{
public:
    explicit TOperationScope(TWorkbenchContext &context) : FContext(context) {}
    ~TOperationScope() { FContext.HideProgress(); }
    TOperationScope(const TOperationScope &) = delete;
    TOperationScope &operator=(const TOperationScope &) = delete;

private:
    TWorkbenchContext &FContext;
    TBusyScope FBusy;
    TWaitCursor FCursor;
};

// Runs operation in a TOperationScope and returns what it returns; an EOperationFailure is
// shown with ShowErrorAndAbort once the scope has ended.
template <class F>
auto RunDeviceOperation(TWorkbenchContext &context, F &&operation) -> decltype(operation())
{
    std::optional<EOperationFailure> failure;
    {
        TOperationScope scope(context);
        try {
            return operation();
        } catch (const EOperationFailure &caught) {
            failure = caught;
        }
    }
    ShowErrorAndAbort(FailureText(*failure));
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
