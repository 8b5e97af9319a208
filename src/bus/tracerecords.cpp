#include "bus/tracerecords.h"

#include <utility>

void TTraceRecordQueue::Append(std::unique_ptr<TDeviceCmd_91_R> record)
{
    std::lock_guard guard(FLock);
    FRecords.push_back(std::move(record));
}

TTraceRecordList TTraceRecordQueue::Take()
{
    std::lock_guard guard(FLock);
    return std::exchange(FRecords, {});
}

void TTraceRecordQueue::Clear()
{
    // Freed outside the lock: the bus thread need not wait for it.
    TTraceRecordList records = Take();
    while (!records.empty())
        records.pop_back();
}

bool TTraceRecordQueue::Empty() const
{
    std::lock_guard guard(FLock);
    return FRecords.empty();
}
