/*
 * Every action ends its exceptions here. RunUiAction holds the gate through TBusyScope and passes
 * the work to CatchUiErrors. RunUiTick and RunWhenFree first ask TOperationGate whether the gate
 * is free for the owner.
 */
#include "shell/uiaction.h"

#include "shell/messagehelpers.h"
#include "shell/operationgate.h"
#include "shell/silentabort.h"
#include "shell/uiboundary.h"

#include <QPointer>
#include <QString>

bool RunUiAction(const std::function<void()> &action)
{
    const TBusyScope acting;
    return CatchUiErrors(action);
}

bool CatchUiErrors(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const ESilentAbort &) {
        return false;
    } catch (const std::exception &error) {
        try {
            // Showing the message can itself throw; that is swallowed so nothing escapes, and the
            // action still returns false.
            ShowError(QString::fromLocal8Bit(error.what()));
        } catch (...) {
        }
        return false;
    } catch (...) {
        return false;
    }
}

bool RunUiTick(const QObject *owner, const std::function<void()> &action)
{
    return TOperationGate::FreeFor(owner) && RunUiAction(action);
}

void RunWhenFree(QObject *owner, std::function<void()> action)
{
    if (TOperationGate::FreeFor(owner)) {
        RunUiAction(action);
        return;
    }
    // This is single-shot with owner as context, so it goes when owner is destroyed. Each release
    // checks again and reconnects while the gate is still busy.
    QObject::connect(&TOperationGate::Instance(), &TOperationGate::Released, owner,
                     [owner, action = std::move(action)]() mutable { RunWhenFree(owner, std::move(action)); },
                     Qt::SingleShotConnection);
}
