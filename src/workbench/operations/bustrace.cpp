#include "workbench/operations/bustrace.h"

#include "protocol/devicecmds.h"
#include "workbench/operations/deviceexchange.h"

void TBusTrace::Start()
{
    TDeviceCmd_90_S start;
    ExecuteWrite(FLink, start);
    FLink.ClearTraceRecords();
    FLink.SetTracing(true);
    FState = TTraceState::Tracing;
}

bool TBusTrace::Stop()
{
    FLink.SetTracing(false);
    TDeviceCmd_92_S stop;
    stop.TimeOutLen = StopTraceTimeOutMs;
    if (!ExecuteWrite(FLink, stop)) {
        FState = TTraceState::StopFailed;
        return false;
    }
    FLink.ClearTraceRecords();
    FState = TTraceState::Idle;
    return true;
}

TTraceRecordList TBusTrace::TakeRecords()
{
    return FLink.TakeTraceRecords();
}
