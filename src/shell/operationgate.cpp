#include "shell/operationgate.h"

#include <QTimer>

TOperationGate &TOperationGate::Instance()
{
    static TOperationGate gate;
    return gate;
}

bool TOperationGate::Busy()
{
    return Instance().FBusy > 0;
}

bool TOperationGate::OperationRunning()
{
    return Instance().FRunning > 0;
}

void TOperationGate::Enter(bool operation)
{
    ++FBusy;
    if (operation && FRunning++ == 0)
        emit OperationRunningChanged(true);
}

void TOperationGate::Leave(bool operation)
{
    --FBusy;
    if (operation && --FRunning == 0)
        emit OperationRunningChanged(false);
    // Whoever waits for the end runs after the action that ended it has unwound.
    if (FBusy == 0)
        QTimer::singleShot(0, this, [this] {
            if (FBusy == 0)
                emit Idle();
        });
}

TBusyScope::TBusyScope(bool runsOperation) : FRunsOperation(runsOperation)
{
    TOperationGate::Instance().Enter(FRunsOperation);
}

TBusyScope::~TBusyScope()
{
    TOperationGate::Instance().Leave(FRunsOperation);
}
