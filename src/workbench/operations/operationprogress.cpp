#include "workbench/operations/operationprogress.h"

#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"

void StopWhenCancelled(TOperationProgress &progress, const EOperationFailure &afterClear, QStringView questionKey)
{
    if (progress.CancelRequested() && progress.ConfirmStop(FillPlaceholders(Text(questionKey), afterClear.Values())))
        throw EOperationCancelled(afterClear);
}
