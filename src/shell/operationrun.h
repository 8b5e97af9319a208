#pragma once
// A device operation as part of a user action, from a page or a dialog: the hourglass shows
// and the operation gate is closed while it runs; on every way out (success, failure, silent
// abort) the cursor comes back and the caller's own ending runs (a page hides its progress
// bar). A failure is shown only after that, so no message box appears under the hourglass,
// and it ends the user action (a dialog's OK ends there and the dialog stays open).

#include "i18n/textcatalogue.h"
#include "shell/messagehelpers.h"
#include "shell/operationgate.h"
#include "shell/waitcursor.h"
#include "workbench/operations/operationfailure.h"

#include <functional>
#include <optional>
#include <utility>

class TOperationScope
{
public:
    // onEnd runs first on the way out, before the cursor comes back.
    explicit TOperationScope(std::function<void()> onEnd = {}) : FOnEnd(std::move(onEnd)) {}
    ~TOperationScope()
    {
        if (FOnEnd)
            FOnEnd();
    }
    TOperationScope(const TOperationScope &) = delete;
    TOperationScope &operator=(const TOperationScope &) = delete;

private:
    std::function<void()> FOnEnd;
    TBusyScope FBusy;
    TWaitCursor FCursor;
};

// Runs operation in a TOperationScope and returns what it returns; an EOperationFailure is
// shown with ShowErrorAndAbort once the scope has ended.
template <class F>
auto RunOperation(F &&operation, std::function<void()> onEnd = {}) -> decltype(operation())
{
    std::optional<EOperationFailure> failure;
    {
        TOperationScope scope(std::move(onEnd));
        try {
            return operation();
        } catch (const EOperationFailure &caught) {
            failure = caught;
        }
    }
    ShowErrorAndAbort(FailureText(*failure));
}

// Shows the message of a card number check when it fails (the key is empty when it passed).
inline void RefuseCardNo(const QString &errorKey)
{
    if (!errorKey.isEmpty())
        ShowErrorAndAbort(Text(errorKey));
}
