#pragma once
// A device exchange started from a card dialog: the hourglass shows and the operation gate
// is closed while it runs; a failure is shown with ShowErrorAndAbort once the cursor is
// back, so the dialog's OK ends there and the dialog stays open.

#include "shell/messagehelpers.h"
#include "i18n/textcatalogue.h"
#include "shell/operationgate.h"
#include "workbench/operations/operationfailure.h"
#include "shell/waitcursor.h"

#include <optional>

template <class F>
void RunDialogOperation(F &&operation)
{
    std::optional<EOperationFailure> failure;
    {
        TBusyScope busy;
        TWaitCursor cursor;
        try {
            operation();
            return;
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
