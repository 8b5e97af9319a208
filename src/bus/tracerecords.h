#pragma once
// Trace records (0x91 frames) the bus thread collects while tracing, taken by the trace page.

#include "protocol/devicecmds.h"

#include <memory>
#include <mutex>
#include <vector>

using TTraceRecordList = std::vector<std::unique_ptr<TDeviceCmd_91_R>>;

// The records not taken yet, in order of arrival; safe from any thread.
class TTraceRecordQueue
{
public:
    void Append(std::unique_ptr<TDeviceCmd_91_R> record);
    // The pending records, in order of arrival; the pending list is emptied.
    TTraceRecordList Take();
    // Frees the pending records.
    void Clear();
    bool Empty() const;

private:
    mutable std::mutex FLock;
    TTraceRecordList FRecords;
};
