#include "bus/tracerecords.h"

#include <utility>

TTraceRecordList TraceRecords;
std::mutex TraceLock;

void AppendTraceRecord(std::unique_ptr<TDeviceCmd_91_R> record)
{
    std::lock_guard guard(TraceLock);
    TraceRecords.push_back(std::move(record));
}

TTraceRecordList TakeTraceRecords()
{
    std::lock_guard guard(TraceLock);
    return std::exchange(TraceRecords, {});
}

void ClearTraceRecords()
{
    // Freed outside the lock: the bus thread need not wait for it.
    TTraceRecordList records = TakeTraceRecords();
    while (!records.empty())
        records.pop_back();
}
